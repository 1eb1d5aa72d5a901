// The fade overlay's frame counts, the guarded scene change and the start-up sequence.
#include <gtest/gtest.h>

#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Gives each test a single overlay, made persistent as in the game so that a scene load does not
// destroy it. Any fade left from before is cancelled first.
class FadeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BlackOutController::ForceDisable();
        GameObject* overlay = Instantiate("Prefabs/BlackOut");
        ASSERT_NE(overlay, nullptr);
        SceneManager::DontDestroyOnLoad(overlay);
    }
};

}  // namespace

// alphas[f] is the value after f frames. Entry 0, read right after the call, is already 1/14, so
// full black comes at frame 13 and the callback one frame later, at 14.
TEST_F(FadeTest, ToBlackStepsAlphaOverFourteenFramesThenCallsBackOnce) {
    EXPECT_FALSE(BlackOutController::GO()->activeSelf()) << "hidden once created";
    int calls = 0;
    long calledOn = -1;
    const long start = Time::frameCount();
    std::vector<float> alphas;
    BlackOutController::ToBlack([&] {
        ++calls;
        calledOn = Time::frameCount() - start;
        EXPECT_FLOAT_EQ(BlackOutController::Alpha(), 1.0f);
    });
    alphas.push_back(BlackOutController::Alpha());
    // Two frames more than the fade needs, so a callback that ran twice would be counted.
    for (int f = 1; f <= 16; ++f) {
        Frames(1);
        alphas.push_back(BlackOutController::Alpha());
    }
    for (int f = 0; f <= 13; ++f) EXPECT_FLOAT_EQ(alphas[f], (f + 1) / 14.0f) << "frame " << f;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, 14);
    EXPECT_TRUE(BlackOutController::isBlackOuting()) << "held black until FromBlack";
    EXPECT_TRUE(BlackOutController::GO()->activeSelf());
}

// The hold covers entries 0 to 2. Entry 3 is 1 - 1/14 and entry 16 is 0, yet input stays shut
// until the overlay hides at 17.
TEST_F(FadeTest, FromBlackHoldsThreeFramesThenFadesAndHides) {
    BlackOutController::DirectBlack();
    BlackOutController::FromBlack();
    std::vector<float> alphas{BlackOutController::Alpha()};
    std::vector<bool> outing{BlackOutController::isBlackOuting()};
    for (int f = 1; f <= 17; ++f) {
        Frames(1);
        alphas.push_back(BlackOutController::Alpha());
        outing.push_back(BlackOutController::isBlackOuting());
    }
    for (int f = 0; f <= 2; ++f) EXPECT_FLOAT_EQ(alphas[f], 1.0f) << f;
    // The last values come close to 0, where the few rounding steps EXPECT_FLOAT_EQ allows are too
    // narrow, so a fixed tolerance is used.
    for (int f = 3; f <= 16; ++f) EXPECT_NEAR(alphas[f], 1.0f - (f - 2) / 14.0f, 1e-6) << f;
    EXPECT_TRUE(outing[16]);
    EXPECT_FALSE(outing[17]);
    EXPECT_FALSE(BlackOutController::GO()->activeSelf());
}

TEST_F(FadeTest, ForceDisableDuringFadeOutHidesAndTheCallbackNeverRuns) {
    bool called = false;
    BlackOutController::ToBlack([&] { called = true; });
    Frames(5);
    BlackOutController::ForceDisable();
    EXPECT_FALSE(BlackOutController::GO()->activeSelf());
    EXPECT_FALSE(BlackOutController::isBlackOuting());
    // Long enough for the remaining nine frames of the cancelled fade to have run their course.
    Frames(20);
    EXPECT_FALSE(called);
    BlackOutController::ForceDisable();  // on a hidden overlay: nothing changes
    EXPECT_FALSE(BlackOutController::GO()->activeSelf());
}

// Input is shut only by a fade that began with black; the 18 checks span the 17 frames FromBlack
// takes.
TEST_F(FadeTest, FromBlackWithoutToBlackKeepsInputOpen) {
    BlackOutController::FromBlack();
    for (int f = 0; f < 18; ++f) {
        EXPECT_FALSE(BlackOutController::isBlackOuting()) << f;
        Frames(1);
    }
    EXPECT_FALSE(BlackOutController::GO()->activeSelf());
}
