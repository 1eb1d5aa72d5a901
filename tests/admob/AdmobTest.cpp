// The AdMob template over the desktop's mobile-ads client, with a configuration that chooses
// AdMob for every kind: videos and interstitials from the request to the caller's one action, the
// reloads and their shared budget, the banner, and events that the client raises on its own
// thread reaching the template only on the main thread. Also built alone under
// ThreadSanitizer by ./test.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/MobileAds.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "platform/desktop/AdSurface.h"
#include "platform/desktop/AlertDialog.h"
#include "platform/desktop/DesktopMobileAds.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/ads/LSADSDK.h"
#include "sdk/ads/LarkspursAdMgr.h"
#include "sdk/ads/LarkspursAdmobAd.h"
#include "sdk/core/LarkspursSystem.h"
#include "tests/sdk/SdkFixture.h"

using namespace com::vettle::larkspurs;
using platform::AdBehaviour;
using platform::AdPacing;
using platform::AdSurface;
using platform::DesktopMobileAds;

namespace {

// The fixture folder, given by the build macro NR_TEST_FIXTURES; the shipped assets are reached
// from it two levels up.
const std::string kFixtures = NR_TEST_FIXTURES;

// Runs each test with a client of its own and counts what the caller's actions report. The
// surface, the client, the roots and the ad manager are reached through static calls, so SetUp
// puts them in a known state and TearDown resets them again for whichever test runs next in the
// process.
class AdmobTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        UseConfiguration("admob");
        LSADSDK::ResetForTests();
        GameAdManager::ResetForTests();
        AdSurface::SetBehaviour(AdBehaviour::Succeed);
        AdSurface::SetInstantCountdown(true);
        AdSurface::Reset();
        client = DesktopMobileAds::Install();
        mainThread = std::this_thread::get_id();
        successes = failures = 0;
        actionThreads.clear();
    }
    void TearDown() override {
        SdkTest::TearDown();
        DesktopMobileAds::Install();
        AdSurface::Reset();
        engine::Resources::SetRoots({});
        LarkspursAdMgr::ResetForTests();
    }
    // The configuration of tests/fixtures/ad-networks/NAME over the shipped assets (whose
    // identifier data gives the AdMob ids).
    static void UseConfiguration(const std::string& name) {
        engine::Resources::SetRoots({kFixtures + "/ad-networks/" + name, kFixtures + "/../../assets"});
        LarkspursAdMgr::ResetForTests();
    }
    // The ads as the game starts them: the manager, its templates and the preloads.
    LarkspursAdmobAd* StartAds() {
        GameAdManager::Instance()->Init();
        // With the client that SetUp installs, two frames are enough for the preloads to be
        // answered: under AdBehaviour::Succeed a video is ready straight after this call.
        Frames(2);
        return dynamic_cast<LarkspursAdmobAd*>(LarkspursAdMgr::Instance()->GetRewardPlugin());
    }
    void RequestVideo(GameAdManager::NoVideoNotice notice = GameAdManager::NoVideoNotice::Alert) {
        // Both actions count and note their thread, so successes + failures is the number of
        // answers the caller has had, whichever way each went. They capture this, so the fixture
        // has to outlive the request.
        GameAdManager::Instance()->ShowVideo(
            [this] {
                ++successes;
                actionThreads.push_back(std::this_thread::get_id());
            },
            [this] {
                ++failures;
                actionThreads.push_back(std::this_thread::get_id());
            },
            notice);
    }

    std::shared_ptr<DesktopMobileAds> client;
    std::thread::id mainThread;
    int successes = 0, failures = 0;
    std::vector<std::thread::id> actionThreads;
};

}  // namespace

