// Ads along the game's road, with the SDK started: which screens show the test banner, and when
// the game screen shows an interstitial (after the set number of returns from the background,
// after eight hint visits) and when not yet.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "game/core/AdController.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/core/UserData.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "platform/desktop/TestAdNetwork.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/ads/LSADSDK.h"
#include "sdk/ads/LarkspursAdMgr.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/AdsFixture.h"

using namespace engine;
using platform::TestAdNetwork;

namespace {

// Walks the real scenes with the ads started and checks what the test ad network shows after each
// step. The fixture makes the ad controller by hand, keeps it across scene loads and then starts
// the ad manager. Visits and returns from the background raise stored counters, and the game
// screen turns a full counter into an interstitial and sets it back to 0.
class AdsPerScreenTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        BlackOutController::ForceDisable();
        testsupport::ResetAds();
        Initializer::SetLanguage("English");
        // What start-up makes once per process.
        GameObject* ad = GameObject::Create("AdController");
        ad->AddComponent<AdController>();
        // Each visit replaces the scene, and the controller has to outlive it for the counts and
        // banner calls to go on working.
        SceneManager::DontDestroyOnLoad(ad);
        GameAdManager::Instance()->Init();
    }
    void TearDown() override {
        TestAdNetwork::Reset();
        SdkTest::TearDown();
    }
    static void Visit(const std::string& scene) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the scene's
        // name is printed to show which visit failed.
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene)) << scene;
        Frames(4);
    }
    static void ReturnFromBackground() {
        Engine::SetApplicationPause(true);
        Engine::SetApplicationFocus(false);
        Engine::SetApplicationFocus(true);
        Engine::SetApplicationPause(false);
        Frames(1);
    }
};

}  // namespace

TEST_F(AdsPerScreenTest, TheBannerShowsOnTheGameAndClearScreensOnly) {
    struct Step {
        const char* scene;
        bool banner;
    };
    // The order matters: each step starts from the banner state the step before it left. HintScene
    // is expected to show a banner because GameScene comes just before it.
    const Step road[] = {
        {"TitleScene", false}, {"MangaScene", false},         {"GameScene", true},
        {"HintScene", true},  // reached from the game screen, which keeps its banner
        {"GameScene", true},   {"MovieAdBeforeScene", false}, {"GameOverScene", false},
        {"GameScene", true},   {"MangaScene", false},         {"ClearScene", true},
        {"TitleScene", false},
    };
    for (const Step& step : road) {
        Visit(step.scene);
        EXPECT_EQ(TestAdNetwork::IsBannerShown(), step.banner) << step.scene;
    }
    EXPECT_EQ(TestAdNetwork::BannerGravity(), 87) << "at the bottom";
}

TEST_F(AdsPerScreenTest, AnInterstitialFollowsTheSetNumberOfReturnsFromTheBackground) {
    Visit("GameScene");
    // Runs one return fewer than the set number: with a set number of 3, i takes 1 and 2. The
    // return after the check is the one that fills the count.
    for (int i = 1; i < GameAdManager::InstCounter(); ++i) ReturnFromBackground();
    Frames(2);
    EXPECT_FALSE(TestAdNetwork::IsAdShown()) << "not before the set number";
    ReturnFromBackground();
    Frames(2);
    EXPECT_TRUE(TestAdNetwork::IsAdShown());
    // Showing the ad starts the count again from 0, so the next interstitial needs the full number
    // of returns.
    EXPECT_EQ(UserData::GetInt("PausedCount"), 0);
    ASSERT_TRUE(TestAdNetwork::Close());
    Frames(2);
    EXPECT_FALSE(AdController::videoJustWatched()) << "an interstitial grants nothing";
}

TEST_F(AdsPerScreenTest, AnInterstitialFollowsTheEighthHintVisit) {
    for (int visit = 1; visit <= 8; ++visit) {
        Visit("GameScene");
        // The check comes before this pass's hint visit, so pass 1 checks after 0 hint visits and
        // pass 8 after 7, still without an ad.
        EXPECT_FALSE(TestAdNetwork::IsAdShown()) << "game screen after " << visit - 1 << " hint visits";
        Visit("HintScene");
    }
    // The ninth visit to the game screen is the first one with eight hint visits behind it.
    Visit("GameScene");
    EXPECT_TRUE(TestAdNetwork::IsAdShown());
    EXPECT_EQ(UserData::GetInt("showHintCount"), 0);
}
