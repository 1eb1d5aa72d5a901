/*
 * Turns pointer events into guarded callbacks and builds a button's press effect on them.
 * ClickEvent's setters put one handler component per event kind on an object and store the action
 * there under an id; when the event arrives, MainAction checks the guards and runs the stored
 * actions. The lockout flags belong to each component, so a click handler's lockout does not hold
 * back the release handler on the same object.
 */
#include "game/presentation/ClickEvent.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"

using namespace engine;

void ClickEventBase::OnEnable() {
    firstClickWait = true;
    firstClickWaitCoroutine = StartCoroutine(FirstClickWait());
}

void ClickEventBase::OnDisable() {
    // A stopped routine never reaches the line that clears its flag, so the flags are cleared here
    // by hand; otherwise the object could come back refusing taps.
    firstClickWaitCoroutine.Stop();
    antiChainClickCoroutine.Stop();
    antiHighSpeedClickCoroutine.Stop();
    antiChainClick = antiHighSpeedClick = firstClickWait = false;
}

Routine ClickEventBase::FirstClickWait() {
    co_await Seconds(firstClickWaitWait);
    firstClickWait = false;
}

Routine ClickEventBase::AntiChainClick() {
    antiChainClick = true;
    co_await Seconds(antiChainClickWait);
    antiChainClick = false;
}

// This matters when chain taps are allowed; otherwise the one-second lockout normally outlasts it,
// three frames being about 50 ms at 60 frames a second.
Routine ClickEventBase::AntiHighSpeedClick() {
    antiHighSpeedClick = true;
    for (int i = 0; i < 3; ++i) co_await NextFrame();
    antiHighSpeedClick = false;
}

void ClickEventBase::MainAction(PointerEventData*) {
    if (firstClickWait) return LogWarning("初期タップウェイト");
    if (antiChainClick) return LogWarning("連続タップ防止");
    if (antiHighSpeedClick) return LogWarning("高速タップ防止");
    if (BlackOutController::isBlackOuting()) return LogWarning("ブラックアウト中のタップ防止");
    if (!enableChainClick) antiChainClickCoroutine = StartCoroutine(AntiChainClick());
    antiHighSpeedClickCoroutine = StartCoroutine(AntiHighSpeedClick());
    // Runs from a copy, because an action may register or replace actions on this same component
    // while the loop is going. Actions run in ascending id order.
    auto copy = action;
    for (auto& [id, fn] : copy)
        if (fn) fn();
}

template <class E>
void ClickEvent::Register(GameObject* obj, Action act, bool enableChainClick, int uniqueId) {
    if (!obj) {
        LogError("ClickEvent: no object to register a tap on");
        return;
    }
    if (!obj->GetComponent<BoxCollider>()) obj->AddComponent<BoxCollider>();
    E* e = obj->GetComponent<E>();
    if (!e) e = obj->AddComponent<E>();
    // The same id replaces the earlier action, while another id adds one beside it.
    // enableChainClick is shared by all ids, so the last registration decides it.
    e->action[uniqueId] = std::move(act);
    e->enableChainClick = enableChainClick;
}

void ClickEvent::SetOnClickEvent(GameObject* o, Action a, bool c, int id) { Register<OnPointerClickEvent>(o, std::move(a), c, id); }
void ClickEvent::SetOnPressEvent(GameObject* o, Action a, bool c, int id) { Register<OnPointerPressEvent>(o, std::move(a), c, id); }
void ClickEvent::SetOnReleaseEvent(GameObject* o, Action a, bool c, int id) { Register<OnPointerUpEvent>(o, std::move(a), c, id); }
void ClickEvent::SetOnEnterEvent(GameObject* o, Action a, bool c, int id) { Register<OnPointerEnterEvent>(o, std::move(a), c, id); }
void ClickEvent::SetOnExitEvent(GameObject* o, Action a, bool c, int id) { Register<OnPointerExitEvent>(o, std::move(a), c, id); }

namespace {
// A null node becomes a null object, which Register reports and ignores.
GameObject* ObjectOf(Transform* t) { return t ? t->gameObject() : nullptr; }
}  // namespace

void ClickEvent::SetOnClickEvent(Transform* t, Action a, bool c) { SetOnClickEvent(ObjectOf(t), std::move(a), c, 0); }
void ClickEvent::SetOnPressEvent(Transform* t, Action a, bool c) { SetOnPressEvent(ObjectOf(t), std::move(a), c, 0); }
void ClickEvent::SetOnReleaseEvent(Transform* t, Action a, bool c) { SetOnReleaseEvent(ObjectOf(t), std::move(a), c, 0); }
void ClickEvent::SetOnEnterEvent(Transform* t, Action a, bool c) { SetOnEnterEvent(ObjectOf(t), std::move(a), c, 0); }
void ClickEvent::SetOnExitEvent(Transform* t, Action a, bool c) { SetOnExitEvent(ObjectOf(t), std::move(a), c, 0); }

void ButtonAction::Awake() {
    // Read once, here: changing actionType later neither adds nor removes the effect.
    if (actionType != 0) return;
    GameObject* self = gameObject();
    Ref<GameObject> ref(self);
    const Vec3 laidOut = self->transform()->localScale;
    auto at = [laidOut](float percent) { return Vec3{laidOut.x * percent / 100, laidOut.y * percent / 100, laidOut.z}; };
    // Both targets are fixed from the laid-out scale, so repeated presses do not add up. With
    // scale 100 and a mirrored x of -1, pressed is -0.9 and rest is -1.
    const Vec3 rest = at(scale), pressed = at(scale - 10);
    // Uses id 0, so a later press action registered with id 0 on this button replaces the effect.
    ClickEvent::SetOnPressEvent(
        self,
        [ref, pressed] {
            Sound::PlaySE("pyoko", 1);
            if (ref) Tweens::ScaleTo(ref->transform(), pressed, 0.2f);
        },
        false, 0);
    ClickEvent::SetOnReleaseEvent(
        self,
        [ref, rest] {
            if (ref) Tweens::ScaleTo(ref->transform(), rest, 0.2f);
        },
        false, 0);
}

NR_REGISTER_COMPONENT(OnPointerClickEvent) {}
NR_REGISTER_COMPONENT(OnPointerPressEvent) {}
NR_REGISTER_COMPONENT(OnPointerUpEvent) {}
NR_REGISTER_COMPONENT(OnPointerEnterEvent) {}
NR_REGISTER_COMPONENT(OnPointerExitEvent) {}
NR_REGISTER_COMPONENT(ButtonAction) {
    type.Field("actionType", &ButtonAction::actionType).Field("scale", &ButtonAction::scale);
}
