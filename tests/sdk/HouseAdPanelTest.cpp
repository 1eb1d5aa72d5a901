// The recommended-games panel and the interstitial frequency against the local house-ad service:
// loading, showing, the countdown close, the ways a load fails, the item taps, the local switch,
// no network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "platform/desktop/LinkOpener.h"
#include "platform/desktop/WebLink.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/ads/OstrelAdAdc.h"
#include "sdk/ads/OstrelAdMsgParser.h"
#include "sdk/ads/SimpleWebview.h"
#include "sdk/analytics/LarkspursTrackerMgr.h"
#include "sdk/core/LarkspursSettings.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/HouseAdFixture.h"

using com::vettle::larkspurs::GViewButton;
using com::vettle::larkspurs::LarkspursSettings;
using com::vettle::larkspurs::SimpleWebview;
using testsupport::FramesUntil;
using testsupport::HouseAdServer;

namespace {

// Runs the recommended-games panel and the fetch of the interstitial threshold frame by frame
// against a house-ad server that most tests start for themselves. A test writes the list and
// images, points the service URL at the server with Use, opens the panel, then steps frames until
// a condition holds and inspects the scene, the log and the server's request list. The URL has to
// be set before Open or FetchAdConfig builds a request from it. Closing is seen through a counter
// that the close action raises, and the panel is looked up in the scene whenever it is needed.
constexpr const char* kPackage = "com.vettle.ninerooms";
constexpr const char* kChannel = "ostrel_pc";

class HouseAdPanelTest : public sdktest::SdkTest {
protected:
    // The screen starts in portrait and the language in English, which the expected resource name
    // and labels of the first test rely on. The Desktop link target is what turns market links
    // into web addresses in the tap test.
    void SetUp() override {
        SdkTest::SetUp();
        engine::Screen::SetSize(640, 1136);
        engine::Application::SetOffline(false);
        engine::Application::SetLoopbackIsNetwork(true);
        engine::Application::SetSystemLanguage("English");
        platform::InstallWebLink();
        platform::InstallLinkOpener(platform::LinkTarget::Desktop);
        LarkspursSettings::houseAdPackageName = kPackage;
        // The threshold is read through static calls, so one left by an earlier test is cleared
        // here.
        GameAdManager::ResetForTests();
    }
    // Undoes the static switches even when a test ended early at a fatal assertion. The no-network
    // test leaves the offline flag set and counts on this to clear it.
    void TearDown() override {
        engine::Application::SetLoopbackIsNetwork(false);
        engine::Application::SetOffline(false);
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        SdkTest::TearDown();
    }
    void Use(HouseAdServer& server) {
        ASSERT_TRUE(server.started());
        LarkspursSettings::houseAdServiceURL = server.base();
    }
    // The close action captures the fixture and only adds to the counter. Open does not set the
    // counter back, so a test that opens the panel again and waits on it sets it to 0 first.
    void Open() {
        SimpleWebview::ShowWebviewInformation(kPackage, kChannel, engine::RuntimePlatform::Android, [this] { ++closed; });
    }
    // Looked up anew on each call because the panel is destroyed after closing. Null therefore
    // also serves the tests as the sign that it is gone.
    static SimpleWebview* Panel() { return engine::FindObjectOfType<SimpleWebview>(); }
    // Null without a panel, so a caller has to know that the panel is there before it reads the
    // alpha or the raycast flag.
    static engine::CanvasGroup* Group() {
        auto* panel = Panel();
        return panel ? panel->WebviewCanvas->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    }
    // Reads the animator's flag, so it tells that the dialog was asked to appear, not that its
    // animation has ended. Without a panel it is false, which lets FramesUntil poll it at any
    // time.
    static bool Shown() {
        auto* panel = Panel();
        auto* animator = panel ? panel->WebviewCanvas->gameObject()->GetComponent<engine::Animator>() : nullptr;
        return animator && animator->GetBool("createDialog");
    }
    // Keeps the order of viewButtons but leaves out hidden entries, so index 0 is the first
    // visible item, not necessarily the first in the list. An item turns visible only once its
    // image has come in, so the count grows while images load.
    static std::vector<GViewButton*> ActiveButtons() {
        std::vector<GViewButton*> out;
        if (auto* panel = Panel())
            for (auto& b : panel->viewButtons)
                if (b && b->gameObject()->activeSelf()) out.push_back(b.get());
        return out;
    }
    // Asks the input system for a point that really hits the object, so a covered or hidden button
    // fails here instead of swallowing the tap. The one frame at the end lets the tap be handled
    // before returning, and it counts in the tests that measure time in frames.
    void Tap(engine::GameObject* object) {
        engine::Vec2 at;
        ASSERT_TRUE(engine::Input::HitCentre(object, at)) << object->name();
        engine::Input::InjectTap(at);
        Frames(1);
    }
    // The two images have different proportions, 4:1 and 2:3, so that a wrong scale shows in the
    // heights. The third item names an image that is never written, which makes it the one that
    // has to stay hidden.
    void ServeThreeGames(HouseAdServer& server) {
        server.WriteImage("wide.png", 400, 100);
        server.WriteImage("tall.png", 300, 450);
        server.WriteList(R"({"Items": [
            {"Link": "https://play.google.com/store/apps/details?id=com.vettle.catcafe", "Image": "{base}/images/wide.png"},
            {"Link": "market://details?id=com.vettle.lostkey", "Image": "{base}/images/tall.png"},
            {"Link": "https://example.com/missing", "Image": "{base}/images/missing.png"}],
            "cfg_show_rate": "3"})");
    }

    // A counter and not a flag, so that a close action run twice shows as 2.
    int closed = 0;
};

