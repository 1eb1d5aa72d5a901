// The SDK's start-up object, the analytics tracker over the desktop client, and sharing.
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "platform/desktop/AnalyticsClient.h"
#include "sdk/analytics/LarkspursNativeShare.h"
#include "sdk/analytics/LarkspursTrackerMgr.h"
#include "sdk/analytics/LarkspursTrackerTapDB.h"
#include "sdk/analytics/QTapdbConfig.h"
#include "sdk/core/LSAppState.h"
#include "sdk/core/OstrelRec.h"
#include "tests/sdk/SdkFixture.h"

using namespace com::vettle::larkspurs;
using ::testing::ElementsAre;

namespace {

// Plays whole launches of the start-up object and judges them by the captured log, the save store,
// the analytics file and the shared files. Launch() discards the engine and the loaded save store
// but keeps what was saved, so several launches in one test stand for several runs of the game. It
// also clears the captured log, so a log check after it sees that launch alone. Analytics lines
// are written from another thread and have to be flushed before their file is read or the data
// folder is removed.
bool Logged(const std::string& text) {
    for (auto& line : engine::logging::Captured())
        if (line.text == text) return true;
    return false;
}

// Each exact match adds 1; used where a second occurrence would be an error that Logged() could
// not tell from the first.
int CountLogged(const std::string& text) {
    int n = 0;
    for (auto& line : engine::logging::Captured()) n += line.text == text;
    return n;
}

class StartupTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        engine::Application::SetOffline(false);
        // Installed for each test, since one of them unregisters the client's class.
        platform::InstallAnalyticsClient();
    }
    void TearDown() override {
        // The objects go first (the tracker records its stop), then every queued line is
        // written, so that nothing writes into the data folder while it is removed.
        engine::Engine::Reset();
        platform::AnalyticsClient::Flush();
        engine::Application::SetOffline(false);
        SdkTest::TearDown();
    }

    // One launch of the game: a fresh engine and save store, the start-up object, and the
    // two seconds its launch routine waits.
    void Launch() {
        engine::Engine::Reset();
        engine::SceneManager::ResetToEmpty("Boot");
        XPlayerPrefs::Reset();
        // Cleared after the resets, so that lines logged while the previous launch is torn down
        // are not counted for this one.
        engine::logging::ClearCaptured();
        engine::GameObject::Create("OstrelRec")->AddComponent<OstrelRec>();
        // 140 frames of 1/60 s are about 2.33 s, a margin over the two-second wait.
        Frames(140);
    }

    // Each line is parsed on its own, and the parser throws on malformed text, so a broken line
    // fails the calling test here. A file that does not exist gives an empty list.
    std::vector<nlohmann::json> AnalyticsLines() {
        platform::AnalyticsClient::Flush();
        std::vector<nlohmann::json> lines;
        std::ifstream in(Path(platform::AnalyticsClient::kFileName));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(StartupTest, LaunchesAreCountedAndARatingIsAskedOnTheFourthToSeventh) {
    for (int launch = 1; launch <= 8; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        Launch();
        EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), launch);
        EXPECT_TRUE(Logged("app start times" + std::to_string(launch)));
        // Compared in both directions: the line must also be absent on launches 1 to 3 and on
        // launch 8.
        EXPECT_EQ(Logged("Show RateApp"), launch >= 4 && launch <= 7);
    }
}

TEST_F(StartupTest, TheCounterStopsAtAHundred) {
    Launch();
    XPlayerPrefs::SetInt("APPSTART_TIMES", 100);
    // Saved at once because the next Launch() resets the store and has to load the 100 again.
    XPlayerPrefs::Save();
    Launch();
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 100);
    EXPECT_TRUE(Logged("app start times100"));
}

TEST_F(StartupTest, ALaunchWithoutNetworkCountsNothingAndTheNextOneGoesOn) {
    Launch();
    engine::Application::SetOffline(true);
    Launch();
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 1);
    EXPECT_FALSE(Logged("app start times2"));
    engine::Application::SetOffline(false);
    Launch();
    // The offline launch leaves no gap: the third launch is counted as 2.
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 2);
}

