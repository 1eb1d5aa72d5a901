/*
 * Moves, scales, turns and fades objects over time. A maker passes a getter and a setter to Start,
 * which stops overlapping tweens, captures the start values and adds a shared state to one list.
 * StepAll then advances the list once per call, writes the eased values and drops finished states
 * at the end. Tween handles do not keep a state alive, so their calls do nothing once it is gone.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"

namespace engine {

// Which values of a target a tween writes; a new tween replaces running ones that overlap.
enum PropertyBits : unsigned {
    // kPos is the three axis bits together (1 + 2 + 4), so a whole move replaces a running X move,
    // while X and Y moves share no bit and run side by side.
    kPosX = 1, kPosY = 2, kPosZ = 4, kPos = 7, kScale = 8, kRotation = 16, kAlpha = 32, kFloat = 64,
};

struct TweenState {
    Ref<Object> owner;
    // Only compared, never dereferenced, so it can still be matched after the owner is gone.
    const Object* ownerKey = nullptr;
    unsigned properties = 0;
    std::function<void(float*)> get;       // reads the current values
    std::function<void(const float*)> set;
    std::function<void(float*, float*)> adjust;  // after capture: may rewrite from/to (rotation)
    // How many entries of the arrays below are in use: 3 for a position or scale, 1 otherwise.
    int count = 1;
    float from[3] = {0, 0, 0};
    float to[3] = {0, 0, 0};
    float end[3] = {0, 0, 0};  // written exactly on the last step
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool done = false;
    std::function<void()> onComplete;

    // Runs at creation and again when a delay ends. The end value is copied before adjust rewrites
    // the target: without a delay, a shortest turn from 10 to 350 degrees runs towards -10, then
    // finishes by writing 350.
    void Capture() {
        get(from);
        std::copy(to, to + 3, end);
        if (adjust) adjust(from, to);
    }
};

namespace {

std::vector<std::shared_ptr<TweenState>>& All() {
    static std::vector<std::shared_ptr<TweenState>> tweens;
    return tweens;
}

// Stops tweens where they are, with no end value and no callback. They are only marked here;
// StepAll removes them.
void Replace(const Object* owner, unsigned properties) {
    for (auto& t : All())
        if (!t->done && t->ownerKey == owner && (t->properties & properties)) t->done = true;
}

Tween Start(Object* owner, unsigned properties, int count, const float* to, float duration,
            std::function<void(float*)> get, std::function<void(const float*)> set,
            std::function<void(float*, float*)> adjust = nullptr) {
    // The empty handle returned here accepts further chained calls, which then have no effect.
    if (!owner || owner->IsDestroyed()) return Tween();
    // Must come before the new state joins the list, or the new tween would stop itself.
    Replace(owner, properties);
    auto s = std::make_shared<TweenState>();
    s->owner = Ref<Object>(owner);
    s->ownerKey = owner;
    s->properties = properties;
    s->count = count;
    std::copy(to, to + count, s->to);
    s->duration = duration;
    s->get = std::move(get);
    s->set = std::move(set);
    s->adjust = std::move(adjust);
    s->Capture();
    All().push_back(s);
    return Tween(s);
}

// Writes the exact end value, so neither rounding nor the last frame's length shows in the result.
void Finish(TweenState& s) {
    s.set(s.end);
    // Marked before the callback runs, so a callback that kills tweens of the same target does not
    // finish this one again.
    s.done = true;
    if (!s.onComplete) return;
    auto fn = std::move(s.onComplete);
    // Exceptions stop here, so one failing callback does not keep the other tweens from their
    // step.
    try {
        fn();
    } catch (const std::exception& e) {
        LogError(std::string("Tween completion failed: ") + e.what());
    } catch (...) {
        LogError("Tween completion failed");
    }
}

void StepOne(TweenState& s, float dt) {
    if (s.delay > 0) {
        s.delay -= dt;
        if (s.delay > 0) return;
        // Time beyond the delay counts towards the tween: with 0.1 s left and a step of 0.25 s, it
        // starts 0.15 s in.
        dt = -s.delay;
        s.delay = 0;
        // The target may have changed during the wait, so the start values are read again.
        s.Capture();
    }
    s.elapsed += dt;
    // A duration of 0 or less ends on the first step after any delay, which also keeps the
    // division below from dividing by zero.
    if (s.duration <= 0 || s.elapsed >= s.duration) {
        Finish(s);
        return;
    }
    float e = Evaluate(s.ease, s.elapsed / s.duration);
    float v[3];
    // From 10 to 20 at e = 0.25 gives 12.5. With OutBack e can pass 1, so values may overshoot the
    // target before settling.
    for (int i = 0; i < s.count; ++i) v[i] = s.from[i] + (s.to[i] - s.from[i]) * e;
    s.set(v);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutSine: return -(std::cos(3.14159265f * t) - 1) / 2;
        // Rises above 1 before coming back: t = 0.5 gives about 1.088.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * (t - 1) * (t - 1) * (t - 1) + c1 * (t - 1) * (t - 1);
        }
    }
    return t;
}

// ----- handle -----

Tween& Tween::SetEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Accepted only while no tween time has elapsed; negative delays count as 0.
    if (auto s = state_.lock(); s && s->elapsed == 0) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = state_.lock()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    // One callback is held, so a second call replaces the first.
    if (auto s = state_.lock()) s->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto s = state_.lock();
    if (!s || s->done) return;
    // The end value is written only while the owner exists, because the setter may use a raw
    // pointer to it. Without complete, the values stay as they are.
    if (complete && s->owner) Finish(*s);
    s->done = true;
}

bool Tween::IsActive() const {
    auto s = state_.lock();
    return s && !s->done && s->owner;
}

float Tween::elapsed() const {
    auto s = state_.lock();
    return s ? s->elapsed : 0;
}

// ----- makers -----

Tween Tweens::MoveLocal(Transform* target, Vec3 to, float duration) {
    if (!target) return Tween();
    const float v[3] = {to.x, to.y, to.z};
    // The game object is the owner, not the transform, so moves, scalings and turns are all found
    // under one key. The lambdas hold the raw transform pointer; StepAll and Kill check the owner
    // before writing through it.
    return Start(target->gameObject(), kPos, 3, v, duration,
                 [target](float* out) { out[0] = target->localPosition.x, out[1] = target->localPosition.y, out[2] = target->localPosition.z; },
                 [target](const float* in) { target->localPosition = {in[0], in[1], in[2]}; });
}

Tween Tweens::MoveLocalX(Transform* target, float x, float duration) {
    if (!target) return Tween();
    return Start(target->gameObject(), kPosX, 1, &x, duration, [target](float* out) { out[0] = target->localPosition.x; },
                 [target](const float* in) { target->localPosition.x = in[0]; });
}

Tween Tweens::MoveLocalY(Transform* target, float y, float duration) {
    if (!target) return Tween();
    return Start(target->gameObject(), kPosY, 1, &y, duration, [target](float* out) { out[0] = target->localPosition.y; },
                 [target](const float* in) { target->localPosition.y = in[0]; });
}

Tween Tweens::ScaleTo(Transform* target, Vec3 to, float duration) {
    if (!target) return Tween();
    const float v[3] = {to.x, to.y, to.z};
    return Start(target->gameObject(), kScale, 3, v, duration,
                 [target](float* out) { out[0] = target->localScale.x, out[1] = target->localScale.y, out[2] = target->localScale.z; },
                 [target](const float* in) { target->localScale = {in[0], in[1], in[2]}; });
}

Tween Tweens::RotateTo(Transform* target, float degrees, float duration, RotateMode mode) {
    if (!target) return Tween();
    std::function<void(float*, float*)> adjust;
    if (mode == RotateMode::Shortest)
        adjust = [](float* from, float* to) {
            // fmod keeps the sign, so delta lies between -360 and 360 and one correction brings it
            // into (-180, 180]. From 350 to 10: -340 becomes 20, and the turn runs to 370. A half
            // turn goes in the positive direction.
            float delta = std::fmod(to[0] - from[0], 360.0f);
            if (delta > 180) delta -= 360;
            if (delta <= -180) delta += 360;
            to[0] = from[0] + delta;
        };
    return Start(target->gameObject(), kRotation, 1, &degrees, duration, [target](float* out) { out[0] = target->localRotation; },
                 [target](const float* in) { target->localRotation = in[0]; }, std::move(adjust));
}

Tween Tweens::Fade(SpriteRenderer* target, float alpha, float duration) {
    if (!target) return Tween();
    // The owner is the component itself, so Kill needs the component here, not its game object.
    return Start(target, kAlpha, 1, &alpha, duration, [target](float* out) { out[0] = target->color.a; },
                 [target](const float* in) { target->color.a = in[0]; });
}

Tween Tweens::Fade(Graphic* target, float alpha, float duration) {
    if (!target) return Tween();
    return Start(target, kAlpha, 1, &alpha, duration, [target](float* out) { out[0] = target->color.a; },
                 [target](const float* in) { target->color.a = in[0]; });
}

Tween Tweens::Fade(CanvasGroup* target, float alpha, float duration) {
    if (!target) return Tween();
    return Start(target, kAlpha, 1, &alpha, duration, [target](float* out) { out[0] = target->alpha; },
                 [target](const float* in) { target->alpha = in[0]; });
}

Tween Tweens::Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    if (!get || !set) return Tween();
    // Float tweens share one bit, so a new one stops a running one of the same owner even if they
    // drive different values.
    return Start(owner, kFloat, 1, &to, duration, [get = std::move(get)](float* out) { out[0] = get(); },
                 [set = std::move(set)](const float* in) { set(in[0]); });
}

// ----- the list -----

int Tweens::Kill(Object* target, bool complete) {
    int n = 0;
    // Works on a copy because a completion callback may start a tween, and growing the list would
    // break the loop.
    auto all = All();
    for (auto& t : all)
        if (!t->done && t->ownerKey == target) {
            Tween(t).Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::Kill(Transform* target, bool complete) { return target ? Kill(target->gameObject(), complete) : 0; }

int Tweens::KillAll() {
    int n = activeCount();
    // Marked as well as cleared: a StepAll in progress holds its own copy of the list and skips
    // what is done. No callbacks run.
    for (auto& t : All()) t->done = true;
    All().clear();
    return n;
}

int Tweens::activeCount() {
    // Tweens whose owner is gone stay listed until the next step, so they are left out here.
    return int(std::count_if(All().begin(), All().end(), [](auto& t) { return !t->done && t->owner; }));
}

void Tweens::StepAll(float scaledDelta, float unscaledDelta) {
    auto running = All();  // completions may start new tweens: they run from the next frame
    for (auto& t : running) {
        // An earlier callback in this same pass may have stopped or replaced this tween.
        if (t->done) continue;
        if (!t->owner) {  // the target is gone: end without writing or calling back
            t->done = true;
            continue;
        }
        StepOne(*t, t->unscaled ? unscaledDelta : scaledDelta);
    }
    // Also clears out tweens marked by Replace and Kill since the last step.
    std::erase_if(All(), [](auto& t) { return t->done; });
}

}  // namespace engine