TEST_F(HouseAdPanelTest, LoadsShowsCountsDownAndClosesOnce) {
    HouseAdServer server;
    Use(server);
    ServeThreeGames(server);
    Open();
    // No frame has run since Open, so the panel and its labels must exist as soon as the call
    // returns, before the service can have been heard.
    ASSERT_TRUE(Panel());
    EXPECT_EQ(Panel()->gameObject()->name(), "WebviewPanel_portrait");
    EXPECT_EQ(Panel()->TitleText->text, "Recommended\nGames");
    EXPECT_EQ(Panel()->CloseButtonText->text, "Close");
    EXPECT_EQ(Group()->alpha, 0.0f);
    EXPECT_FALSE(Group()->blocksRaycasts) << "an invisible, loading panel lets taps through";
    // Calls the handler directly, since a tap could not reach a panel that does not block raycasts
    // yet.
    Panel()->OnClickClose();
    EXPECT_EQ(closed, 0) << "not closable while loading";

    ASSERT_TRUE(FramesUntil([] { return Shown(); }));
    // The platform, package and channel given to Open come back as p, b and c. The v parameter is
    // found in the panel's request only; the threshold request has none.
    ASSERT_EQ(server.service().Requests().at(0), "/ads/?p=android&b=com.vettle.ninerooms&f=json&v=2&c=ostrel_pc");
    EXPECT_EQ(Panel()->Url, server.ListUrl());
    EXPECT_TRUE(Group()->blocksRaycasts);
    // The dialog appears without waiting for its images, so the buttons need a wait of their own.
    ASSERT_TRUE(FramesUntil([] { return ActiveButtons().size() == 2; }));
    auto buttons = ActiveButtons();
    EXPECT_EQ(buttons[0]->gameObject()->name(), "[WebBtn]https://play.google.com/store/apps/details?id=com.vettle.catcafe");
    // Images are scaled to a width of 800 and keep their proportions: 400 x 100 doubles to 800 x
    // 200, and 300 x 450 becomes 800 x 1200 because 450 * 800 / 300 = 1200.
    EXPECT_EQ(buttons[0]->transform()->sizeDelta.x, 800);
    EXPECT_EQ(buttons[0]->transform()->sizeDelta.y, 200) << "400 x 100 shown 800 x 200";
    EXPECT_EQ(buttons[1]->transform()->sizeDelta.y, 1200);
    EXPECT_EQ(Panel()->viewButtons.size(), 3u) << "the item whose image is missing stays hidden";
    EXPECT_GT(buttons[0]->transform()->localPosition.y, buttons[1]->transform()->localPosition.y) << "stacked top down";

    std::vector<std::string> digits;
    ASSERT_TRUE(FramesUntil([&] {
        // A digit stays up for many frames, so the text is recorded only when it differs from the
        // last one kept. The panel can be gone by the last poll, hence the null check.
        if (auto* p = Panel(); p && (digits.empty() || digits.back() != p->CountDownText->text))
            digits.push_back(p->CountDownText->text);
        return closed > 0;
    }));
    // The first entry is the empty text from before the countdown starts. The exact list also
    // rules out a skipped or repeated digit.
    EXPECT_THAT(digits, testing::ElementsAre("", "5", "4", "3", "2", "1", "0"));
    // The close action runs before the panel has left the scene, so a couple of frames pass before
    // looking for it.
    Frames(2);
    EXPECT_FALSE(Panel());
    EXPECT_TRUE(engine::GameObject::Find("LSWebviewInformation")) << "the holder stays";
    // Thirty more frames give a second close call the time to show up in the counter.
    Frames(30);
    EXPECT_EQ(closed, 1);
}

