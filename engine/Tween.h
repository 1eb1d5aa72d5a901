#pragma once
// Tweens: a value of an object moved to a target over a duration, advanced in the Animation
// phase (after animators) by the scaled frame time, or by the unscaled time when asked.
//
//   Tweens::MoveLocal(strip, {-1000, 0, 0}, 0.5f);                 // ease-out quad
//   Tweens::RotateTo(valve, -270, 0.5f, RotateMode::FullTurn).OnComplete([] { ... });
//   Tweens::Fade(renderer, 0.0f, 1.0f).SetEase(Ease::Linear);
//   Tweens::Float(source, [s] { return s->volume; }, [s](float v) { s->volume = v; }, 0, 0.5f);
//
// A tween starts from the value the property has when the tween is made and reaches its target
// exactly on its last step, then calls its completion callback. Starting a tween on the same
// property of the same target replaces the running one (which ends without its callback), so a
// new move starts from wherever the value is. A tween whose target has been destroyed ends
// silently: no value is written and no callback runs. A duration of 0 (or less) sets the value
// in the next Animation phase.
#include <functional>
#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class SpriteRenderer;
class Graphic;
class CanvasGroup;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack };
// Shortest: the short way round (at most 180 degrees). FullTurn: from the current angle by
// exactly target - current degrees, however many that is (0 to -270 turns through -90 and -180).
enum class RotateMode { Shortest, FullTurn };

float Evaluate(Ease ease, float t);

struct TweenState;

// A handle to a tween; every call is harmless once the tween has ended.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> fn);
    // Ends the tween now; with COMPLETE it first jumps to the end value and calls back.
    void Kill(bool complete = false);
    bool IsActive() const;
    float elapsed() const;

private:
    std::weak_ptr<TweenState> state_;
};

class Tweens {
public:
    static Tween MoveLocal(Transform* target, Vec3 to, float duration);
    static Tween MoveLocalX(Transform* target, float x, float duration);
    static Tween MoveLocalY(Transform* target, float y, float duration);
    static Tween ScaleTo(Transform* target, Vec3 to, float duration);
    static Tween RotateTo(Transform* target, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween Fade(SpriteRenderer* target, float alpha, float duration);
    static Tween Fade(Graphic* target, float alpha, float duration);
    static Tween Fade(CanvasGroup* target, float alpha, float duration);
    // Any float (an audio source's volume): GET reads it, SET writes it; OWNER's destruction
    // ends the tween.
    static Tween Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);

    // Ends every tween on TARGET (an object, a component or a transform's object).
    static int Kill(Object* target, bool complete = false);
    static int Kill(Transform* target, bool complete = false);
    static int KillAll();
    static int activeCount();

    // Engine side: advances every tween.
    static void StepAll(float scaledDelta, float unscaledDelta);
};

}  // namespace engine