TEST_F(AdmobTest, OneNetworkListServesEveryKindWithOneAdmobTemplate) {
    auto* mgr = LarkspursAdMgr::Instance();
    auto* banner = mgr->GetBannerPlugin();
    // This check rules out null, so the two comparisons below it prove a shared object and not
    // three missing plugins. The component count then shows that no second template was attached
    // to the same game object.
    EXPECT_NE(dynamic_cast<LarkspursAdmobAd*>(banner), nullptr);
    EXPECT_EQ(banner, mgr->GetInstPlugin());
    EXPECT_EQ(banner, mgr->GetRewardPlugin());
    EXPECT_EQ(mgr->gameObject()->GetComponents<LarkspursAdTemplate>().size(), 1u);
    EXPECT_FALSE(engine::logging::Contains("no AdMob template"));
}

TEST_F(AdmobTest, TheShippedIdentifiersStartTheClientAndPreloadEveryKind) {
    auto* admob = StartAds();
    ASSERT_NE(admob, nullptr);
    EXPECT_TRUE(admob->Initialized());
    EXPECT_TRUE(admob->HasBannerId() && admob->HasInstId() && admob->HasVideoId());
    EXPECT_TRUE(client->IsInitialized());
    EXPECT_EQ(client->appId(), LarkspursAdmobAd::AdmobConfig::GetAppId());
    EXPECT_TRUE(engine::logging::Contains("LarkspursAdmobAd::Init()"));
    // The game asks for a bottom banner 320 x 50: a smart banner, created but not loaded yet.
    EXPECT_EQ(admob->BannerPosition(), engine::AdPosition::Bottom);
    EXPECT_EQ(admob->BannerSize(), engine::AdSize::SmartBanner);
    EXPECT_TRUE(admob->HasBannerView());
    // The banner's view exists but adds no load, so the count is 2 and not 3; banner loads start
    // with ShowBanner.
    EXPECT_EQ(client->LoadCount(), 2) << "the interstitial and the video";
    EXPECT_TRUE(engine::logging::Contains("[Admob]HandleOnInstAdLoaded event received"));
    EXPECT_TRUE(engine::logging::Contains("[Admob]HandleRewardBasedVideoLoaded event received"));
    EXPECT_TRUE(GameAdManager::Instance()->getRewardOK());
}

TEST_F(AdmobTest, WithoutAnAppIdNothingStartsAndEveryShowFails) {
    auto* admob = LarkspursAdMgr::Instance()->gameObject()->AddComponent<LarkspursAdmobAd>();
    // The three unit ids are present and only the app id is "0", which counts as none. So the
    // flags checked below fall because of the app id and not for want of their own ids.
    LarkspursAdMgr::GetConfig()->LoadConfigureJsonText(
        R"({"admob.appid": "0", "admob.banner": "b", "admob.inst": "i", "admob.video": "v"})");
    admob->Init();
    admob->RequestReward();
    admob->RequestInterstitial();
    admob->ShowBanner();
    EXPECT_FALSE(admob->Initialized());
    EXPECT_FALSE(admob->HasVideoId()) << "every flag goes with the app id";
    EXPECT_FALSE(client->IsInitialized());
    EXPECT_EQ(client->LoadCount(), 0);
    EXPECT_FALSE(admob->IsVideoAdAvaliable());
    int fails = 0;
    // Each show must run its failure action before it returns: no frame passes between these calls
    // and the check for 2.
    admob->ShowRewardAd([] { ADD_FAILURE() << "no video without an app id"; }, [&] { ++fails; });
    admob->ShowInterstitial([] { ADD_FAILURE() << "no interstitial without an app id"; }, [&] { ++fails; });
    EXPECT_EQ(fails, 2);
}

