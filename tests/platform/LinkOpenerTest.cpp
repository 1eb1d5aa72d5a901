// The desktop link opener opens web and store links only.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/desktop/DesktopOpen.h"
#include "platform/desktop/LinkOpener.h"

TEST(LinkOpenerTest, OnlyWebAndStoreLinksReachTheDesktop) {
    std::vector<std::string> opened;
    platform::SetDesktopOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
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
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:", false},
        {"https://example.com/\nrm", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        platform::OpenLink(c.url);
        EXPECT_EQ(!opened.empty(), c.opens) << c.url;
        if (c.opens && !opened.empty()) {
            EXPECT_EQ(opened[0], c.url);
        }
    }
    EXPECT_TRUE(engine::logging::Contains("OpenURL: refused \"file:///etc/passwd\""));
    platform::SetDesktopOpener(nullptr);
}