// Runs the failures one after another on the same server and scene. In each row the panel must
// close by itself, run the close action once and leave the scene, so that the next row starts
// without a panel.
TEST_F(HouseAdPanelTest, FailedLoadsCloseAtOnceWithTheirLogLines) {
    struct Case {
        const char* what;
        houseads::Mode mode;
        // Carries a value only in the Status row; the other modes are given 0.
        int status;
        const char* line;  // logged besides "Url is not reachable"
    };
    const Case cases[] = {
        {"an HTML page", houseads::Mode::Html, 0, ""},
        {"an empty list", houseads::Mode::EmptyList, 0, ""},
        {"a server error", houseads::Mode::Status, 503, "Request Finished with status HTTP 503"},
        {"a body of one byte a second", houseads::Mode::SlowBody, 0, "Processing the request Timed Out!"},
    };
    HouseAdServer server;
    Use(server);
    ServeThreeGames(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row logs the same "Url is not reachable" line, so without clearing, the line of the
        // row before would satisfy the check.
        engine::logging::ClearCaptured();
        closed = 0;
        server.service().SetMode(c.mode, c.status);
        Open();
        ASSERT_TRUE(FramesUntil([&] { return closed > 0; }));
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(engine::logging::Contains("Url is not reachable " + server.ListUrl() + " skip loading"));
        if (*c.line) {
            EXPECT_TRUE(engine::logging::Contains(c.line));
        }
        Frames(1);
        EXPECT_FALSE(Panel());
    }
}

// The slow connection is an option fixed when the server is built, unlike the modes that SetMode
// changes later. The log line differs from that of the slow body, so a connection that never comes
// about can be told from an answer that takes too long.
TEST_F(HouseAdPanelTest, UnreachableServiceClosesWithAConnectionTimeOut) {
    houseads::Options options;
    options.slowConnect = true;
    HouseAdServer server(options);
    Use(server);
    Open();
    ASSERT_TRUE(FramesUntil([&] { return closed > 0; }));
    EXPECT_TRUE(engine::logging::Contains("Connection Timed Out!"));
    EXPECT_TRUE(engine::logging::Contains("Url is not reachable "));
}

// Acceptance shows in two ways: the dialog flag is set, and the close action, which a refused list
// would have run at once, has not run.
TEST_F(HouseAdPanelTest, TrailingJunkIsAccepted) {
    HouseAdServer server;
    Use(server);
    ServeThreeGames(server);
    server.service().SetMode(houseads::Mode::TrailingJunk);
    Open();
    ASSERT_TRUE(FramesUntil([] { return Shown(); }));
    EXPECT_EQ(closed, 0);
}

