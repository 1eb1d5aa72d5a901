/*
 * Turns queued pointer and key actions into calls on the components of the objects under the
 * pointer, and answers questions about what can be hit. The Inject functions only append to a
 * queue; ProcessPending drains it, and each pointer action hit-tests the collected frame, updates
 * the shared PointerState and sends events through FindHandler and Send. A bound key ends up in
 * the same Press and Release functions as a touch. Every hit query goes through ForEachHit, so
 * they agree on what counts as topmost.
 */
#include "engine/Input.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/FrameList.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UI.h"

namespace engine {
namespace {

enum class ActionKind { Press, Move, Release, Leave, Key, KeyUp };
// Leave, Key and KeyUp ignore the position; only Key and KeyUp read the key.
struct Action {
    ActionKind kind;
    Vec2 position;
    Key key = Key::Escape;
};

// Lives across frames, because a press and its release may arrive in different calls of
// ProcessPending.
struct PointerState {
    std::vector<Action> pending;
    Vec2 position;
    Vec2 pressPosition;
    bool pressed = false;
    double pressTime = 0;
    std::vector<Key> held;
    Ref<GameObject> hover;
    // The object hit by the last press. Release leaves it set, so the release and click events
    // still carry it.
    Ref<GameObject> pressHit;
    // The release and click handlers found at press time, which may be ancestors of pressHit.
    // Release compares or calls them, then resets them.
    Ref<GameObject> releaseTarget;
    Ref<GameObject> clickTarget;
};

PointerState& P() {
    static PointerState state;
    return state;
}

// Null for an object without a parent, which ends the upward loops below.
GameObject* ParentObject(const GameObject* o) {
    Transform* p = o->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// A null object gives false, so a raycast that hit nothing can be passed straight in.
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* o) {
    for (; o; o = ParentObject(o))
        if (o == ancestor) return true;
    return false;
}

// The cast goes from the component to an interface it may implement beside Component, so handlers
// need no registration.
template <class I>
bool Handles(const GameObject* o) {
    for (auto& c : o->components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The nearest object at or above FROM with an enabled component handling I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    // An object whose only handler is disabled is passed over, and the search goes on to its
    // parent.
    for (GameObject* o = from; o; o = ParentObject(o))
        if (o->activeInHierarchy() && Handles<I>(o)) return o;
    return nullptr;
}

PointerEventData EventData() {
    auto& p = P();
    PointerEventData e;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.hit = p.hover;
    e.pointerPress = p.pressHit;
    e.pointerEnter = p.hover;
    e.clickFrame = Time::frameCount();
    return e;
}

// Calls every enabled component of the target that implements I. An exception is logged and stops
// neither the other components nor the actions still to be delivered.
template <class I, class Fn>
void Send(GameObject* target, const char* kind, Fn&& call) {
    if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return;
    auto components = target->components();  // handlers may add or remove components
    // One event object is shared by all the handlers of this call, so a change one makes is seen
    // by the next.
    PointerEventData e = EventData();
    for (auto& c : components) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<I*>(c.get());
        if (!handler) continue;
        try {
            call(*handler, e);
        } catch (const std::exception& ex) {
            LogError(std::string("Pointer ") + kind + " handler on " + target->Path() + " failed: " + ex.what());
        } catch (...) {
            LogError(std::string("Pointer ") + kind + " handler on " + target->Path() + " failed");
        }
    }
}

void UpdateHover(GameObject* now) {
    auto& p = P();
    GameObject* old = p.hover.get();
    if (old == now) return;
    // Stored before the handlers run, so the exit event too reports the new object as its hit.
    p.hover = Ref<GameObject>(now);
    GameObject* exitTarget = old ? FindHandler<IPointerExitHandler>(old) : nullptr;
    GameObject* enterTarget = now ? FindHandler<IPointerEnterHandler>(now) : nullptr;
    // No exit while the new object is still inside the handler: moving from a button's icon to the
    // button finds the button as exit target, and it contains both. The enter test below mirrors
    // this with the old object.
    if (exitTarget && !(now && IsAncestorOrSelf(exitTarget, now)))
        Send<IPointerExitHandler>(exitTarget, "exit", [](auto& h, auto& e) { h.OnPointerExit(e); });
    if (enterTarget && !(old && IsAncestorOrSelf(enterTarget, old)))
        Send<IPointerEnterHandler>(enterTarget, "enter", [](auto& h, auto& e) { h.OnPointerEnter(e); });
}

void Move(Vec2 position) {
    P().position = position;
    UpdateHover(Input::Raycast(position));
}

void Press(Vec2 position) {
    auto& p = P();
    // A touch may press without any move before it, so the hover is brought up to date first; the
    // hit is then read from it.
    Move(position);
    GameObject* hit = p.hover.get();
    p.pressed = true;
    p.pressTime = Time::unscaledTime();
    p.pressPosition = position;
    p.pressHit = Ref<GameObject>(hit);
    // Looked up now rather than at release, so that the release reaches this object even when the
    // pointer has since moved elsewhere.
    p.releaseTarget = Ref<GameObject>(hit ? FindHandler<IPointerReleaseHandler>(hit) : nullptr);
    p.clickTarget = Ref<GameObject>(hit ? FindHandler<IPointerClickHandler>(hit) : nullptr);
    if (hit)
        Send<IPointerPressHandler>(FindHandler<IPointerPressHandler>(hit), "press",
                                   [](auto& h, auto& e) { h.OnPointerPress(e); });
}

void Release(Vec2 position) {
    auto& p = P();
    Move(position);
    // A release without a press still moves the pointer, but sends no release or click.
    if (!p.pressed) return;
    p.pressed = false;
    // The click is decided by what lies under the pointer when it is released, before the
    // release handlers change anything.
    GameObject* hit = p.hover.get();
    GameObject* clickNow = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
    Send<IPointerReleaseHandler>(p.releaseTarget.get(), "release", [](auto& h, auto& e) { h.OnPointerRelease(e); });
    // Pressing button A and releasing over button B gives A its release and nobody a click. Send
    // checks the target again, so a release handler that deactivates the button also stops the
    // click.
    if (clickNow && p.clickTarget.get() == clickNow)
        Send<IPointerClickHandler>(clickNow, "click", [](auto& h, auto& e) { h.OnPointerClick(e); });
    p.releaseTarget.reset();
    p.clickTarget.reset();
}

// Declared ahead because ProcessPending calls it, while its definition needs the bindings further
// down.
void KeyPress(Key key);

}  // namespace

void Input::ProcessPending() {
    auto& p = P();
    // The queue is emptied before delivery, so actions injected by a handler wait for the next
    // call instead of growing the list being walked.
    auto actions = std::move(p.pending);
    p.pending.clear();
    for (const Action& a : actions) {
        switch (a.kind) {
            case ActionKind::Press: Press(a.position); break;
            case ActionKind::Move: Move(a.position); break;
            case ActionKind::Release: Release(a.position); break;
            case ActionKind::Leave: UpdateHover(nullptr); break;
            case ActionKind::Key:
                // A repeated key press adds no second entry, but still taps its button. The key
                // counts as held even when the tap is refused.
                if (!Input::isKeyHeld(a.key)) p.held.push_back(a.key);
                KeyPress(a.key);
                break;
            case ActionKind::KeyUp: std::erase(p.held, a.key); break;
        }
    }
}

namespace {

using frame::HitItem;
using frame::Matrix;

// Visits every hit item, topmost first, with its object-frame -> screen matrix and clip.
template <class Fn>
void ForEachHit(const frame::Frame& f, Fn&& fn) {
    // Both lists are stored bottom to top, hence the reverse walk. A callback returning false ends
    // the whole visit, cameras included.
    for (auto layer = f.layers.rbegin(); layer != f.layers.rend(); ++layer)
        for (auto it = layer->hits.rbegin(); it != layer->hits.rend(); ++it)
            if (!fn(*it, layer->toScreen * it->toLayer, layer->clip)) return;
    // World hits are visited once per camera, so one item can be reported several times, with
    // different matrices.
    for (auto cam = f.cameras.rbegin(); cam != f.cameras.rend(); ++cam) {
        Matrix toScreen = frame::WorldToScreen(**cam);
        Rect clip = (*cam)->pixelRect();
        for (auto it = f.worldHits.rbegin(); it != f.worldHits.rend(); ++it)
            if (!fn(*it, toScreen * it->toLayer, clip)) return;
    }
}

// Takes the screen point back into the object's frame, so rotated and scaled boxes are tested
// exactly. A box flattened by a zero scale has no inverse and is never hit.
bool Contains(const Matrix& m, Rect box, Vec2 screen) {
    float det = m.a * m.d - m.b * m.c;
    if (det == 0) return false;
    return box.Contains(m.Inverse().Apply(screen));
}

bool OnScreen(Vec2 p, Rect clip) {
    return clip.Contains(p) && Screen::windowRect().Contains(p);
}

Vec2 Centre(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

}  // namespace

// The offset is the box's centre: size 120 x 80 with offset (10, 0) gives a box from (-50, -40) to
// (70, 40).
Rect BoxCollider::box() const { return {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y}; }

// The first source that applies decides: the sprite renderer's sprite, then the rectangle under a
// canvas, then the image's sprite. If its bounds are empty, no other is tried and size and offset
// stay as they were.
bool BoxCollider::FitToGraphic() {
    Rect bounds;
    bool found = false;
    if (auto* sr = GetComponent<SpriteRenderer>(); sr && sr->sprite) {
        bounds = sr->sprite->bounds();
        found = true;
    } else if (ui::RootCanvasOf(gameObject())) {
        bounds = ui::LocalRect(transform());
        found = true;
    } else if (auto* img = GetComponent<Image>(); img && img->sprite) {
        bounds = img->sprite->bounds();
        found = true;
    }
    if (!found || bounds.w <= 0 || bounds.h <= 0) return false;
    size = {bounds.w, bounds.h};
    offset = Centre(bounds);
    return true;
}

void BoxCollider::Awake() {
    // One side of zero or less is enough to fit, and a successful fit replaces the offset as well.
    if (size.x <= 0 || size.y <= 0) FitToGraphic();
}

void Input::InjectPress(Vec2 screen) { P().pending.push_back({ActionKind::Press, screen}); }
void Input::InjectMove(Vec2 screen) { P().pending.push_back({ActionKind::Move, screen}); }
void Input::InjectRelease(Vec2 screen) { P().pending.push_back({ActionKind::Release, screen}); }
void Input::InjectLeave() { P().pending.push_back({ActionKind::Leave, {}}); }
void Input::InjectTap(Vec2 screen) {
    InjectPress(screen);
    InjectRelease(screen);
    InjectLeave();
}

std::vector<RaycastHit> Input::RaycastAll(Vec2 screen) {
    std::vector<RaycastHit> out;
    frame::Frame f = frame::Collect();
    std::size_t uiCount = 0;
    for (auto& layer : f.layers) uiCount += layer.hits.size();
    std::size_t seen = 0;
    ForEachHit(f, [&](const HitItem& item, const Matrix& m, Rect clip) {
        // Relies on ForEachHit visiting all layers before the world: with layers of 3 and 2 hits,
        // visits 0 to 4 are UI and the rest world. The count must rise for misses too.
        bool ui = seen++ < uiCount;
        if (OnScreen(screen, clip) && Contains(m, item.box, screen)) out.push_back({item.object, item.source, ui});
        return true;
    });
    return out;
}

GameObject* Input::Raycast(Vec2 screen) {
    GameObject* found = nullptr;
    frame::Frame f = frame::Collect();
    ForEachHit(f, [&](const HitItem& item, const Matrix& m, Rect clip) {
        if (OnScreen(screen, clip) && Contains(m, item.box, screen)) found = item.object;
        return found == nullptr;
    });
    return found;
}

namespace {
// The design frame: 640 x 1136 world units centred on the main camera.
constexpr float kDesignW = 640, kDesignH = 1136;
}  // namespace

// Design y runs down and world y up, hence the flip. With the camera at (0, 0), design (0, 0) is
// world (-320, 568) and design (320, 568) is the camera's centre.
Vec2 Input::DesignToScreen(Vec2 design) {
    if (Camera* cam = Camera::main()) {
        Vec3 c = cam->transform()->position();
        return cam->WorldToScreenPoint({c.x + design.x - kDesignW / 2, c.y + kDesignH / 2 - design.y});
    }
    // Without a camera the design is stretched over the screen: on 1280 x 2272, design (320, 284)
    // gives (640, 1704).
    return {design.x / kDesignW * float(Screen::width()), (1 - design.y / kDesignH) * float(Screen::height())};
}

Vec2 Input::ScreenToDesign(Vec2 screen) {
    if (Camera* cam = Camera::main()) {
        Vec3 c = cam->transform()->position();
        Vec2 w = cam->ScreenToWorldPoint(screen);
        return {w.x - c.x + kDesignW / 2, c.y + kDesignH / 2 - w.y};
    }
    return {screen.x / float(Screen::width()) * kDesignW, (1 - screen.y / float(Screen::height())) * kDesignH};
}

bool Input::HitCentre(GameObject* object, Vec2& screen) {
    bool found = false;
    frame::Frame f = frame::Collect();
    ForEachHit(f, [&](const HitItem& item, const Matrix& m, Rect clip) {
        if (item.object != object) return true;
        Vec2 c = m.Apply(Centre(item.box));
        // An area whose centre is off screen is skipped, and the object's next area or camera is
        // tried. The output is written only on success, and whether something covers the centre is
        // not checked.
        if (!OnScreen(c, clip)) return true;
        screen = c;
        found = true;
        return false;
    });
    return found;
}

namespace {
// NAME is an object name, or a path "Parent/Child" whose last part names the object and whose
// earlier parts name its parents, nearest last.
bool NamedBy(GameObject* object, std::string_view name) {
    for (;;) {
        const auto slash = name.rfind('/');
        std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
        // Matches from the object upward: for "Parent/Child", Child is compared first, then Parent
        // with the object above. Running out of parents fails, but the path need not start at the
        // root.
        if (!object || object->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        name = name.substr(0, slash);
        Transform* parent = object->transform()->parent();
        object = parent ? parent->gameObject() : nullptr;
    }
}
}  // namespace

GameObject* Input::FindHittable(const std::string& name, Vec2* centre) {
    GameObject* found = nullptr;
    frame::Frame f = frame::Collect();
    ForEachHit(f, [&](const HitItem& item, const Matrix& m, Rect clip) {
        if (!NamedBy(item.object, name)) return true;
        Vec2 c = m.Apply(Centre(item.box));
        if (!OnScreen(c, clip)) return true;
        found = item.object;
        if (centre) *centre = c;
        return false;
    });
    return found;
}

std::vector<Input::Target> Input::Targets() {
    std::vector<Target> out;
    frame::Frame f = frame::Collect();
    ForEachHit(f, [&](const HitItem& item, const Matrix& m, Rect clip) {
        Vec2 c = m.Apply(Centre(item.box));
        if (!OnScreen(c, clip)) return true;
        // Tested after the screen check, so an object whose first area is off screen can still be
        // listed by a later one.
        for (auto& t : out)
            if (t.object == item.object) return true;
        out.push_back({item.object, c});
        return true;
    });
    return out;
}

namespace {

// Kept apart from PointerState, which Reset replaces as a whole.
std::map<Key, std::vector<std::string>>& Bindings() {
    static std::map<Key, std::vector<std::string>> bindings;
    return bindings;
}

// Taps the topmost bound button that a tap at its centre would reach.
void KeyPress(Key key) {
    if (P().pressed) return;  // the key would end the player's press halfway
    auto bound = Bindings().find(key);
    if (bound == Bindings().end()) return;
    // Targets come topmost first, so stacking decides between several bound buttons, not their
    // order in the binding.
    for (const Input::Target& t : Input::Targets()) {
        bool named = std::any_of(bound->second.begin(), bound->second.end(),
                                 [&](const std::string& name) { return NamedBy(t.object, name); });
        if (!named) continue;
        // The raycast may find a child such as the button's icon, which still counts as the
        // button.
        if (!IsAncestorOrSelf(t.object, Input::Raycast(t.centre))) continue;  // covered where it would be tapped
        // Called directly instead of queued, so the tap is complete before the next pending action
        // is delivered.
        Press(t.centre);
        Release(t.centre);
        UpdateHover(nullptr);
        return;
    }
}

}  // namespace

void Input::InjectKey(Key key) { P().pending.push_back({ActionKind::Key, {}, key}); }

void Input::InjectKeyUp(Key key) { P().pending.push_back({ActionKind::KeyUp, {}, key}); }

bool Input::isKeyHeld(Key key) { return std::find(P().held.begin(), P().held.end(), key) != P().held.end(); }

void Input::BindKey(Key key, std::vector<std::string> buttons) { Bindings()[key] = std::move(buttons); }

std::optional<Key> Input::KeyNamed(const std::string& name) {
    // Names must match exactly, including case; others give no key.
    static const std::map<std::string, Key> names{
        {"Escape", Key::Escape}, {"Left", Key::Left}, {"Right", Key::Right}, {"Enter", Key::Enter}, {"Space", Key::Space},
        {"H", Key::H}};
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

bool Input::isPressed() { return P().pressed; }
Vec2 Input::pointerPosition() { return P().position; }
// The pressed flag is checked because pressHit outlives the release.
GameObject* Input::pressedObject() { return P().pressed ? P().pressHit.get() : nullptr; }
double Input::pressedSeconds() { return P().pressed ? Time::unscaledTime() - P().pressTime : 0; }

// Held keys are forgotten too, and no release or exit event is sent.
void Input::Reset() { P() = PointerState{}; }

NR_REGISTER_COMPONENT(BoxCollider) {
    type.Field("size", &BoxCollider::size).Field("offset", &BoxCollider::offset);
}

}  // namespace engine