TEST_F(StartupTest, ServicesStartInOrderOncePerProcess) {
    Launch();
    std::vector<std::string> order;
    // The first two lines are matched whole and the web view's by its prefix. Cutting each to 15
    // characters, the length of "[SimpleWebview]", drops whatever follows that prefix; the other
    // two are shortened alike, hence the clipped words expected below.
    for (auto& line : engine::logging::Captured())
        if (line.text == "Load QConfigFile... ok" || line.text == "GameAdManager init" ||
            line.text.rfind("[SimpleWebview]", 0) == 0)
            order.push_back(line.text.substr(0, 15));
    EXPECT_THAT(order, ElementsAre("Load QConfigFil", "GameAdManager i", "[SimpleWebview]"));
    EXPECT_TRUE(XPlayerPrefs::isLoaded());

    // The start-up scene loaded again: its copy removes itself and starts nothing.
    engine::Ref<engine::GameObject> copy(engine::GameObject::Create("OstrelRec"));
    copy->AddComponent<OstrelRec>();
    Frames(1);
    // The reference turns false once its object is destroyed.
    EXPECT_FALSE(copy);
    // The log has not been cleared since the launch, so a count of 1 covers both the original and
    // the copy.
    EXPECT_EQ(CountLogged("GameAdManager init"), 1);
    EXPECT_EQ(CountLogged("Load QConfigFile... ok"), 1);
    EXPECT_NE(engine::GameObject::Find("LarkspursTrackerMgr"), nullptr);
}

TEST_F(StartupTest, TheForegroundCallbackActsOnTheSecondReturnOnly) {
    Launch();
    auto* rec = OstrelRec::Instance();
    // Four returns must log once: acting on each would give 4, and acting on every second one
    // would give 2.
    for (int i = 0; i < 4; ++i) rec->OnGameRefocused();
    EXPECT_EQ(CountLogged("OnGameRefocused"), 1);
    EXPECT_TRUE(rec->isShownAd);
}

TEST_F(StartupTest, ALaunchRecordsStartUserAndServerAndACleanExitRecordsStop) {
    Launch();
    engine::Engine::Reset();  // the objects go as at the end of the process
    auto lines = AnalyticsLines();
    std::vector<std::string> calls;
    for (auto& line : lines) {
        calls.push_back(line.at("call"));
        // The time differs from run to run, so only its type is checked.
        EXPECT_TRUE(line.at("time").is_string());
    }
    EXPECT_THAT(calls, ElementsAre("onStart", "setUser", "setServer", "onStop"));
    // The version is spliced between two raw strings to form the JSON text, so it must hold no
    // character that needs escaping.
    EXPECT_EQ(lines[0]["args"], nlohmann::json::parse(R"(["nr9rooms2026", "ostrel_pc", ")" +
                                                      engine::Application::version() + R"(", true])"));
    std::string user = "android" + LSCoreUtils::GetDeviceCRC();
    // The user id is both the first and the last argument.
    EXPECT_EQ(lines[1]["args"], (nlohmann::json{user, 1, 0, 0, user}));
    // Written with array() because braces around a single value can be taken for the value itself.
    EXPECT_EQ(lines[2]["args"], nlohmann::json::array({"ostrel_pc"}));
    EXPECT_EQ(LarkspursTrackerMgr::Instance()->GetChannelID(), "ostrel_pc");
}

TEST_F(StartupTest, AnalyticsLinesStayJsonWhateverTheTextHolds) {
    auto* tracker = engine::GameObject::Create("t")->AddComponent<LarkspursTrackerTapDB>();
    // A quote, a line break with a backslash, multi-byte UTF-8, a lone byte 0xE9 that is not valid
    // UTF-8, and an empty text.
    const std::vector<std::string> texts = {"say \"hi\"", "two\nlines\\", "九つの部屋", std::string("caf\xe9"), ""};
    for (auto& text : texts) tracker->RecordServer(text);
    auto lines = AnalyticsLines();
    // The file is split at line breaks, so an unescaped one in a text would spoil this count or
    // the parsing.
    ASSERT_EQ(lines.size(), texts.size());
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i]["call"], "setServer");
    EXPECT_EQ(lines[0]["args"][0], "say \"hi\"");
    EXPECT_EQ(lines[1]["args"][0], "two\nlines\\");
    EXPECT_EQ(lines[2]["args"][0], "九つの部屋");
    // The invalid byte comes back as EF BF BD, the UTF-8 form of the replacement character U+FFFD.
    EXPECT_EQ(lines[3]["args"][0], "caf\xef\xbf\xbd");
}

