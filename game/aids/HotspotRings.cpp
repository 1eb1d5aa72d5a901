/*
 * Marks with rings the places in the room view where a tap is taken. Update decides each time
 * whether rings are wanted, collects their centres and passes them to Show; an empty list hides
 * the rings. Start makes a separate canvas to hold them, and without it Show does nothing. Rings
 * are kept and reused, so their number grows to the largest count needed so far.
 */
#include "game/aids/HotspotRings.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "game/aids/AidSettings.h"
#include "game/content/GameManager.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/ClickEvent.h"

using namespace engine;

namespace {
// One live, enabled component of either handler kind is enough; a disabled handler does not count.
bool TakesTap(const GameObject* o) {
    for (const auto& c : o->components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() &&
            (dynamic_cast<IPointerClickHandler*>(c.get()) || dynamic_cast<ClickEventBase*>(c.get())))
            return true;
    return false;
}

// The object at or above O, inside VIEW, that takes its taps.
GameObject* TapTaker(GameObject* o, const Transform* view) {
    // Climbs from O towards VIEW and stops before VIEW itself, so a handler on the view does not
    // count. The nearest active taker wins.
    for (Transform* t = o->transform(); t && t != view; t = t->parent())
        if (t->gameObject()->activeInHierarchy() && TakesTap(t->gameObject())) return t->gameObject();
    return nullptr;
}

bool Under(const GameObject* o, const Transform* view) {
    return o && view && o->transform()->IsChildOf(view);
}

// The centre is in T's own local units. A collider's box goes before the layout rectangle: a box
// at x 10 with width 40 gives 30.
Vec2 HitCentre(const Transform* t) {
    if (const auto* box = t->gameObject()->GetComponent<BoxCollider>()) {
        Rect b = box->box();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    Rect r = ui::LocalRect(t);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// Popups are the children of the game's popup object; one switched on is enough.
bool PopupOpen() {
    GameManager* game = GameManager::Current();
    if (!game || !game->popup) return false;
    Transform* popups = game->popup->transform();
    for (std::size_t i = 0; i < popups->childCount(); ++i)
        if (popups->GetChild(i)->gameObject()->activeSelf()) return true;
    return false;
}
}  // namespace

bool HotspotRings::Wanted() {
    if (!AidSettings::HotspotsOn() || BlackOutController::isBlackOuting() || !GameManager::Current()) return false;
    GameObject* view = GameObject::Find(kViewCanvas);
    if (!view) return false;
    // While H is held it decides alone, and the press below is not looked at.
    if (Input::isKeyHeld(Key::H)) return !PopupOpen();
    GameObject* pressed = Input::pressedObject();
    // The press must have lasted long enough and lie inside the view, on something with no tap
    // taker at or above it. Holding a finger on a tappable object therefore shows no rings.
    return Input::pressedSeconds() >= kHoldSeconds && Under(pressed, view->transform()) &&
           !TapTaker(pressed, view->transform());
}

std::vector<Vec2> HotspotRings::Spots() {
    std::vector<Vec2> spots;
    GameObject* view = GameObject::Find(kViewCanvas);
    if (!view) return spots;
    std::vector<const GameObject*> seen;
    for (const Input::Target& target : Input::Targets()) {
        if (!Under(target.object, view->transform())) continue;
        GameObject* taker = TapTaker(target.object, view->transform());
        // Several targets can lead to the same taker, which gets one ring. It joins seen only
        // after the raycast below, so if its first target is covered, a later one can still give
        // the ring.
        if (!taker || std::find(seen.begin(), seen.end(), taker) != seen.end()) continue;
        GameObject* top = Input::Raycast(target.centre);
        if (!top || !(top == taker || top->transform()->IsChildOf(taker->transform()))) continue;  // covered there
        seen.push_back(taker);
        // HitCentre answers in the target's local units, so the point is converted to the canvas
        // units that Show uses as positions.
        spots.push_back(ui::LocalToCanvas(target.object->transform()).Apply(HitCentre(target.object->transform())));
    }
    return spots;
}

std::size_t HotspotRings::shownCount() const {
    return std::size_t(std::count_if(rings_.begin(), rings_.end(), [](const auto& r) { return r && r->activeSelf(); }));
}

void HotspotRings::Start() {
    canvas_ = Ref<GameObject>(Instantiate(kCanvasPrefab));
    if (!canvas_) {
        LogError(std::string("HotspotRings: no \"") + kCanvasPrefab + "\"");
        return;
    }
    if (auto* canvas = canvas_->GetComponent<Canvas>()) canvas->worldCamera = Ref<Camera>(Camera::main());
}

// The canvas was made without a parent, so it has to be destroyed here by hand.
void HotspotRings::OnDestroy() {
    if (canvas_) Object::Destroy(canvas_.get());
}

void HotspotRings::Update() {
    Show(Wanted() ? Spots() : std::vector<Vec2>{});
}

// "Ring" is the pattern that new rings are copied from. Ring i goes to spot i and the rest are
// switched off: with 5 rings and 3 spots, 0 to 2 show and 3 and 4 hide.
void HotspotRings::Show(const std::vector<Vec2>& spots) {
    if (!canvas_) return;
    Transform* ring = canvas_->transform()->Find("Ring");
    if (!ring) return;
    while (rings_.size() < spots.size()) rings_.emplace_back(Instantiate(ring->gameObject(), canvas_->transform()));
    for (std::size_t i = 0; i < rings_.size(); ++i) {
        if (!rings_[i]) continue;
        const bool shown = i < spots.size();
        if (shown) rings_[i]->transform()->localPosition = {spots[i].x, spots[i].y, 0};
        // SetActive is called only on a change, since this runs on every Update.
        if (rings_[i]->activeSelf() != shown) rings_[i]->SetActive(shown);
    }
}

NR_REGISTER_COMPONENT(HotspotRings) {}