TEST_F(HouseAdPanelTest, ItemTapsOpenOnceInHalfASecondAndOnlyKnownSchemes) {
    HouseAdServer server;
    Use(server);
    ServeThreeGames(server);
    Open();
    // Waits for both images and for isClickable, so that a missing link later cannot be blamed on
    // a tap that came too early.
    ASSERT_TRUE(FramesUntil([] { return ActiveButtons().size() == 2 && Panel()->isClickable; }));
    auto* first = ActiveButtons()[0];
    auto* second = ActiveButtons()[1];

    Tap(first->gameObject());
    // Tap has already run one frame, so 17 more make 18, which is 0.3 s at 60 frames a second and
    // still inside the half second.
    Frames(17);  // 0.3 s after the first tap
    Tap(first->gameObject());
    EXPECT_THAT(opened, testing::ElementsAre("https://play.google.com/store/apps/details?id=com.vettle.catcafe"));

    // A store link opens its web page on the desktop.
    Frames(70);
    // More than a second has passed since the last tap, so this one counts. All the waits of this
    // test together come to about 232 frames, under 4 s, which keeps the panel open through its
    // five-second countdown.
    Tap(second->gameObject());
    // Fatal, because the next line indexes the second entry.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "https://play.google.com/store/apps/details?id=com.vettle.lostkey");

    // The scheme is compared in lower case and the link opened as written; a mail link is not.
    first->pUrl = "HTTPS://Example.com/Game";
    Frames(70);
    // The address is read from the button at the time of the tap, so overwriting pUrl is enough to
    // try another link.
    Tap(first->gameObject());
    first->pUrl = "mailto:someone@example.com";
    Frames(70);
    Tap(first->gameObject());
    // The two wildcards stand for the links checked above. The matcher also fixes the length at
    // three, which proves that the mail link added nothing.
    EXPECT_THAT(opened, testing::ElementsAre(testing::_, testing::_, "HTTPS://Example.com/Game"));
}

TEST_F(HouseAdPanelTest, SwitchOffOrNoNetworkMakesNoRequest) {
    HouseAdServer server;
    Use(server);
    // The service has a full list to give, so a request count of zero cannot come from a server
    // with nothing to serve.
    ServeThreeGames(server);

    // The app package says "not showable": the close action runs at once.
    auto package = std::filesystem::path(dataDir) / "assets-root" / "Package" / "assets";
    std::filesystem::create_directories(package);
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // Open reads it.
    std::ofstream(package / "ostrel_game_ad.json") << R"({"IsShowable": false})";
    auto roots = engine::Resources::DefaultRoots();
    // Put in front of the default roots so that this copy of the file is the one found first.
    roots.insert(roots.begin(), (std::filesystem::path(dataDir) / "assets-root").string());
    engine::Resources::SetRoots(roots);
    Open();
    // Checked without running a frame: the close action must run inside the Open call itself.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Panel());
    // Without going back to the default roots, the switch would also close the panel in the second
    // half, and the offline check would never be reached.
    engine::Resources::SetRoots(engine::Resources::DefaultRoots());

    // No network: the panel closes with its log line; the frequency is not asked for either.
    closed = 0;
    engine::Application::SetOffline(true);
    Open();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(engine::logging::Contains("Application NetworkReachability.NotReachable " + server.ListUrl() +
                                          " skip loading"));
    GameAdManager::Instance()->FetchAdConfig();
    // Gives a request that was wrongly queued the time to reach the server before the count is
    // read. The count covers both halves of the test.
    testsupport::FramesFor(0.3);
    EXPECT_EQ(server.service().RequestCount(), 0u);
    EXPECT_EQ(engine::Http::PendingCount(), 0u);
}

