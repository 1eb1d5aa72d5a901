// Tweens: exact ends, easing, rotation modes, replacement, scaled time, destroyed targets.
#include "engine/Time.h"
#include "tests/engine_presentation/PresentationTest.h"

namespace prestest {
namespace {

using TweenTest = PresentationTest;

// Six tweens of different lengths run together, two of them on one transform and two given the
// same renderer, so this also shows that tweens of different properties do not replace each other.
TEST_F(TweenTest, EveryKindEndsExactlyOnItsTargetAndCallsBackOnce) {
    GameObject* o = MakeSprite("Thing", {3, 4, 5}, "Images/Fixture/Red");
    auto* sr = o->GetComponent<SpriteRenderer>();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* image = MakeImage("Image", canvas->transform(), {0, 0}, {10, 10})->GetComponent<Image>();
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    float volume = 1;
    int done = 0;
    auto count = [&] { ++done; };
    Tweens::MoveLocal(o->transform(), {-1000, 20.5f, 1}, 0.5f).OnComplete(count);
    Tweens::ScaleTo(o->transform(), {0.3f, 0.7f, 1}, 0.2f).OnComplete(count);
    Tweens::Fade(sr, 0.1f, 1.0f).OnComplete(count);
    Tweens::Fade(image, 0.0f, 0.3f).OnComplete(count);
    Tweens::Fade(group, 0.25f, 0.3f).OnComplete(count);
    // The tweened value is the local variable, read and written through the two lambdas; the
    // renderer's own alpha belongs to the separate fade above.
    Tweens::Float(sr, [&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.7f).OnComplete(count);

    // A frame is 1/60 second, so 59 frames stop just short of the one second fade, the longest
    // tween here. The two frames after that carry it past its end.
    Frames(59);
    EXPECT_LT(done, 6);
    EXPECT_GT(sr->color.a, 0.1f);
    Frames(2);
    EXPECT_EQ(done, 6);
    // The comparisons are exact on purpose: the last step has to store the target itself, because
    // an interpolated end could miss it by a rounding error.
    EXPECT_EQ(o->transform()->localPosition, (Vec3{-1000, 20.5f, 1}));
    EXPECT_EQ(o->transform()->localScale, (Vec3{0.3f, 0.7f, 1}));
    EXPECT_EQ(sr->color.a, 0.1f);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndLinearIsAvailable) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Tweens::MoveLocalX(a->transform(), 100, 1.0f);
    Tweens::MoveLocalX(b->transform(), 100, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // Out-quad gives 1 - (1 - t)², which at t = 0.5 is 0.75, hence 75 of 100. Linear gives 50 at
    // the same moment.
    EXPECT_NEAR(a->transform()->localPosition.x, 75, 0.5f);
    EXPECT_NEAR(b->transform()->localPosition.x, 50, 0.5f);
}

TEST_F(TweenTest, FullTurnGoesTheLongWayAndShortestTheShortWay) {
    GameObject* valve = GameObject::Create("Valve");
    GameObject* rod = GameObject::Create("Rod");
    std::vector<float> valveAngles, rodAngles;
    Tweens::RotateTo(valve->transform(), -270, 0.5f, RotateMode::FullTurn).SetEase(Ease::Linear);
    Tweens::RotateTo(rod->transform(), -270, 0.5f, RotateMode::Shortest).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        valveAngles.push_back(valve->transform()->localRotation);
        rodAngles.push_back(rod->transform()->localRotation);
    }
    // The shortest turn climbs towards +90, yet the angle stored at the end is the one asked for,
    // -270, not its equivalent.
    EXPECT_EQ(valveAngles.back(), -270.0f);
    EXPECT_EQ(rodAngles.back(), -270.0f);
    // Index 14 is the fifteenth of 30 frames, so half of the 0.5 seconds has passed.
    EXPECT_NEAR(valveAngles[14], -135, 1);  // halfway: through -90 and -180 on the way
    EXPECT_NEAR(rodAngles[14], 45, 1);      // halfway on the 90 degree turn to +90 (= -270)
    // Strictly falling angles show that the full turn never jumps by 360 on its way. The rod
    // cannot be checked like this, as it rises and then ends on -270.
    for (std::size_t i = 1; i < valveAngles.size(); ++i) EXPECT_LT(valveAngles[i], valveAngles[i - 1]);
}

TEST_F(TweenTest, ANewTweenOnTheSamePropertyStartsFromWhereTheValueIs) {
    GameObject* strip = GameObject::Create("Strip");
    bool firstDone = false;
    Tweens::MoveLocal(strip->transform(), {-1000, 0, 0}, 0.5f).OnComplete([&] { firstDone = true; });
    Frames(15);
    float midway = strip->transform()->localPosition.x;
    // With the default ease, half the time covers three quarters of the way, so x is near -750
    // here.
    ASSERT_LT(midway, -500);
    ASSERT_GT(midway, -1000);
    Tweens::MoveLocal(strip->transform(), {-2000, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    // One linear frame covers 1/30 of what is left: from -750 that is -750 - 1250 / 30, about
    // -791.7. A tween starting from 0 or -1000 would land elsewhere.
    EXPECT_NEAR(strip->transform()->localPosition.x, midway + (-2000 - midway) / 30, 0.5f);
    Frames(40);
    EXPECT_EQ(strip->transform()->localPosition.x, -2000);
    // More frames have passed than the first tween needed, so its callback was dropped when it was
    // replaced, not merely late.
    EXPECT_FALSE(firstDone);
    // An independent property keeps its own tween.
    Tweens::MoveLocalX(strip->transform(), 0, 0.5f);
    Tweens::MoveLocalY(strip->transform(), 50, 0.5f);
    // Half a second is 30 frames; the extra one leaves room for rounding in the summed time.
    Frames(31);
    EXPECT_EQ(strip->transform()->localPosition, (Vec3{0, 50, 0}));
}

TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroUnlessUnscaled) {
    GameObject* scaled = GameObject::Create("Scaled");
    GameObject* unscaled = GameObject::Create("Unscaled");
    Tweens::MoveLocalX(scaled->transform(), 100, 0.5f);
    Tweens::MoveLocalX(unscaled->transform(), 100, 0.5f).SetUnscaled();
    // The scale changes after both tweens were made, so it must be read as they run and not when
    // they start.
    Time::SetTimeScale(0);
    Frames(40);
    EXPECT_EQ(scaled->transform()->localPosition.x, 0);
    EXPECT_EQ(unscaled->transform()->localPosition.x, 100);
    Time::SetTimeScale(2);
    // At scale 2, 15 frames count as 0.5 seconds, the whole duration. The frozen tween therefore
    // resumed where it stood.
    Frames(15);
    EXPECT_EQ(scaled->transform()->localPosition.x, 100);
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenSilently) {
    GameObject* o = MakeSprite("Bowl", {0, 0, 0}, "Images/Fixture/Red");
    auto* sr = o->GetComponent<SpriteRenderer>();
    int calls = 0;
    Tweens::Fade(sr, 1, 1.0f).OnComplete([&] { ++calls; });
    Tweens::MoveLocal(o->transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    // The delay lasts 12 frames and the target is destroyed after 10, so this tween is still
    // waiting at that moment; the other two are already running.
    Tween delayed = Tweens::RotateTo(o->transform(), 90, 1.0f).SetDelay(0.2f).OnComplete([&] { ++calls; });
    Frames(10);
    Object::Destroy(o);
    // Long enough for every tween, the delayed one included, to have finished and called back had
    // it survived.
    Frames(100);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
    delayed.SetEase(Ease::Linear).Kill(true);  // a handle outliving its tween is harmless
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    GameObject* o = GameObject::Create("Box");
    bool done = false;
    Tween t = Tweens::MoveLocalX(o->transform(), 290, 0.5f).OnComplete([&] { done = true; });
    Frames(3);
    // Completion happens inside this call: the end value is written and the callback runs with no
    // further frame.
    t.Kill(true);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->transform()->localPosition.x, 290);
    Tweens::MoveLocalX(o->transform(), 0, 0.5f);
    // Killing by target returns how many tweens ended. Without the complete argument the value
    // stays where it is, so x is still 290 after 40 frames.
    EXPECT_EQ(Tweens::Kill(o->transform()), 1);
    Frames(40);
    EXPECT_EQ(o->transform()->localPosition.x, 290);
}

}  // namespace
}  // namespace prestest
