#pragma once
// Guarded taps. A component derived from ClickEventBase receives one kind of pointer event and
// passes it through four guards before it runs its actions: a 0.3 s wait after the object
// becomes active, an optional 1 s lockout after each accepted tap (unless chain taps are
// allowed), a three-frame lockout after each accepted tap, and a global refusal while the
// screen fades.
#include <functional>
#include <map>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ClickEventBase : public engine::Component {
public:
    static constexpr float antiChainClickWait = 1.0f;
    static constexpr float firstClickWaitWait = 0.3f;

    std::map<int, std::function<void()>> action;
    bool enableChainClick = false;
    bool antiChainClick = false;
    bool antiHighSpeedClick = false;
    bool firstClickWait = false;
    engine::RoutineHandle antiChainClickCoroutine;
    engine::RoutineHandle antiHighSpeedClickCoroutine;
    engine::RoutineHandle firstClickWaitCoroutine;

    // The guarded dispatch; the event data is not used.
    void MainAction(engine::PointerEventData* eventData);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FirstClickWait();
    engine::Routine AntiChainClick();
    engine::Routine AntiHighSpeedClick();
};

class OnPointerClickEvent : public ClickEventBase, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override { MainAction(&e); }
};
class OnPointerPressEvent : public ClickEventBase, public engine::IPointerPressHandler {
public:
    void OnPointerPress(engine::PointerEventData& e) override { MainAction(&e); }
};
class OnPointerUpEvent : public ClickEventBase, public engine::IPointerReleaseHandler {
public:
    void OnPointerRelease(engine::PointerEventData& e) override { MainAction(&e); }
};
class OnPointerEnterEvent : public ClickEventBase, public engine::IPointerEnterHandler {
public:
    void OnPointerEnter(engine::PointerEventData& e) override { MainAction(&e); }
};
class OnPointerExitEvent : public ClickEventBase, public engine::IPointerExitHandler {
public:
    void OnPointerExit(engine::PointerEventData& e) override { MainAction(&e); }
};

class ClickEvent {
public:
    using Action = std::function<void()>;
    static void SetOnClickEvent(engine::GameObject* obj, Action action, bool enableChainClick, int uniqueId = 0);
    static void SetOnPressEvent(engine::GameObject* obj, Action action, bool enableChainClick, int uniqueId = 0);
    static void SetOnReleaseEvent(engine::GameObject* obj, Action action, bool enableChainClick, int uniqueId = 0);
    static void SetOnEnterEvent(engine::GameObject* obj, Action action, bool enableChainClick, int uniqueId = 0);
    static void SetOnExitEvent(engine::GameObject* obj, Action action, bool enableChainClick, int uniqueId = 0);
    // Placement-node forms: the node's object, id 0.
    static void SetOnClickEvent(engine::Transform* TF, Action action, bool enableChainClick);
    static void SetOnPressEvent(engine::Transform* TF, Action action, bool enableChainClick);
    static void SetOnReleaseEvent(engine::Transform* TF, Action action, bool enableChainClick);
    static void SetOnEnterEvent(engine::Transform* TF, Action action, bool enableChainClick);
    static void SetOnExitEvent(engine::Transform* TF, Action action, bool enableChainClick);

private:
    template <class E>
    static void Register(engine::GameObject* obj, Action action, bool enableChainClick, int uniqueId);
};

// A press-and-release scale effect with the tap sound, for buttons. Scales are in percent of the
// button as the scene lays it out (its own scale, a mirrored arrow's sign included): pressed it
// goes to scale - 10, released back to scale.
class ButtonAction : public engine::Component {
public:
    int actionType = 0;    // 0: the effect; anything else: none
    float scale = 100.0f;  // the resting scale, in percent

protected:
    void Awake() override;
};
