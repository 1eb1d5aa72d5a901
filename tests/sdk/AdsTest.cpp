// The ad configuration and manager, the native ad SDK bridge (every call by class and method
// name, every message back), the game-side ad manager, and the desktop test ad network that
// answers them like a phone's ad SDK.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/NativeBridge.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "platform/desktop/TestAdNetwork.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/ads/LSADSDK.h"
#include "sdk/ads/LarkspursAdMgr.h"
#include "sdk/ads/LarkspursAdPCStub.h"
#include "sdk/ads/LarkspursLSADSDKAndroid.h"
#include "sdk/ads/ScriptableLSADConfig.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/AdsFixture.h"

using namespace com::vettle::larkspurs;
using engine::GameObject;
using engine::NativeArgs;
using engine::NativeValue;
using platform::AdBehaviour;
using platform::TestAdNetwork;

namespace {

// Runs the ad classes against a native class held by the bridge: either the desktop test network,
// which answers requests with messages, or a recorder that only notes the calls. A test makes a
// request, runs frames so that the messages arrive, then reads the counters, the captured log or
// the network's state. Bridge, network and manager outlive a single test, so set-up starts from
// cleared ad state and tear-down undoes what a test replaced.
class AdsTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        testsupport::ResetAds();
    }
    void TearDown() override {
        // Some tests replace or unregister the bridge class, so the network has to register itself
        // again here. Otherwise the next test would meet the recorder, whose handlers still point
        // at this fixture, or no class.
        TestAdNetwork::Reset();
        TestAdNetwork::Register();
        // Two tests point the resources at fixture folders. Left in place, those roots would keep
        // later tests from finding the shipped ad configuration.
        engine::Resources::SetRoots({});
        LarkspursAdMgr::ResetForTests();
        SdkTest::TearDown();
    }
    // Replaces the bridge class with one that records every call on its shared object.
    void RecordNativeCalls() {
        // Must run before the bridge is first used in a test, or the opening "initialize" call
        // goes to the network instead of the record.
        engine::NativeClassDef def;
        def.name = LSADSDK::MGR_CLASS_NAME;
        def.construct = [](const NativeArgs&) {
            return std::make_shared<engine::NativeInstance>(LSADSDK::MGR_CLASS_NAME);
        };
        def.statics["GetInstance"] = [](const NativeArgs&) {
            // The static lives as long as the process, so tests share this instance. It is made
            // from the class name alone; the record itself is kept in the fixture.
            static auto shared = std::make_shared<engine::NativeInstance>(LSADSDK::MGR_CLASS_NAME);
            return NativeValue(shared);
        };
        // The handlers capture the fixture by pointer, so this definition may not stay registered
        // after the test. Capturing m by value is enough, since it points at a string literal that
        // outlives the loop.
        for (const char* m : {"initialize", "enableDebugOutput", "showInterstitialAd", "showVideoAd", "showTestPanel",
                              "setBannerLayoutGravity", "showBannerAd", "hideBannerAd"})
            def.methods[m] = [this, m](engine::NativeInstance&, const NativeArgs& args) {
                std::string call = m;
                // Only the first argument is kept, read as an integer: a gravity of 48 gives
                // "setBannerLayoutGravity(48)", while a call without arguments gives the bare
                // name.
                if (!args.empty()) call += "(" + std::to_string(engine::ArgInt(args, 0)) + ")";
                calls.push_back(call);
                return NativeValue();
            };
        engine::NativeBridge::RegisterClass(std::move(def));
    }
    // A video request through GameAdManager; counts what it answers.
    void RequestVideo() {
        // Two separate counters let a test tell no answer (0 and 0) from one answer, and one
        // answer from a repeated one (2).
        GameAdManager::Instance()->ShowVideo([this] { ++successes; }, [this] { ++failures; });
    }
    // Sends a message the way the native side does, by object and method name, and then runs a
    // frame so that it is handled before the caller's checks. The argument is a std::string, so it
    // may hold NUL bytes.
    static void Send(const char* object, const char* method, const std::string& arg = "") {
        engine::Engine::SendNativeMessage(object, method, arg);
        Frames(1);
    }
    std::vector<std::string> calls;
    // Tests that loop over cases set both back to 0 at the start of each round, so every round is
    // judged alone.
    int successes = 0, failures = 0;
};