TEST_F(StartupTest, TheAnalyticsFileIsRotatedAtItsSizeLimit) {
    auto* tracker = engine::GameObject::Create("t")->AddComponent<LarkspursTrackerTapDB>();
    std::string big(100 * 1024, 'x');
    // 12 texts of 100 KiB make 1200 KiB, which has to exceed kRotateBytes for a rotation to
    // happen; a higher limit needs more rounds.
    for (int i = 0; i < 12; ++i) tracker->RecordServer(big);
    platform::AnalyticsClient::Flush();
    EXPECT_TRUE(engine::fs::Exists(Path(platform::AnalyticsClient::kRotatedName)));
    EXPECT_LT(std::filesystem::file_size(Path(platform::AnalyticsClient::kFileName)),
              platform::AnalyticsClient::kRotateBytes);
}

TEST_F(StartupTest, ConfigurationTextsThatAreNotAConfigurationGiveEmptyIds) {
    struct Case {
        std::string text, log;
        std::string appId;
    };
    // The logged "ok" does not promise an id: "{oops}" and an id of the wrong type both log it and
    // leave the id empty. The last case shows that a key is matched whatever its letter case.
    const Case cases[] = {
        {"", "Load QConfigFile... failed", ""},
        {"not json", "Load QConfigFile... failed", ""},
        {"{oops}", "Load QConfigFile... ok", ""},
        {R"({"TapDB_Tracker_AppID": [1]})", "Load QConfigFile... ok", ""},
        {R"({"tapdb_tracker_appid": "a1", "TapDB_Tracker_ChannelID": "c"})", "Load QConfigFile... ok", "a1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::logging::ClearCaptured();
        EXPECT_EQ(QTapdbConfig::Load(c.text).TapDB_Tracker_AppID, c.appId);
        EXPECT_TRUE(Logged(c.log));
    }
}

TEST_F(StartupTest, WithoutTheTrackerClientTheGamePlaysOn) {
    // Must follow SetUp(), which installs the client, and precede the launch that looks for it.
    engine::NativeBridge::UnregisterClass(platform::AnalyticsClient::kClassName);
    Launch();
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 1);
    bool reported = false;
    for (auto& line : engine::logging::Captured())
        reported |= line.level == engine::LogLevel::Error && line.text.rfind("[Tapdb]onStart failed", 0) == 0;
    EXPECT_TRUE(reported);
}

TEST_F(StartupTest, AScreenshotShareLeavesAJpegAndTheTextAndOpensThemOnADesktop) {
    // Shared twice, so that the second round has to replace the files of the first and open them
    // again.
    for (int share = 0; share < 2; ++share) {
        LarkspursNativeShare::ShareScreenShot("Nine Rooms", "I escaped", "https://example.com/app");
        Frames(20);
    }
    auto jpeg = engine::fs::ReadBytes(Path("datas/screencapture.jpg"));
    // Stops the test here, as the lines below dereference the result and read its first two bytes.
    ASSERT_TRUE(jpeg);
    ASSERT_GE(jpeg->size(), 2u);
    // FF D8 is the marker that opens every JPEG file.
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);
    EXPECT_EQ(engine::fs::ReadText(Path("shared/share.txt")), "【Nine Rooms】\nI escaped https://example.com/app");
    // Text before picture in each round, two files in two rounds, so four entries.
    EXPECT_THAT(opened, ElementsAre(Path("shared/share.txt"), Path("shared/screencapture.jpg"),
                                    Path("shared/share.txt"), Path("shared/screencapture.jpg")));
}

TEST_F(StartupTest, AShareWithoutADesktopStillLeavesItsFiles) {
    platform::SetDesktopOpener([](const std::string&) { return false; });
    // The empty title drops the bracketed first line from the text, and a null texture still has
    // to leave a picture file.
    LarkspursNativeShare::ShareTexture("", "I escaped", "https://example.com/app", nullptr);
    Frames(20);
    EXPECT_TRUE(engine::fs::Exists(Path("shared/screencapture.jpg")));
    EXPECT_EQ(engine::fs::ReadText(Path("shared/share.txt")), "I escaped https://example.com/app");
}

}  // namespace