TEST_F(AdmobTest, BannerLayoutTakesThePositionAndTheSizesItKnows) {
    using G = LarkspursAdBannerGravity;
    using S = engine::AdSize;
    using P = engine::AdPosition;
    struct Case {
        G gravity;
        int width, height;
        P position;
        S size;
    } cases[] = {
        {G::TOP, 320, 250, P::Top, S::MediumRectangle},  {G::BOTTOM, 300, 50, P::Bottom, S::Banner},
        {G::BOTTOM, 320, 90, P::Bottom, S::SmartBanner}, {G::TOP, 320, 100, P::Top, S::SmartBanner},
        {G(0), 320, 60, P::Bottom, S::Banner},  // neither known: both unchanged
    };
    for (const Case& c : cases) {
        // A new component for each row, so no row inherits the layout of the one before. The last
        // row depends on this: it expects the untouched defaults, Bottom and Banner, while the row
        // before it ends at Top and SmartBanner.
        auto* admob = engine::GameObject::Create("Admob")->AddComponent<LarkspursAdmobAd>();
        admob->SetBannerLayout(c.gravity, c.width, c.height);
        EXPECT_EQ(admob->BannerPosition(), c.position) << c.width << "x" << c.height;
        EXPECT_EQ(admob->BannerSize(), c.size) << c.width << "x" << c.height;
    }
}