// Puts the kind of callback in front of its text, so one comparison checks which callbacks came,
// in what order and with what argument. The listener is handed over by address and has to live
// while banner messages can arrive.
struct BannerRecorder : ILSADSDKBannerCallback {
    std::vector<std::string> seen;
    void onBannerLoaded(const std::string& s) override { seen.push_back("loaded " + s); }
    void onBannerShow(const std::string& s) override { seen.push_back("show " + s); }
    void onBannerClose(const std::string& s) override { seen.push_back("close " + s); }
    void onBannerError(const std::string& s) override { seen.push_back("error " + s); }
};

}  // namespace

// ----- configuration -----

TEST_F(AdsTest, ConfigurationReadsPlatformsByNameOrNumberAndRefusesWhatIsNot) {
    using P = ScriptableLSADConfig::E_AndroidAdPlatform;
    std::string error;
    // An object without members is a valid configuration: every platform keeps the value the type
    // starts with.
    auto defaults = ScriptableLSADConfig::FromText("{}", error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->AndroidBannerPlatform, P::LSADSDK);
    EXPECT_EQ(defaults->AndroidVideoPlatform, P::LSADSDK);
    EXPECT_EQ(defaults->IOSVideoAdPlatform, ScriptableLSADConfig::E_IOSAdPlatform::MOBGI);

    // Covers a leading byte order mark, a platform given by name, and platforms given by number,
    // where 0 means NONE.
    auto mixed = ScriptableLSADConfig::FromText(
        "\xEF\xBB\xBF{\"AndroidBannerPlatform\": \"GOOGLE_ADMOB\", \"AndroidInstPlatform\": 0, "
        "\"AndroidVideoPlatform\": 2}",
        error);
    ASSERT_TRUE(mixed) << error;
    EXPECT_EQ(mixed->AndroidBannerPlatform, P::GOOGLE_ADMOB);
    EXPECT_EQ(mixed->AndroidInstPlatform, P::NONE);
    EXPECT_EQ(static_cast<int>(mixed->AndroidVideoPlatform), 2);

    // Refused are a root that is not an object, an unknown name, a boolean and broken text.
    // "ADMOB" fails although GOOGLE_ADMOB contains it, so part of a name is not enough.
    for (const char* bad :
         {"[1]", "{\"AndroidBannerPlatform\": \"ADMOB\"}", "{\"AndroidInstPlatform\": true}", "{oops"}) {
        // Cleared in each round, so that a message left by the previous text cannot satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(ScriptableLSADConfig::FromText(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(AdsTest, IdentifiersAreFoundWithoutRegardToCaseAndSurviveMalformedData) {
    ScriptableLSADConfig config;
    // A byte order mark is tolerated at both ends of the text.
    config.LoadConfigureJsonText(
        "\xEF\xBB\xBF{\"admob.appid\": \"ca-app-1\", \"lsad.channel\": \"desktop\"}\xEF\xBB\xBF");
    EXPECT_EQ(config.GetAdConfigureID("ADMOB.APPID"), "ca-app-1");
    // An identifier that is absent gives an empty optional, not an empty string, and adds no error
    // to the count taken below.
    EXPECT_EQ(config.GetAdConfigureID("admob.video"), std::nullopt);
    // A list where text is expected, then a text that breaks off. Neither may wipe or change what
    // the first load stored.
    config.LoadConfigureJsonText("{\"admob.appid\": [\"x\"]}");
    config.LoadConfigureJsonText("{\"admob.appid\": ");
    EXPECT_EQ(config.GetAdConfigureID("admob.appid"), "ca-app-1") << "malformed data leaves the identifiers";
    int errors = 0;
    for (const auto& line : engine::logging::Captured()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 2) << "each malformed text is reported";
}

TEST_F(AdsTest, ShippedConfigurationServesEveryKindWithOneNativeTemplate) {
    RecordNativeCalls();
    auto* mgr = LarkspursAdMgr::Instance();
    mgr->Init();
    // The second Init has to be harmless; a second native start would show up as another
    // "initialize" in calls.
    mgr->Init();
    EXPECT_EQ(mgr->gameObject()->name(), "LarkspursAdMgr");
    LarkspursAdTemplate* banner = mgr->GetBannerPlugin();
    EXPECT_NE(dynamic_cast<LarkspursLSADSDKAndroid*>(banner), nullptr);
    EXPECT_EQ(mgr->GetInstPlugin(), banner);
    EXPECT_EQ(mgr->GetRewardPlugin(), banner);
    // All three getters return the same component, so a template added per ad kind would make this
    // count 3.
    EXPECT_EQ(mgr->gameObject()->GetComponents<LarkspursAdTemplate>().size(), 1u);
    EXPECT_EQ(calls, std::vector<std::string>{"initialize"}) << "three kinds, one native start";
    EXPECT_EQ(LarkspursAdMgr::GetConfig()->GetAdConfigureID("LSAD.CHANNEL"), "desktop");
}

TEST_F(AdsTest, MissingConfigurationServesTheStubWhoseVideoSucceedsAtOnce) {
    // This root holds no ad configuration, which makes Init fall back to the stub.
    engine::Resources::SetRoots({NR_TEST_FIXTURES});
    auto* mgr = LarkspursAdMgr::Instance();
    mgr->Init();
    EXPECT_TRUE(engine::logging::Contains("Ad config ScriptableLSADConfig not found"));
    EXPECT_TRUE(engine::logging::Contains("[LarkspursAdPCStub::Init] Init LarkspursAdPCStub"));
    LarkspursAdTemplate* reward = mgr->GetRewardPlugin();
    ASSERT_NE(dynamic_cast<LarkspursAdPCStub*>(reward), nullptr);
    EXPECT_TRUE(reward->IsVideoAdAvaliable());
    // No frame is run before the counters are read, so the stub has to answer inside the call
    // itself.
    reward->ShowRewardAd([this] { ++successes; }, [this] { ++failures; });
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(AdsTest, AMalformedConfigurationIsReportedOnceAndServesTheStub) {
    engine::Resources::SetRoots({std::string(NR_TEST_FIXTURES) + "/ads-malformed"});
    auto* mgr = LarkspursAdMgr::Instance();
    mgr->Init();
    // Nine requests follow the failed load. If a getter tried to load the configuration again, the
    // counts below would rise above 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(dynamic_cast<LarkspursAdPCStub*>(mgr->GetBannerPlugin()), nullptr);
        EXPECT_NE(dynamic_cast<LarkspursAdPCStub*>(mgr->GetInstPlugin()), nullptr);
        EXPECT_NE(dynamic_cast<LarkspursAdPCStub*>(mgr->GetRewardPlugin()), nullptr);
    }
    // One bad file leaves two different lines: the parser's report of what is wrong, and the
    // manager's warning that it has no configuration.
    int reports = 0, warnings = 0;
    for (const auto& line : engine::logging::Captured()) {
        reports += line.text.find("is not an ad configuration") != std::string::npos;
        warnings += line.text == "Ad config ScriptableLSADConfig not found";
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(warnings, 1);
}

// ----- the bridge: calls out -----

TEST_F(AdsTest, BannerGravityCrossesAsTopOrBottom) {
    RecordNativeCalls();
    LarkspursLSADSDKAndroid* android = GameObject::Create("T")->AddComponent<LarkspursLSADSDKAndroid>();
    // Only 48 crosses unchanged as the top; 87 and every other value tried here (0, 80 and -1)
    // arrive as 87, the bottom. The casts let values in that the enum may not name.
    for (int gravity : {48, 87, 0, 80, -1})
        android->SetBannerLayout(static_cast<LarkspursAdBannerGravity>(gravity), 320, 250);
    EXPECT_EQ(calls, (std::vector<std::string>{"setBannerLayoutGravity(48)", "setBannerLayoutGravity(87)",
                                               "setBannerLayoutGravity(87)", "setBannerLayoutGravity(87)",
                                               "setBannerLayoutGravity(87)"}));
    calls.clear();
    android->ShowBanner();
    android->HideBanner();
    // Null callbacks must not stop the request from reaching the native side.
    android->ShowRewardAd(nullptr, nullptr);
    android->ShowInterstitial(nullptr, nullptr);
    // The two requests and the availability question are answered without a native call, so the
    // record below holds just the two banner calls and the two shows.
    android->RequestBanner();
    android->RequestReward();
    EXPECT_TRUE(android->IsVideoAdAvaliable());
    EXPECT_EQ(calls, (std::vector<std::string>{"showBannerAd", "hideBannerAd", "showVideoAd", "showInterstitialAd"}));
}

TEST_F(AdsTest, ANativeFailureIsLoggedAndFailsTheShowOnce) {
    // Removed before the bridge is first used, so that the lookup by class name fails on each
    // call.
    engine::NativeBridge::UnregisterClass(LSADSDK::MGR_CLASS_NAME);
    LSADSDK::Instance()->ShowVideoAd([this] { ++successes; }, [this] { ++failures; });
    LSADSDK::Instance()->ShowBannerAd();
    // The failure is reported inside ShowVideoAd, since no frame has run yet.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(engine::logging::Contains("[LSADSDK]showVideoAd failed: native class not found"));
    EXPECT_TRUE(engine::logging::Contains("[LSADSDK]showBannerAd failed"));
    // Late messages for a show that has already failed must find no callback waiting: a close may
    // not grant the reward, and a second failure may not be counted.
    Send("LSADPlexaMgr", "onADCloseCallback");
    Send("LSADPlexaMgr", "onShowFailedCallback");
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
}

TEST_F(AdsTest, ASecondBridgeComponentRemovesItself) {
    LSADSDK* first = LSADSDK::Instance();
    // The second object carries the same name as the bridge's own, and messages are addressed by
    // name, so leaving both alive would make the receiver ambiguous. The Ref tests false once its
    // object has been destroyed.
    engine::Ref<GameObject> other(GameObject::Create("LSADPlexaMgr"));
    other->AddComponent<LSADSDK>();
    Frames(1);
    EXPECT_EQ(LSADSDK::Instance(), first);
    EXPECT_FALSE(other) << "the duplicate's object is gone";
    EXPECT_TRUE(first->gameObject()->activeSelf());
}

// ----- the bridge: messages back -----

TEST_F(AdsTest, EveryResultMessageIsReadAndEachShowAnsweredOnce) {
    RecordNativeCalls();
    BannerRecorder banner;
    LSADSDK* sdk = LSADSDK::Instance();
    sdk->SetBannerListener(&banner);

    // No show has been requested yet, so there is no failure callback; the message is logged
    // instead of calling into nothing.
    Send("LSADPlexaMgr", "onShowFailedCallback", "{}");
    EXPECT_TRUE(engine::logging::Contains("onShowFailedCallback - failAction is null"));

    struct Case {
        const char* method;
        const char* log;  // null: nothing logged
        int successes, failures;
    };
    // Only the close and failure messages settle a show. Success, completion and click leave both
    // counters at 0, so a reward is granted when the ad is closed and not when the video has
    // played to its end.
    const Case cases[] = {
        {"onShowSuccessCallback", nullptr, 0, 0},
        {"onADCompleteCallback", "onADCompleteCallback", 0, 0},
        {"onADClickCallback", "onADClickCallback", 0, 0},
        {"onADCloseCallback", "onADCloseCallback", 1, 0},
        {"onShowFailedCallback", "onShowFailedCallback", 0, 1},
    };
    for (const Case& c : cases) {
        successes = failures = 0;
        // Cleared after the previous round, so that its log lines cannot satisfy this row's check.
        engine::logging::ClearCaptured();
        sdk->ShowVideoAd([this] { ++successes; }, [this] { ++failures; });
        Send("LSADPlexaMgr", c.method, "{\"type\":\"video\"}");
        Send("LSADPlexaMgr", c.method, "{\"type\":\"video\"}");  // a repeated answer changes nothing
        EXPECT_EQ(successes, c.successes) << c.method;
        EXPECT_EQ(failures, c.failures) << c.method;
        if (c.log) {
            EXPECT_TRUE(engine::logging::Contains(c.log)) << c.method;
        }
        // In the first three rows the show is still open here. Left open, it would be failed by
        // the next row's ShowVideoAd after the counters were zeroed, giving 1 failure where 0 is
        // expected. The failure message that follows then settles this callback-less show.
        sdk->ShowVideoAd(nullptr, nullptr);  // settles a show still waiting
        Send("LSADPlexaMgr", "onShowFailedCallback");
    }

    // A show still waiting when the next one begins counts as failed.
    successes = failures = 0;
    sdk->ShowVideoAd([this] { ++successes; }, [this] { ++failures; });
    // Starting the interstitial fails the waiting video. The close message that follows belongs to
    // the interstitial, so the video's success callback stays uncalled.
    sdk->ShowInterstitialAd([] {}, [] {});
    Send("LSADPlexaMgr", "onADCloseCallback");
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);

    for (const char* m :
         {"onBannerLoadedCallback", "onBannerShowCallback", "onBannerCloseCallback", "onBannerErrorCallback"})
        Send("LSADPlexaMgr", m, "b");
    // Four messages are sent but three are seen: the loaded message is accepted without being
    // passed to the listener.
    EXPECT_EQ(banner.seen, (std::vector<std::string>{"show b", "close b", "error b"}));
}

TEST_F(AdsTest, UnknownMessagesAreLoggedAndDropped) {
    RecordNativeCalls();
    LSADSDK* sdk = LSADSDK::Instance();
    sdk->ShowVideoAd([this] { ++successes; }, [this] { ++failures; });
    // The object exists but the method does not; the next message has it the other way round.
    // Neither may settle the waiting show, hence the sum of 0.
    Send("LSADPlexaMgr", "onVideoRewarded", "{}");
    Send("NoSuchObject", "onADCloseCallback", "{}");
    EXPECT_EQ(successes + failures, 0);
    EXPECT_TRUE(engine::logging::Contains("LSADPlexaMgr has no method onVideoRewarded"));
    EXPECT_TRUE(engine::logging::Contains("no active object named \"NoSuchObject\""));
    std::string error;
    // Method and object are checked as a pair. Each of these methods is valid, but on the other
    // object.
    EXPECT_FALSE(ParseLSADMessage("LSADPlexaMgr", "SEND_GAME_PAUSE", "", error));
    EXPECT_FALSE(ParseLSADMessage("LarkspursAdMgr", "onADCloseCallback", "", error));
}

TEST_F(AdsTest, AnAnswerIsNeverDroppedForItsDescription) {
    // What acts is the method and its object; the description comes through as text, whatever
    // bytes the native side wrote.
    RecordNativeCalls();
    LSADSDK* sdk = LSADSDK::Instance();
    // An overlong text, invalid bytes, an embedded NUL and a surrogate pair written as two
    // three-byte sequences. The explicit length 3 keeps the NUL from ending the string early.
    for (const std::string& description :
         {std::string(5000, 'x'), std::string("\xff\xfe"), std::string("a\0b", 3), std::string("\xed\xa0\xbd\xed\xb0\xb1")}) {
        successes = failures = 0;
        sdk->ShowVideoAd([this] { ++successes; }, [this] { ++failures; });
        Send("LSADPlexaMgr", "onADCloseCallback", description);
        EXPECT_EQ(successes, 1) << description.size() << " bytes";
    }
    EXPECT_FALSE(engine::logging::Contains("message dropped"));

    struct Case {
        std::string in, out;
    };
    // The replacement character U+FFFD in UTF-8. It stands in for each invalid byte, not for each
    // broken sequence, so a lone three-byte surrogate becomes three of them.
    const std::string bad = "\xEF\xBF\xBD";
    // The surrogate pair D83D DC31 joins into U+1F431, turning six bytes into four. In the NUL row
    // the literal is split before "b", because a hex escape would otherwise take the b in as
    // another digit.
    const Case cases[] = {
        {"\xf0\x9f\x90\xb1 猫", "\xf0\x9f\x90\xb1 猫"},              // UTF-8 as it is
        {"\xed\xa0\xbd\xed\xb0\xb1!", "\xf0\x9f\x90\xb1!"},           // a Java surrogate pair
        {std::string("a\xc0\x80" "b"), std::string("a\0b", 3)},          // a Java NUL
        {"\xff\xfeok", bad + bad + "ok"},                            // stray bytes
        {"\xc0\xaf", bad + bad},                                     // an overlong form
        {"\xed\xa0\x80.", bad + bad + bad + "."},                    // a lone surrogate
        {"\xe3\x81", bad + bad},                                     // a cut character
        {"\xf4\x90\x80\x80", bad + bad + bad + bad},                 // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        std::string error;
        auto message = ParseLSADMessage("LSADPlexaMgr", "onADClickCallback", c.in, error);
        ASSERT_TRUE(message) << error;
        EXPECT_EQ(message->arg, c.out);
    }
    // A long description is cut at a character boundary.
    std::string error;
    // The text grows by three bytes at a time and ends at 5001, which is 1667 whole characters.
    std::string longText;
    while (longText.size() < 5000) longText += "猫";
    auto message = ParseLSADMessage("LSADPlexaMgr", "onADClickCallback", longText, error);
    ASSERT_TRUE(message);
    EXPECT_LE(message->arg.size(), kLSADMaxArgBytes);
    // Each character takes three bytes, so a remainder would mean that the cut fell inside one.
    EXPECT_EQ(message->arg.size() % 3, 0u);
    // What is left must be the unchanged beginning of the text, without a replacement character at
    // the cut.
    EXPECT_EQ(longText.compare(0, message->arg.size(), message->arg), 0);
}

TEST_F(AdsTest, PauseMessagesFreezeAndRestoreTheGame) {
    LarkspursAdMgr::Instance()->Init();
    std::vector<std::string> events;
    // Both handlers note the time scale in force when they run. The expected 1 in each shows the
    // order: the pause event is raised before time stops, and the live event after it has started
    // again.
    GameEventMgr::Instance().Subscribe(
        TGlobalEvents::PAUSE_GAME, OnEvent::From([&](int, const EventParams&) {
            events.push_back("pause at scale " + std::to_string(int(engine::Time::timeScale())));
        }),
        TEventLayer::LayerEnum::AUDIO_EVT);
    GameEventMgr::Instance().Subscribe(
        TGlobalEvents::LIVE_GAME, OnEvent::From([&](int, const EventParams&) {
            events.push_back("live at scale " + std::to_string(int(engine::Time::timeScale())));
        }),
        TEventLayer::LayerEnum::AUDIO_EVT);
    engine::Time::SetTimeScale(1);
    Send("LarkspursAdMgr", "SEND_GAME_PAUSE");
    // A repeated pause raises no second event, and it must not take the current 0 for the scale to
    // return to, or the game would stay frozen after the live message.
    Send("LarkspursAdMgr", "SEND_GAME_PAUSE");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Send("LarkspursAdMgr", "SEND_GAME_LIVE");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"pause at scale 1", "live at scale 1"}));
}

