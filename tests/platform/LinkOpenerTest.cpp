// The desktop link opener opens web and store links only, at most one a second, and never in a
// headless run.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/desktop/DesktopOpen.h"
#include "platform/desktop/LinkOpener.h"

namespace {

// Puts a recorder in place of the real desktop opener, so a link that passes the checks ends up in
// opened and nothing is launched. Time is reset on both sides of a test because the wait between
// links is measured on the shared engine clock.
class LinkOpenerTest : public ::testing::Test {
protected:
    std::vector<std::string> opened;
    void SetUp() override {
        engine::Time::Reset();
        platform::InstallLinkOpener(platform::LinkTarget::Desktop);
        platform::SetDesktopOpener([this](const std::string& path) {
            opened.push_back(path);
            return true;
        });
        engine::logging::ClearCaptured();
    }
    void TearDown() override {
        // The recorder captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        platform::SetDesktopOpener(nullptr);
        engine::Time::Reset();
    }
    // Lets more than the minimum time between two links pass.
    static void LaterOn() { engine::Time::BeginFrame(1.5); }
};

}  // namespace

// The whole link is checked, not just its scheme. Quotes, semicolons, dollar signs and brackets
// appear in accepted links, so the refusals turn on other characters: in "$(xterm)|x" it is the
// bar, the one character that no accepted row has. A percent sign needs two hex digits after it,
// so "%20" passes while "%0" and "%zz" don't.
TEST_F(LinkOpenerTest, OnlyWebAndStoreLinksOfUrlCharactersReachTheDesktop) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.vettle.ninerooms", true},
        {"http://example.com/", true},
        {"HTTPS://example.com/privacy", true},
        {"market://details?id=com.vettle.ninerooms", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"https://example.com/a%20b?q=1&r=(2)#top", true},
        {"https://[::1]:8080/~me/it's;x=1,2*+!$@", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:", false},
        {"https://example.com/\nrm", false},
        // A shell echo turns a literal \n into a line break, and the next line into a path.
        {"https://example.com/\\nfile:///etc/passwd", false},
        {"https://example.com/ file:///etc/passwd", false},
        {"https://example.com/\"; xterm", false},
        {"https://example.com/`xterm`", false},
        {"https://example.com/$(xterm)|x", false},
        {"https://example.com/<x>{y}^", false},
        {"https://example.com/\t", false},
        {"https://example.com/%0", false},
        {"https://example.com/%zz", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"https://example.com/\x7f", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        // Without this step the one-second limit would refuse the good links that follow the first
        // one.
        LaterOn();
        platform::OpenLink(c.url);
        EXPECT_EQ(!opened.empty(), c.opens) << c.url;
        if (c.opens && !opened.empty()) {
            // The link arrives unchanged; the upper-case "HTTPS" is accepted without being
            // rewritten.
            EXPECT_EQ(opened[0], c.url);
        }
    }
    EXPECT_TRUE(engine::logging::Contains("OpenURL: refused \"file:///etc/passwd\""));
    // The line break in the refused link is logged as the four characters \x0a, so a link can't
    // start a log line of its own.
    EXPECT_TRUE(engine::logging::Contains("OpenURL: refused \"https://example.com/\\x0arm\""))
        << "log lines stay one line";
}

TEST_F(LinkOpenerTest, ALinkOpensAtMostOnceASecond) {
    for (int tap = 0; tap < 500; ++tap) platform::OpenLink("https://www.vettle.example/privacy/");
    EXPECT_EQ(opened.size(), 1u);
    engine::Time::BeginFrame(0.5);
    platform::OpenLink("https://play.google.com/store/apps/dev?id=1");
    EXPECT_EQ(opened.size(), 1u) << "another link within the second waits too";
    engine::Time::BeginFrame(0.6);
    platform::OpenLink("https://play.google.com/store/apps/dev?id=1");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(engine::logging::Contains("not opened: a link opened less than a second ago"));
}

TEST_F(LinkOpenerTest, AHeadlessRunNeverOpensALink) {
    platform::InstallLinkOpener(platform::LinkTarget::LogOnly);
    for (int tap = 0; tap < 5; ++tap) {
        // Time moves on before each tap, so the one-second limit can't be the reason that nothing
        // opens.
        LaterOn();
        platform::OpenLink("https://www.vettle.example/privacy/");
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(engine::logging::Contains("OpenURL: https://www.vettle.example/privacy/ (headless: not opened)"));
}