// Each row serves one list, fetches it and compares the threshold. 5 is the value that stands when
// the service gives no usable rate.
TEST_F(HouseAdPanelTest, ShowRateFromTheServiceSetsTheInterstitialThreshold) {
    struct Case {
        const char* list;
        int threshold;
        // Empty means that no line with the [FetchAdConfig] tag may be logged at all.
        const char* line;
    };
    // A positive number is taken, also with a plus sign. Zero, a negative number, text and a
    // missing member leave 5 without a word, while the two bodies that are not JSON leave 5 and
    // log an error.
    const Case cases[] = {
        {R"({"Items": [], "cfg_show_rate": "3"})", 3,
         "[FetchAdConfig] fetch adc info, inst count :3, bundleID:com.vettle.ninerooms, channelID:ostrel_pc"},
        {R"({"cfg_show_rate": "+4"})", 4, "inst count :4"},
        {R"({"cfg_show_rate": "0"})", 5, ""},
        {R"({"cfg_show_rate": "-2"})", 5, ""},
        {R"({"cfg_show_rate": "abc"})", 5, ""},
        {R"({"Items": []})", 5, ""},
        {R"({oops})", 5, "[FetchAdConfig] ERROR "},
        {"<html></html>", 5, "[FetchAdConfig] ERROR not a valid json"},
    };
    HouseAdServer server;
    Use(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Brings the threshold back to 5; otherwise the 3 and 4 of the first rows would carry over
        // into the rows that expect no change.
        GameAdManager::ResetForTests();
        engine::logging::ClearCaptured();
        server.WriteList(c.list);
        // The server keeps the requests of earlier rows, so the count taken now is the index of
        // the next one.
        std::size_t before = server.service().RequestCount();
        GameAdManager::Instance()->FetchAdConfig();
        ASSERT_TRUE(FramesUntil([] { return engine::Http::PendingCount() == 0; }));
        EXPECT_EQ(server.service().Requests().at(before), "/ads/?p=android&b=com.vettle.ninerooms&f=json&c=ostrel_pc");
        EXPECT_EQ(GameAdManager::InstCounter(), c.threshold);
        if (*c.line) {
            EXPECT_TRUE(engine::logging::Contains(c.line));
        } else {
            EXPECT_FALSE(engine::logging::Contains("[FetchAdConfig]"));
        }
    }
}

TEST_F(HouseAdPanelTest, QueryValuesAreEscaped) {
    LarkspursSettings::houseAdServiceURL = "https://ads.example/";
    // Each reserved character in the channel would change the query if left as it is: & would
    // start a new parameter and # would cut off the rest. The base address ends in a slash here,
    // yet only one appears before "ads".
    EXPECT_EQ(com::vettle::larkspurs::OstrelAdAdc::PanelUrl("android", "com.vettle.ninerooms", "a&b=c #d", 2),
              "https://ads.example/ads/?p=android&b=com.vettle.ninerooms&f=json&v=2&c=a%26b%3Dc%20%23d");
    EXPECT_EQ(com::vettle::larkspurs::OstrelAdAdc::ThresholdUrl("com.vettle.ninerooms", "ostrel_pc"),
              "https://ads.example/ads/?p=android&b=com.vettle.ninerooms&f=json&c=ostrel_pc");
}

TEST(OstrelAdMsgParserTest, HtmlAnchorsWithLinkAndImage) {
    LarkspursSettings::houseAdServiceURL = "https://ads.example";
    // Of the four anchors two are kept: the second has no image and the third no href. The last
    // one puts a line break before the image and another attribute before src. Image paths are
    // completed with the service address, while links stay as written.
    auto info = com::vettle::larkspurs::OstrelAdMsgParser::ParseHtml(
        "<p><a href=\"https://a.example/1\" class=\"x\"><img src=\"/img/1.png\"></a>\r\n"
        "<a href=\"https://a.example/2\">no image</a>\n"
        "<a name=\"n\"><img src=\"/img/3.png\"></a>"
        "<a href=\"market://details?id=q\">\n<img alt=\"\" src=\"/img/4.png\"></a></p>");
    ASSERT_EQ(info.Items.size(), 2u);
    EXPECT_EQ(info.Items[0].Link, "https://a.example/1");
    EXPECT_EQ(info.Items[0].Image, "https://ads.example/img/1.png");
    EXPECT_EQ(info.Items[1].Link, "market://details?id=q");
    EXPECT_EQ(info.Items[1].Image, "https://ads.example/img/4.png");

    // Valid JSON that is not an object gives an empty result instead of an exception.
    EXPECT_TRUE(com::vettle::larkspurs::OstrelAdMsgParser::ParseJson("[1]").Items.empty());
    auto json = com::vettle::larkspurs::OstrelAdMsgParser::ParseJson(
        R"({"items": [{"link": "L", "IMAGE": "I"}], "LAYOUT": "grid"})");
    ASSERT_EQ(json.Items.size(), 1u);
    EXPECT_EQ(json.Items[0].Link, "L");
    EXPECT_EQ(json.Items[0].Image, "I");
    EXPECT_EQ(json.Layout, "grid");
    // A missing rate reads as "0", which the threshold test above shows to leave the threshold at
    // 5.
    EXPECT_EQ(json.cfg_show_rate, "0");
}

}  // namespace