// ----- GameAdManager over the test network -----

namespace {
// Gives the message names the network logged, in order, so a test can compare the whole sequence
// at once.
std::vector<std::string> NetworkLines() {
    std::vector<std::string> out;
    // The prefix is 15 characters long and has to stand at the start of the line; the name runs
    // from there to the first space. Without a space, find gives npos and substr takes the rest of
    // the line.
    for (const auto& line : engine::logging::Captured())
        if (line.text.rfind("[TestAdNetwork]", 0) == 0) out.push_back(line.text.substr(15, line.text.find(' ') - 15));
    return out;
}
}  // namespace

TEST_F(AdsTest, AWatchedVideoPausesTheGameAndAnswersLikeAPhone) {
    GameAdManager::Instance()->Init();
    // Lets what Init set going finish before the log is cleared, so that the sequence checked at
    // the end belongs to this video alone.
    Frames(1);
    engine::logging::ClearCaptured();
    RequestVideo();
    Frames(2);
    EXPECT_TRUE(TestAdNetwork::IsAdShown());
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game is paused while the ad shows";
    EXPECT_EQ(successes, 0) << "nothing is granted before the ad is closed";
    ASSERT_TRUE(TestAdNetwork::Close());
    Frames(2);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The pause comes before the ad reports that it is shown, and the live message comes last,
    // after the close that grants the reward.
    EXPECT_EQ(NetworkLines(),
              (std::vector<std::string>{"SEND_GAME_PAUSE", "onShowSuccessCallback", "onADCompleteCallback",
                                        "onADCloseCallback", "SEND_GAME_LIVE"}));
}

