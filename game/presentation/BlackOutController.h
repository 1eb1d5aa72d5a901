#pragma once
// The full-screen black overlay that covers every scene change and every room or detail change.
// Fades are counted in frames: 14 frames out, a callback on the 15th, and on the way back three
// frames held black, then 14 frames in. isBlackOuting is true while the screen changes; taps are
// refused meanwhile. The overlay and its fades are kept in a part of the play state.
#include <functional>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

class BlackOutController;

struct BlackOutState : engine::Component {
    engine::Ref<engine::GameObject> GO;
    engine::Ref<engine::Image> SR;  // the overlay's picture; only its colour changes
    engine::Ref<BlackOutController> blackOutController;
    engine::RoutineHandle blackOutCoroutine;
    engine::RoutineHandle blackInCoroutine;
    bool isBlackOuting = false;
};

class BlackOutController : public engine::Component {
public:
    static constexpr float fadeFrameCount = 14.0f;
    // The overlay object (null before it is made), and whether a fade is under way.
    static engine::GameObject* GO();
    static bool isBlackOuting();

    // Fades out and calls FINISH_ACTION on the 15th frame. CANCEL_ACTION runs instead when the
    // fade stops before that (ForceDisable, the overlay switched off or destroyed).
    static void ToBlack(std::function<void()> finishAction, std::function<void()> cancelAction = {});
    static void FromBlack();
    static void DirectBlack();
    static void ForceDisable();

    // The overlay's current alpha (0 when there is no overlay).
    static float Alpha();

protected:
    void Awake() override;

private:
    static BlackOutState& S();
    static void SetAlpha(float alpha);
    static void ShowOverlay();
    engine::Routine FadeOut(std::function<void()> finishAction, std::function<void()> cancelAction);
    engine::Routine FadeIn();
};
