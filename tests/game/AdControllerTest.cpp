// The screens' door to ads: returns from the background counted for the interstitial, the
// interstitial shown over the game, and the screens' banner calls.
#include <gtest/gtest.h>

#include <limits>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/core/AdController.h"
#include "game/core/UserData.h"
#include "platform/desktop/TestAdNetwork.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/ads/LSADSDK.h"
#include "sdk/ads/LarkspursAdMgr.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/AdsFixture.h"

using platform::TestAdNetwork;

namespace {

// Drives the ad controller directly against the desktop test ad network, without loading a game
// screen. The fixture creates the controller, starts the ad manager and runs a frame before each
// test, and it resets the network before the SDK fixture tears down. Tests call the controller's
// static functions, run frames where an ad must open or close, and then read the result from the
// stored counters, the network's state, the time scale and the log.
class AdControllerTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        testsupport::ResetAds();
        engine::GameObject::Create("AdController")->AddComponent<AdController>();
        GameAdManager::Instance()->Init();
        Frames(1);
    }
    void TearDown() override {
        TestAdNetwork::Reset();
        SdkTest::TearDown();
    }
    // One call sends four engine events, yet it has to count as one return: two calls leave
    // PausedCount at 2.
    static void ReturnFromBackground() {
        engine::Engine::SetApplicationPause(true);
        engine::Engine::SetApplicationFocus(false);
        engine::Engine::SetApplicationFocus(true);
        engine::Engine::SetApplicationPause(false);
        Frames(1);
    }
};

}  // namespace

TEST_F(AdControllerTest, ReturnsAreCountedExceptRightAfterAWatchedVideo) {
    ReturnFromBackground();
    ReturnFromBackground();
    EXPECT_EQ(UserData::GetInt("PausedCount"), 2);
    EXPECT_TRUE(UserData::GetFlag("pause"));
    AdController::VideoWatched();
    // VideoWatched marks the next return as the video's own. This return uses the mark up and the
    // count stays 2, so the one after it counts again and gives 3.
    ReturnFromBackground();
    EXPECT_EQ(UserData::GetInt("PausedCount"), 2) << "the return from the video";
    ReturnFromBackground();
    EXPECT_EQ(UserData::GetInt("PausedCount"), 3) << "only that one";
}

TEST_F(AdControllerTest, ACountAlreadyAtTheTopStaysThere) {
    // One more than this value would overflow a signed int, so the counter has to stop here.
    UserData::SetInt("PausedCount", std::numeric_limits<int>::max());
    ReturnFromBackground();
    EXPECT_EQ(UserData::GetInt("PausedCount"), std::numeric_limits<int>::max());
}

TEST_F(AdControllerTest, TheInterstitialShowsOverTheGameAndItsCallbackNeverRuns) {
    int called = 0;
    AdController::ShowAdXInterstitial([&] { ++called; });
    Frames(2);
    ASSERT_TRUE(TestAdNetwork::IsAdShown());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(engine::logging::Contains("Show Interstitial ad"));
    ASSERT_TRUE(TestAdNetwork::Close());
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(AdController::videoJustWatched()) << "an interstitial grants nothing";
}

TEST_F(AdControllerTest, BannerCallsShowAndHideTheBottomBanner) {
    AdController::ShowAdXBottomBanner();
    EXPECT_TRUE(TestAdNetwork::IsBannerShown());
    EXPECT_EQ(TestAdNetwork::BannerGravity(), 87);
    AdController::HideAdXBottomBanner();
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
    // The banner is shown again first, so that its absence below is the work of HideCompanyBanner
    // and not of the earlier hide.
    AdController::ShowAdXBottomBanner();
    AdController::HideCompanyBanner();
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
}

TEST_F(AdControllerTest, AWatchedVideoShowsTheBanner) {
    AdController::ShowMovieAd();
    Frames(2);
    ASSERT_TRUE(TestAdNetwork::Close());
    // The test never asks for a banner itself; the finished video has to bring it up.
    Frames(2);
    EXPECT_TRUE(TestAdNetwork::IsBannerShown());
    EXPECT_TRUE(engine::logging::Contains("播放视频广告成功"));
}
