#pragma once
// The full-screen black overlay that covers every scene change and every room or detail change.
// Fades are counted in frames: 14 frames out, a callback on the 15th, and on the way back three
// frames held black, then 14 frames in. isBlackOuting is true while the screen changes; taps are
// refused meanwhile.
#include <functional>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

class BlackOutController : public engine::Component {
public:
    static inline engine::Ref<engine::GameObject> GO;
    static inline engine::Ref<engine::Image> SR;  // the overlay's picture; only its colour changes
    static inline engine::Ref<BlackOutController> blackOutController;
    static inline engine::RoutineHandle blackOutCoroutine;
    static inline engine::RoutineHandle blackInCoroutine;
    static constexpr float fadeFrameCount = 14.0f;
    static inline bool isBlackOuting = false;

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
    static void SetAlpha(float alpha);
    static void ShowOverlay();
    engine::Routine FadeOut(std::function<void()> finishAction, std::function<void()> cancelAction);
    engine::Routine FadeIn();
};
