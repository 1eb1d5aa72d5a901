#pragma once
// Pointer input. The window (mouse, touch) and automation scripts inject pointer actions in
// screen pixels (origin at the game screen's lower-left; a point in a strip of the window kept
// from the game lies outside it, where only canvases that cover the window are hit); the engine
// delivers them in the Input phase of the next frame, in the order injected.
//
// Hit testing: UI first (canvases from the highest sortingOrder down, within a canvas the later
// sibling first), then the world (higher sortingOrder of the object's SpriteRenderer first, then
// smaller z, then later in the hierarchy). UI graphics are hit through their rectangle when
// raycastTarget is set; BoxColliders through their box. Inactive objects, disabled components and
// objects under a CanvasGroup with blocksRaycasts false are never hit. The first hit is the
// topmost object; it alone decides.
//
// Delivery: each kind of event goes to the nearest object at or above the hit object that has an
// enabled component handling that kind, and to every such component of that object:
//   press    where the pointer went down;
//   release  to the object that got the press (a release belongs to its press);
//   click    when the release happens over the same click handler that the press found;
//   enter / exit  when the topmost object under the pointer changes (a move between an icon and
//            its button does not exit the button).
// A touch pointer (automation taps) leaves the screen after its release, which sends exit.
//
// Keys: each key is bound to the buttons it stands for, by object name or path. A key, delivered
// in the Input phase in the order injected among the pointer actions, taps the topmost of its
// buttons that can be hit on screen and is not covered there, at its centre, through the same
// pointer path (press, release, click, leave) as a touch: whatever refuses that tap refuses the
// key. A key with no such button, or pressed while the pointer is held down, does nothing.
// Whether a key is held down (from its press to its release) can be asked too, for keys that act
// while held rather than tap a button.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Camera;
class Canvas;

struct PointerEventData {
    Vec2 position;        // screen pixels
    Vec2 pressPosition;   // where the current press began
    Ref<GameObject> hit;            // topmost object under the pointer
    Ref<GameObject> pointerPress;   // object that received the press (or the click handler)
    Ref<GameObject> pointerEnter;   // object the pointer is over
    long clickFrame = 0;
};

struct IPointerPressHandler {
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerPress(PointerEventData& event) = 0;
};
struct IPointerReleaseHandler {
    virtual ~IPointerReleaseHandler() = default;
    virtual void OnPointerRelease(PointerEventData& event) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

// A hit box in its object's frame. Added with a zero size, it takes the bounds of the object's
// sprite (SpriteRenderer or Image) or, under a canvas, the object's rectangle, as soon as there
// is one.
//
// Data: {"type": "BoxCollider", "size": [120, 80], "offset": [0, 0]}
class BoxCollider : public Component {
public:
    Vec2 size{0, 0};
    Vec2 offset{0, 0};

    // The box in the object's frame.
    Rect box() const;
    // Takes the size from the sprite or rectangle now; false when there is none.
    bool FitToGraphic();

protected:
    void Awake() override;
};

// One hit-testable thing under a screen point, topmost first.
struct RaycastHit {
    GameObject* object = nullptr;
    Component* source = nullptr;  // the Graphic or BoxCollider hit
    bool ui = false;
};

enum class Key { Escape, Left, Right, Enter, Space, H };

class Input {
public:
    // Injected actions, delivered in the next Input phase.
    static void InjectPress(Vec2 screen);
    static void InjectMove(Vec2 screen);
    static void InjectRelease(Vec2 screen);
    // The pointer leaves the screen (end of a touch): exit is sent.
    static void InjectLeave();
    // A touch: press, release and leave at SCREEN.
    static void InjectTap(Vec2 screen);

    // A key press, delivered in the next Input phase.
    static void InjectKey(Key key);
    // The key's release, delivered in the next Input phase.
    static void InjectKeyUp(Key key);
    // Whether KEY has been pressed and not released yet (as of the last Input phase).
    static bool isKeyHeld(Key key);
    // The buttons KEY taps, by object name or "Parent/Child" path; replaces its earlier binding.
    // Bindings stay over Reset.
    static void BindKey(Key key, std::vector<std::string> buttons);
    // "Escape", "Left", "Right", "Enter", "Space", "H".
    static std::optional<Key> KeyNamed(const std::string& name);

    // Everything hit-testable under SCREEN, topmost first.
    static std::vector<RaycastHit> RaycastAll(Vec2 screen);
    static GameObject* Raycast(Vec2 screen);

    // Design coordinates (640 x 1136, origin at the top-left of the design, y down) <-> screen
    // pixels, through the main camera's viewport (the whole screen when there is no camera).
    static Vec2 DesignToScreen(Vec2 design);
    static Vec2 ScreenToDesign(Vec2 screen);

    // The screen centre of OBJECT's hit area (its first raycast-target Graphic or BoxCollider),
    // and whether an object named NAME can be hit somewhere on screen: the topmost such active
    // object whose centre lies on the screen (inside its camera's viewport or canvas area). NAME
    // may be a path, "Hint_1/ListName", to tell same-named objects apart by their parents.
    static bool HitCentre(GameObject* object, Vec2& screen);
    static GameObject* FindHittable(const std::string& name, Vec2* centre = nullptr);
    // Every object that can be hit on screen now, each once with the screen centre of its first
    // hit area, topmost first.
    struct Target {
        GameObject* object;
        Vec2 centre;
    };
    static std::vector<Target> Targets();

    static bool isPressed();
    static Vec2 pointerPosition();
    // While the pointer is held down: the topmost object under it where the press began (null
    // over nothing) and the unscaled seconds since the press was delivered; null and 0 otherwise.
    static GameObject* pressedObject();
    static double pressedSeconds();

    // Forgets the pointer state and pending actions (tests, scene resets).
    static void Reset();
    // Engine side: delivers the pending actions (the frame's Input phase).
    static void ProcessPending();
};

}  // namespace engine