TEST_F(AdsTest, AVideoThatCannotBeShownFailsOnceAndNeverPauses) {
    GameAdManager::Instance()->Init();
    // The manager is not reset between the two rounds. A request left waiting by the first would
    // be failed when the second starts, and that round would count 2 failures.
    for (AdBehaviour behaviour : {AdBehaviour::Fail, AdBehaviour::NoFill}) {
        TestAdNetwork::SetBehaviour(behaviour);
        successes = failures = 0;
        RequestVideo();
        Frames(3);
        EXPECT_EQ(successes, 0) << TestAdNetwork::BehaviourName(behaviour);
        EXPECT_EQ(failures, 1) << TestAdNetwork::BehaviourName(behaviour);
        EXPECT_FALSE(TestAdNetwork::IsAdShown());
        // The scale has to be 1 here, because a pause for an ad that never opened would have no
        // close to end it.
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
    EXPECT_TRUE(engine::logging::Contains("\"error\":\"no fill\""));
}

TEST_F(AdsTest, ASlowVideoLoadsForSecondsBeforeItShows) {
    TestAdNetwork::SetBehaviour(AdBehaviour::Slow);
    GameAdManager::Instance()->Init();
    RequestVideo();
    // Counts 60 frames to a second and stops five frames short of the load time; the ten frames
    // run later end about five frames past it.
    Frames(int(TestAdNetwork::kSlowLoadSeconds * 60) - 5);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "still loading";
    // Close reports false while no ad is open, so a loading video cannot be closed into a reward.
    EXPECT_FALSE(TestAdNetwork::Close());
    Frames(10);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(TestAdNetwork::Close());
    Frames(2);
    EXPECT_EQ(successes, 1);
}

TEST_F(AdsTest, RemovedAdsShowNothingAndGrantVideosAtOnce) {
    // Set before Init, which then starts neither the ad manager nor the native side.
    XPlayerPrefs::SetInt("ls_ad_remove", 1);
    auto* ads = GameAdManager::Instance();
    ads->Init();
    EXPECT_FALSE(ads->isInit);
    EXPECT_FALSE(TestAdNetwork::IsInitialized()) << "no ad manager, no preload";
    ads->ShowBanner();
    ads->RemoveBanner();
    ads->ShowInterstitial();
    Frames(2);
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
    EXPECT_FALSE(TestAdNetwork::IsAdShown());
    // Turned away from portrait on purpose, to show that a video granted without an ad still puts
    // the screen back to portrait.
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    RequestVideo();
    // Checked without running a frame: the reward is granted inside the request.
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(engine::logging::Contains("video ad is removed, pass"));
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_TRUE(NetworkLines().empty()) << "the native side is never called";

    XPlayerPrefs::SetInt("ls_ad_remove", 2);
    EXPECT_FALSE(ads->IsAdRemoved()) << "only 1 means removed";
    ads->SetAdRemove(true);
    // The preferences are reset before the value is read, so the 1 has to come from what
    // SetAdRemove saved.
    XPlayerPrefs::Reset();
    EXPECT_EQ(XPlayerPrefs::GetInt("ls_ad_remove", 0), 1) << "kept in the save file";
}

TEST_F(AdsTest, RemovingAdsAtRunTimeStopsRequestsAtOnce) {
    auto* ads = GameAdManager::Instance();
    ads->Init();
    ads->ShowBanner();
    Frames(1);
    // The banner must really be up first, or the check that it is gone would prove nothing.
    ASSERT_TRUE(TestAdNetwork::IsBannerShown());
    ads->SetAdRemove(true);
    ads->RemoveBanner();
    // Comes after the banner was taken down, so it would bring it back if the flag were read only
    // at Init.
    ads->ShowBanner();
    ads->ShowInterstitial();
    RequestVideo();
    Frames(2);
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
    EXPECT_FALSE(TestAdNetwork::IsAdShown());
    EXPECT_EQ(successes, 1);
}

TEST_F(AdsTest, BannerHiddenForSecondsComesBackASecondLater) {
    auto* ads = GameAdManager::Instance();
    ads->Init();
    ads->ShowBanner();
    ads->HideBannerForSeconds(3);
    EXPECT_TRUE(TestAdNetwork::IsBannerShown()) << "hidden only from the next frame";
    Frames(1);
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
    // Three seconds hidden plus one more make 240 frames. With the frame above, 238 have run here
    // and the banner is still away; four more make 242, and it is back.
    Frames(4 * 60 - 3);
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
    Frames(4);
    EXPECT_TRUE(TestAdNetwork::IsBannerShown());
    EXPECT_EQ(TestAdNetwork::BannerGravity(), 87) << "laid out at the bottom by the preload";
}

TEST_F(AdsTest, RequestsBeforeInitAreRefusedQuietly) {
    auto* ads = GameAdManager::Instance();
    // Init is left out on purpose. Each of these calls has to return without starting the SDK.
    ads->RequestAds();
    ads->ShowInterstitial();
    ads->ShowBanner();
    ads->RemoveBanner();
    EXPECT_TRUE(engine::logging::Contains("GameAdManager is not init, return"));
    Frames(2);
    EXPECT_TRUE(NetworkLines().empty()) << "no banner is shown or left behind by an SDK that never started";
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
}

TEST_F(AdsTest, ShowRateReplacesTheFrequencyOnlyWhenPositive) {
    struct Case {
        const char* rate;
        int threshold;
    };
    // A sign and surrounding spaces are accepted. Zero, a negative number, text that is not wholly
    // a number, empty text and a value too large for an int all leave the frequency at 5.
    for (Case c : {Case{"3", 3}, Case{"+3", 3}, Case{" 3 ", 3}, Case{"0", 5}, Case{"-2", 5}, Case{"abc", 5}, Case{"", 5}, Case{"4x", 5},
                   Case{"99999999999", 5}}) {
        // Without this reset the 3 from an earlier row would still be in force where 5 is
        // expected.
        GameAdManager::ResetForTests();
        GameAdManager::ApplyShowRate(c.rate);
        EXPECT_EQ(GameAdManager::InstCounter(), c.threshold) << c.rate;
    }
}