// A rewarded video through the game's own door, for each way it can end: exactly one of the
// caller's actions, on the main thread; the game paused only while a video is on screen.
TEST_F(AdmobTest, EveryRewardedVideoEndsInExactlyOneOfTheCallersActions) {
    enum class End { Watched, ClosedEarly, Failed, NotFilled };
    // A video closed before its end still counts as a success for the caller, so the two endings
    // with a video expect the same 1 and 0. The two without one expect 0 and 1.
    struct Case {
        const char* name;
        End end;
        int successes, failures;
    } cases[] = {
        {"watched", End::Watched, 1, 0},
        {"closed before its end", End::ClosedEarly, 1, 0},
        {"failed to load", End::Failed, 0, 1},
        {"not filled", End::NotFilled, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row fresh state inside one test. gtest has already called SetUp and will call
        // TearDown after the body, so tearing down first keeps the calls in pairs.
        TearDown();
        SetUp();
        // Chosen before StartAds, since the preload made there is the load that must fail or stay
        // unfilled. SetUp has just put Succeed back, so an earlier row's choice does not linger.
        if (c.end == End::Failed) AdSurface::SetBehaviour(AdBehaviour::Fail);
        if (c.end == End::NotFilled) AdSurface::SetBehaviour(AdBehaviour::NoFill);
        // Only the early close needs the countdown to run for real: Close must be refused while it
        // runs, and CloseNow gets past it.
        AdSurface::SetInstantCountdown(c.end != End::ClosedEarly);
        StartAds();
        RequestVideo(GameAdManager::NoVideoNotice::Caller);
        Frames(2);
        if (c.end == End::Watched || c.end == End::ClosedEarly) {
            EXPECT_TRUE(AdSurface::IsOpen());
            EXPECT_TRUE(LarkspursSystem::IsGamePause());
            EXPECT_EQ(successes + failures, 0) << "nothing before the video closes";
            if (c.end == End::ClosedEarly) {
                EXPECT_FALSE(AdSurface::Close()) << "the close button waits for the countdown";
                EXPECT_TRUE(AdSurface::CloseNow());
            } else {
                EXPECT_TRUE(AdSurface::Close());
            }
            Frames(3);
        }
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_FALSE(AdSurface::IsOpen());
        EXPECT_FALSE(LarkspursSystem::IsGamePause());
        EXPECT_EQ(platform::AlertDialogs::Current(), nullptr) << "the caller tells the player, not an alert";
        for (auto id : actionThreads) EXPECT_EQ(id, mainThread);
        // Later frames and events never answer the request again.
        Frames(30);
        EXPECT_EQ(successes + failures, 1);
    }
}

TEST_F(AdmobTest, WithoutAVideoTheDefaultCallerGetsTheAlertAndItsFailure) {
    AdSurface::SetBehaviour(AdBehaviour::NoFill);
    StartAds();
    RequestVideo();
    EXPECT_EQ(failures, 1);
    ASSERT_NE(platform::AlertDialogs::Current(), nullptr);
    EXPECT_EQ(platform::AlertDialogs::Current()->title, "网络错误");
}

TEST_F(AdmobTest, AFailingNetworkExpiresTheVideoAlreadyLoaded) {
    StartAds();
    ASSERT_TRUE(GameAdManager::Instance()->getRewardOK());
    // The video was loaded under Succeed, and no frame passes before the next line, so getRewardOK
    // has to reflect the network as it is at the moment of asking.
    AdSurface::SetBehaviour(AdBehaviour::Fail);
    EXPECT_FALSE(GameAdManager::Instance()->getRewardOK());
    RequestVideo(GameAdManager::NoVideoNotice::Caller);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(AdSurface::IsOpen());
}

TEST_F(AdmobTest, EachWatchedVideoReloadsOnceAndAnswersOnce) {
    StartAds();
    for (int i = 1; i <= 3; ++i) {
        RequestVideo();
        Frames(2);
        ASSERT_TRUE(AdSurface::Close()) << "video " << i;
        Frames(2);
        EXPECT_EQ(successes, i);
        // Two preloads and one reload per closed video: 3, 4 and 5 loads after the three rounds. A
        // double reload would already break the first round, with 4.
        EXPECT_EQ(client->LoadCount(), 2 + i) << "one reload per close";
    }
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(GameAdManager::Instance()->getRewardOK());
}

TEST_F(AdmobTest, AnInterstitialPausesTheGameAndIsReplacedAfterItCloses) {
    auto* admob = StartAds();
    int done = 0, failed = 0;
    admob->ShowInterstitial([&] { ++done; }, [&] { ++failed; });
    EXPECT_TRUE(engine::logging::Contains("LarkspursAdmobAds: show inst ad True"));
    Frames(2);
    EXPECT_TRUE(LarkspursSystem::IsGamePause());
    EXPECT_TRUE(engine::logging::Contains("[Admob]HandleOnInstAdOpened event received"));
    ASSERT_TRUE(AdSurface::Close());
    Frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(LarkspursSystem::IsGamePause());
    EXPECT_EQ(client->LoadCount(), 3) << "a fresh interstitial after the close";
    EXPECT_TRUE(engine::logging::Contains("[Admob]HandleOnInstAdClosed event received"));
}

// Failed loads of both kinds draw on one budget of five reloads, each 10 real seconds after its
// failure (a paused game does not stretch them). Two failures that come together while one
// reload is left both start one, and nothing is reloaded after that.
TEST_F(AdmobTest, FailedLoadsShareFiveReloadsTenRealSecondsApart) {
    AdSurface::SetBehaviour(AdBehaviour::Fail);
    auto* admob = StartAds();
    EXPECT_EQ(client->LoadCount(), 2);
    // Paused on purpose: reload timers that followed game time would stand still here and the
    // counts below would not rise.
    LarkspursSystem::SetGamePauseActive(true);
    const int tenSeconds = 600;
    // StartAds has used 2 frames, so this stops at 582, short of the first reload at about 600.
    // The margin of about 20 frames carries through the steps, so each check falls before the next
    // pair of reloads is due.
    Frames(tenSeconds - 20);
    EXPECT_EQ(client->LoadCount(), 2) << "no reload before ten seconds";
    struct Step {
        int loads, budget;
    } steps[] = {{4, 3}, {6, 1}, {8, -1}, {8, -1}};
    // The budget goes 5, 3, 1, -1 while the loads go 2, 4, 6, 8, as both kinds reload and fail
    // once in each step. The fourth step repeats the third's numbers to show that a spent budget
    // stops the reloads.
    for (const Step& s : steps) {
        Frames(tenSeconds + 1);
        EXPECT_EQ(client->LoadCount(), s.loads);
        EXPECT_EQ(admob->RetryBudget(), s.budget);
    }
    EXPECT_TRUE(engine::logging::Contains("[Admob]HandleOnInstAdFailedToLoad event receivednetwork error"));
    EXPECT_TRUE(engine::logging::Contains("[Admob]HandleRewardBasedVideoFailedToLoadnetwork error"));
    LarkspursSystem::SetGamePauseActive(false);
}

TEST_F(AdmobTest, TheBannerShowsInItsStripOnceLoadedAndGoesWithItsView) {
    auto* admob = StartAds();
    GameAdManager::Instance()->ShowBanner();
    EXPECT_FALSE(AdSurface::IsBannerShown()) << "not before the client has loaded it";
    Frames(2);
    EXPECT_TRUE(AdSurface::IsBannerShown());
    EXPECT_FALSE(AdSurface::IsBannerTop());
    // The screen gives up space at the bottom while the banner is up, and the inset must be back
    // to 0 once it is removed.
    EXPECT_GT(engine::Screen::insetBottom(), 0);
    EXPECT_TRUE(engine::logging::Contains("[Admob]HandleOnBannerAdLoaded event received"));
    // Shown again: the same view, loaded with a new request.
    GameAdManager::Instance()->ShowBanner();
    Frames(2);
    // The interstitial, the video and two banner requests make 4 loads.
    EXPECT_EQ(client->LoadCount(), 4);
    EXPECT_TRUE(AdSurface::IsBannerShown());
    GameAdManager::Instance()->RemoveBanner();
    EXPECT_FALSE(AdSurface::IsBannerShown());
    EXPECT_FALSE(admob->HasBannerView());
    EXPECT_EQ(engine::Screen::insetBottom(), 0);
    // A load still on its way when the banner is hidden never shows it.
    AdSurface::SetBehaviour(AdBehaviour::Slow);
    GameAdManager::Instance()->ShowBanner();
    GameAdManager::Instance()->RemoveBanner();
    // A load that ignored the removal would have 200 frames to bring the banner up.
    Frames(200);
    EXPECT_FALSE(AdSurface::IsBannerShown());
}

// The client raises its events on its own thread, unsynchronised with the frames; the template
// hands every one to the main thread, where the caller's action runs.
TEST_F(AdmobTest, EventsFromTheClientsThreadReachTheGameOnlyOnTheMainThread) {
    // Replaces the client from SetUp, and does so before StartAds, as does the subscription below,
    // so that the very first loaded event is recorded.
    client = DesktopMobileAds::Install(AdPacing::Free);
    std::mutex seenMutex;
    std::vector<std::thread::id> eventThreads;
    auto record = [&] {
        // The vector is filled on the client's thread and read by the test at the end, so both
        // sides take the lock.
        std::lock_guard lock(seenMutex);
        eventThreads.push_back(std::this_thread::get_id());
    };
    client->RewardedVideo()->Subscribe({.loaded = record, .opening = record, .closed = record});
    auto* admob = StartAds();
    // With free pacing no fixed number of frames is sure to be enough, so this runs frames until
    // the condition holds, for about ten seconds at most. The frames are needed as well as the
    // wait, because work handed to the main thread runs in them. The condition is evaluated once
    // more at the end, so one met just at the deadline still passes.
    auto frameUntil = [&](auto condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    };
    ASSERT_TRUE(frameUntil([&] { return admob->IsVideoAdAvaliable(); }));
    RequestVideo();
    ASSERT_TRUE(frameUntil([] { return AdSurface::IsOpen(); }));
    ASSERT_TRUE(frameUntil([] { return LarkspursSystem::IsGamePause(); }));
    ASSERT_TRUE(AdSurface::Close());
    ASSERT_TRUE(frameUntil([&] { return successes == 1; }));
    // Waiting for the next video also makes sure that the fourth event, the second loaded, has
    // been raised before the events are counted.
    ASSERT_TRUE(frameUntil([&] { return admob->IsVideoAdAvaliable(); })) << "the next video loads";
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(LarkspursSystem::IsGamePause());
    ASSERT_EQ(actionThreads.size(), 1u);
    EXPECT_EQ(actionThreads[0], mainThread);
    std::lock_guard lock(seenMutex);
    ASSERT_EQ(eventThreads.size(), 4u) << "loaded, opening, closed, loaded";
    for (auto id : eventThreads) EXPECT_NE(id, mainThread);
}