namespace {

// Serves 30 items to exceed kMaxItems, with image bodies that cannot be decoded, then a single
// item whose image is a file address.
TEST_F(HouseAdPanelTest, BrokenImagesStayHiddenAndLongListsAreCut) {
    HouseAdServer server;
    Use(server);
    server.WriteImage("a.png", 400, 100);
    std::string items;
    for (int i = 0; i < 30; ++i)
        items += std::string(i ? "," : "") + R"({"Link": "https://example.com/)" + std::to_string(i) +
                 R"(", "Image": "{base}/images/a.png"})";
    server.WriteList(R"({"Items": [)" + items + "]}");
    server.service().SetMode(houseads::Mode::BrokenImages);
    Open();
    ASSERT_TRUE(FramesUntil([] { return Shown(); }));
    EXPECT_EQ(Panel()->viewButtons.size(), SimpleWebview::kMaxItems);
    // Every image answer has to be in before the buttons are checked, since they are hidden while
    // loading anyway.
    ASSERT_TRUE(FramesUntil([] { return engine::Http::PendingCount() == 0; }));
    EXPECT_TRUE(ActiveButtons().empty()) << "a body that is no image leaves its item hidden";
    // One request for the list and one for each item kept. The items share one image address, so
    // the number also shows that each fetches it for itself and that the items cut off fetch
    // nothing.
    EXPECT_EQ(server.service().RequestCount(), 1 + SimpleWebview::kMaxItems);

    // An image address that is not http or https is never fetched.
    closed = 0;
    // The first panel is left to run out its countdown, so that the second Open starts from a
    // closed one.
    ASSERT_TRUE(FramesUntil([&] { return closed > 0; }));
    server.service().SetMode(houseads::Mode::Normal);
    server.WriteList(R"({"Items": [{"Link": "https://example.com/", "Image": "file:///etc/hostname"}]})");
    std::size_t before = server.service().RequestCount();
    Open();
    ASSERT_TRUE(FramesUntil([] { return Shown(); }));
    // Leaves time for an image request to go out, if there were one, before the count is compared.
    // The single extra request is the list.
    testsupport::FramesFor(0.2);
    EXPECT_EQ(server.service().RequestCount(), before + 1);
    EXPECT_TRUE(ActiveButtons().empty());
}

}  // namespace

namespace {

TEST_F(HouseAdPanelTest, LabelsFollowTheLanguageAndTheScreenPicksTheResource) {
    HouseAdServer server;
    Use(server);
    struct Case {
        const char* language;
        int width, height;
        const char* resource;
        const char* title;
        const char* close;
    };
    // Plain "Chinese" gets the simplified labels, and Korean, which has none of its own, gets the
    // English ones. A screen wider than it is high picks the landscape resource.
    const Case cases[] = {
        {"ChineseSimplified", 640, 1136, "WebviewPanel_portrait", "游戏推荐", "关闭"},
        {"Chinese", 640, 1136, "WebviewPanel_portrait", "游戏推荐", "关闭"},
        {"ChineseTraditional", 640, 1136, "WebviewPanel_portrait", "遊戲推荐", "關閉"},
        {"Japanese", 1136, 640, "WebviewPanel_landscape", "おすすめ人気ゲーム", "閉じる"},
        {"Korean", 1136, 640, "WebviewPanel_landscape", "Recommended\nGames", "Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Application::SetSystemLanguage(c.language);
        engine::Screen::SetSize(c.width, c.height);
        Open();
        auto* panel = Panel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->gameObject()->name(), c.resource);
        EXPECT_EQ(panel->TitleText->text, c.title);
        EXPECT_EQ(panel->CloseButtonText->text, c.close);
        // Removes the panel without waiting for an answer or a countdown, since the labels are
        // already set when Open returns. The frame after it lets the scene settle before the next
        // row.
        engine::Object::DestroyImmediate(panel->gameObject());
        Frames(1);
    }
}

}  // namespace
