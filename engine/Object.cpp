/*
 * Runs the object tree and the component lifecycle. Objects enter the tree through Attach, after
 * which RefreshActive cascades activity changes downwards and triggers Awake, OnEnable and
 * OnDisable. Enabled components sit in shared process-wide lists that the start and update passes
 * walk, and Destroy queues its targets there until FlushDestroys. Callbacks may alter the tree or
 * the lists in the middle of a walk, so the loops around them rely on tombstones, indexes or
 * copies. Transforms compose 2D placements up the parent chain on demand, without caching.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ObjectSystem.h"
#include "engine/Registry.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {
namespace {

struct Lists {
    // Raw pointers, so a component must pass through Disable, which clears its slot, before it is
    // freed.
    std::vector<Component*> running;  // null entries are tombstones, compacted after updates
    std::size_t tombstones = 0;
    std::vector<Ref<Component>> pendingStart;
    // Owning pointers keep a queued target alive until the flush, even if its parent lets go of it
    // first.
    std::vector<std::shared_ptr<Object>> pendingDestroy;
    // A depth, not a flag: a callback may start another pass, and slots must stay put until the
    // outermost one ends.
    int iterating = 0;
};

Lists& L() {
    static Lists lists;
    return lists;
}

}  // namespace

// Slides live entries down over the tombstones, keeping their order, and rewrites activeIndex_ to
// match. With [A, null, C], C moves from slot 2 to slot 1. Does nothing during a pass, since
// moving entries would make the loop skip some.
void ObjectSystem::CompactRunning() {
    auto& l = L();
    if (l.iterating || l.tombstones == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < l.running.size(); ++r) {
        Component* c = l.running[r];
        if (!c) continue;
        c->activeIndex_ = long(w);
        l.running[w++] = c;
    }
    l.running.resize(w);
    l.tombstones = 0;
}

template <class Fn>
void ObjectSystem::ForRunning(Fn&& fn) {
    auto& l = L();
    ++l.iterating;
    // The size is fixed up front, so components enabled during the pass wait for the next one.
    // Slots are read afresh each time because an append may reallocate the vector and a Disable
    // may null an entry.
    const std::size_t n = l.running.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = l.running[i];
        // Enabled components that have not had Start are passed over, which keeps Start ahead of
        // the first Update.
        if (c && c->started_) fn(c);
    }
    --l.iterating;
    CompactRunning();
}

// Flags the whole subtree, including components that never awoke and so were skipped by
// CallOnDestroy. From here on each Ref to any of them reads as empty.
void ObjectSystem::MarkDestroyed(GameObject* o) {
    for (auto& c : o->components_) c->destroyed_ = true;
    o->destroyed_ = true;
    for (auto& child : o->transform()->children_) MarkDestroyed(child.get());
}

void ObjectSystem::CallOnDestroy(GameObject* o) {
    // OnDestroy may add or remove components, hence the index loop and the owning copy of the
    // current entry. The child list is copied below for the same reason.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        auto c = o->components_[i];
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;  // further calls are refused during teardown
            c->OnDestroy();
        }
    }
    auto children = o->transform()->children_;
    for (auto& child : children) CallOnDestroy(child.get());
}

// Returns the vector that owns this object: the parent's children, or the scene's roots. It is
// chosen from the current parent_ and scene_, so call it before changing either. Null means the
// object is detached.
std::vector<std::shared_ptr<GameObject>>* ObjectSystem::SiblingList(GameObject* o) {
    if (auto* p = o->transform()->parent()) return &p->gameObject()->transform()->children_;
    if (o->scene()) return &o->scene()->roots_;
    return nullptr;
}

// ----- Object -----

void Object::Destroy(Object* target) {
    // The pending flag makes repeated calls in one frame queue the target once.
    if (!target || target->destroyed_ || target->destroyPending_) return;
    target->destroyPending_ = true;
    L().pendingDestroy.push_back(target->shared_from_this());
}

void Object::DestroyImmediate(Object* target) {
    if (!target || target->destroyed_) return;
    if (auto* o = dynamic_cast<GameObject*>(target)) ObjectSystem::DestroyNow(o);
    else if (auto* c = dynamic_cast<Component*>(target)) ObjectSystem::DestroyComponentNow(c);
}

// ----- Component -----

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Only the flag changes while the object is inactive or under construction; RefreshActive
    // reads it once the object becomes active.
    if (!gameObject_ || gameObject_->constructing_ || !gameObject_->activeInHierarchy_) return;
    if (on) ObjectSystem::AwakeAndEnable(this);
    else ObjectSystem::Disable(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy_ || destroyed_) {
        LogWarning("Coroutine couldn't be started because the game object '" +
                   (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive");
        return {};
    }
    auto handle = Routines::Start(std::move(routine), this);
    // Drops records of ended routines on each start, so the list does not grow over a long-lived
    // component.
    std::erase_if(routines_, [](auto& w) { return w.expired(); });
    // A routine that finished before its first wait has nothing left to stop and is not recorded.
    if (handle.IsRunning()) routines_.push_back(handle.task_);
    return handle;
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    // The owner test keeps a component from stopping a routine that was started on another one.
    if (auto t = handle.task_.lock(); t && t->owner.get() == this) Routines::Stop(t);
}

void Component::StopAllCoroutines() {
    // Empties the member first, so the loop walks a private list even if routines_ changes during
    // the stops.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& w : list)
        if (auto t = w.lock()) Routines::Stop(t);
}

std::string Component::TypeName() const { return Registry::TypeNameOf(*this); }

// ----- ObjectSystem -----

void ObjectSystem::AwakeAndEnable(Component* c) {
    if (!c->awoken_) {
        // Set before the call, so that an Awake which toggles its own object or component cannot
        // be entered twice.
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or deactivated its object, in which case OnEnable
        // must not follow. A disabled component still gets Awake; only Enable depends on enabled_.
        if (c->destroyed_ || !c->gameObject_ || !c->gameObject_->activeInHierarchy_) return;
    }
    if (c->enabled_) Enable(c);
}

void ObjectSystem::Enable(Component* c) {
    if (c->enableCalled_ || c->destroyed_) return;
    auto& l = L();
    // All bookkeeping precedes OnEnable, so a handler that disables its own component finds a slot
    // to clear.
    c->enableCalled_ = true;
    c->activeIndex_ = long(l.running.size());
    l.running.push_back(c);
    // Toggling before the first Start can queue a component twice; RunStart skips the second entry
    // because started_ is set by then.
    if (!c->started_) l.pendingStart.emplace_back(c);
    c->OnEnable();
}

void ObjectSystem::Disable(Component* c) {
    if (!c->enableCalled_) return;
    auto& l = L();
    c->enableCalled_ = false;
    // The slot must still hold this component before it is cleared, or a stale index would silence
    // another one.
    if (c->activeIndex_ >= 0 && std::size_t(c->activeIndex_) < l.running.size() && l.running[c->activeIndex_] == c) {
        l.running[c->activeIndex_] = nullptr;
        ++l.tombstones;
    }
    c->activeIndex_ = -1;
    CompactRunning();
    c->OnDisable();
}

// Recomputes activity from activeSelf_ and the parent; a root counts as active once it has a
// scene. If the result is unchanged the subtree is left alone, as its state depends on this value.
// Otherwise the new state is stored before any callback, so handlers and nested calls see it.
void ObjectSystem::RefreshActive(GameObject* o) {
    if (o->constructing_) return;
    Transform* parent = o->transform()->parent();
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : (o->scene() != nullptr);
    bool now = o->activeSelf_ && parentActive;
    if (now == o->activeInHierarchy_) return;
    o->activeInHierarchy_ = now;
    // Holds the object through the callbacks, one of which may remove it from its owner.
    auto keep = std::static_pointer_cast<GameObject>(o->shared_from_this());
    if (now) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            auto c = o->components_[i];
            if (!o->activeInHierarchy_) return;  // a component deactivated its own object
            if (!c->destroyed_ && !c->destroyPending_) AwakeAndEnable(c.get());
        }
    } else {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            auto c = o->components_[i];
            // Done for disabled components too, as their routines may still be running although
            // Disable returns at once for them.
            c->StopAllCoroutines();
            Disable(c.get());
        }
    }
    auto children = o->transform()->children_;
    // Walks a copy, as callbacks may reparent. A child that has moved away is skipped, because
    // SetParent already refreshed it under its new parent.
    for (auto& child : children)
        if (child->transform()->parent_ == o) RefreshActive(child.get());
}

void ObjectSystem::SetConstructing(GameObject* o, bool constructing) {
    o->constructing_ = constructing;
    for (auto& child : o->transform()->children_) SetConstructing(child.get(), constructing);
}

void ObjectSystem::SetSceneRecursive(GameObject* o, Scene* scene) {
    o->scene_ = scene;
    for (auto& child : o->transform()->children_) SetSceneRecursive(child.get(), scene);
}

// Links the two objects and nothing more: no scene, no activation. Attach on the top of the
// finished tree supplies both for all descendants.
void ObjectSystem::AdoptDetached(GameObject* parent, std::shared_ptr<GameObject> child) {
    child->transform_.parent_ = parent;
    parent->transform_.children_.push_back(std::move(child));
}

// Puts a detached tree into the world. SCENE counts only when PARENT is null, and a null SCENE
// then means the active one.
void ObjectSystem::Attach(std::shared_ptr<GameObject> object, Transform* parent, Scene* scene) {
    GameObject* o = object.get();
    if (parent) {
        o->transform_.parent_ = parent->gameObject();
        parent->children_.push_back(object);
        SetSceneRecursive(o, parent->gameObject()->scene_);
    } else {
        if (!scene) scene = SceneManager::GetActiveScene();
        o->transform_.parent_ = nullptr;
        scene->roots_.push_back(object);
        SetSceneRecursive(o, scene);
    }
    // Must cover the whole tree before the refresh, which returns early on objects under
    // construction. Clearing activeInHierarchy_ then makes an active result register as a change,
    // so Awake and OnEnable run.
    SetConstructing(o, false);
    o->activeInHierarchy_ = false;
    RefreshActive(o);
}

// Tears down in a fixed order: deactivate, OnDestroy, mark, unlink. The object is marked only
// after the handlers, so a Ref to it still resolves inside OnDestroy, while a Ref to the component
// being destroyed is already empty.
void ObjectSystem::DestroyNow(GameObject* o) {
    if (o->destroyed_) return;
    auto keep = std::static_pointer_cast<GameObject>(o->shared_from_this());
    // Leave the hierarchy inactive first: OnDisable runs and routines stop.
    if (o->activeInHierarchy_) {
        // Switching activeSelf_ off borrows the normal deactivation cascade; the saved value is
        // then put back.
        bool self = o->activeSelf_;
        o->activeSelf_ = false;
        RefreshActive(o);
        o->activeSelf_ = self;
    }
    CallOnDestroy(o);
    MarkDestroyed(o);
    // Unlinking needs parent_ and scene_ intact, so they are cleared afterwards. Children stay
    // owned by the object and are released with it.
    if (auto* siblings = ObjectSystem::SiblingList(o)) std::erase(*siblings, keep);
    o->transform_.parent_ = nullptr;
    o->scene_ = nullptr;
}

void ObjectSystem::DestroyComponentNow(Component* c) {
    // The erase at the end may drop the owner's pointer, so this one keeps the component alive
    // until return.
    auto keep = c->shared_from_this();
    c->StopAllCoroutines();
    Disable(c);
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    c->destroyed_ = true;
    if (auto* o = c->gameObject_)
        std::erase_if(o->components_, [c](auto& p) { return p.get() == c; });
}

void ObjectSystem::RunStart() {
    auto& l = L();
    // Components enabled by a Start join the same phase.
    for (std::size_t i = 0; i < l.pendingStart.size(); ++i) {
        Component* c = l.pendingStart[i].get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before Start so that a nested start pass cannot call it again.
        c->started_ = true;
        c->Start();
    }
    // Keep those not started yet (disabled before their first frame) for later.
    std::erase_if(l.pendingStart, [](const Ref<Component>& r) {
        // An entry disabled before its Start is dropped here; Enable queues it again, since
        // started_ is still false.
        Component* c = r.get();
        return !c || c->started_ || !c->enableCalled_;
    });
}

void ObjectSystem::RunUpdate() {
    ForRunning([](Component* c) { c->Update(); });
}

void ObjectSystem::RunLateUpdate() {
    ForRunning([](Component* c) { c->LateUpdate(); });
}

void ObjectSystem::FlushDestroys() {
    auto& l = L();
    // Destroys asked for by OnDestroy handlers are done in the same flush.
    while (!l.pendingDestroy.empty()) {
        auto batch = std::move(l.pendingDestroy);
        l.pendingDestroy.clear();
        for (auto& target : batch) {
            // Targets already destroyed along with an ancestor fall through harmlessly: with
            // parent and child both queued in that order, the child's turn does nothing.
            target->destroyPending_ = false;
            Object::DestroyImmediate(target.get());
        }
    }
}

void ObjectSystem::BroadcastPause(bool paused) {
    ForRunning([paused](Component* c) { c->OnApplicationPause(paused); });
}

void ObjectSystem::BroadcastFocus(bool focused) {
    ForRunning([focused](Component* c) { c->OnApplicationFocus(focused); });
}

// Includes enabled components still waiting for Start. Five slots with two tombstones give 3.
std::size_t ObjectSystem::RunningCount() { return L().running.size() - L().tombstones; }

// ----- GameObject -----

std::shared_ptr<GameObject> GameObject::MakeDetached(std::string name) {
    std::shared_ptr<GameObject> o(new GameObject());
    o->name_ = std::move(name);
    o->transform_.owner_ = o.get();
    o->constructing_ = true;
    return o;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto o = MakeDetached(std::move(name));
    GameObject* raw = o.get();
    ObjectSystem::Attach(std::move(o), parent, nullptr);
    return raw;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (destroyed_) return;
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ObjectSystem::RefreshActive(this);
}

Component* GameObject::AttachComponent(std::shared_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // On an inactive object the component waits for RefreshActive to wake it.
    if (!constructing_ && activeInHierarchy_) ObjectSystem::AwakeAndEnable(c);
    return c;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = transform_.parent_; p; p = p->transform_.parent_) path = p->name_ + "/" + path;
    return path;
}


// A plain name matches active objects at any depth; a name with a slash starts at a root. "A/B/C"
// looks for roots called "A", then resolves "B/C" below each. An inactive match does not end the
// search, so a later root of the same name can still supply the result.
GameObject* GameObject::Find(std::string_view name) {
    auto slash = name.find('/');
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (slash == std::string_view::npos) {
            // Depth-first, scene order: the first active object with that name.
            GameObject* found = nullptr;
            detail::VisitActive([&](GameObject* o) {
                if (o->scene() == scene && o->name() == name) {
                    found = o;
                    return false;
                }
                return true;
            });
            if (found) return found;
        } else {
            std::string_view rootName = name.substr(0, slash);
            for (auto& root : scene->roots()) {
                if (root->name() != rootName || root->IsDestroyed()) continue;
                Transform* t = root->transform()->Find(name.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        }
    }
    return nullptr;
}

void DestroyChildren(Transform* parent) {
    if (!parent) return;
    // Counting upwards works because Destroy only queues; removing children at once would shift
    // the list and skip every second one.
    for (std::size_t i = 0; i < parent->childCount(); ++i) Object::Destroy(parent->GetChild(i)->gameObject());
}

// ----- Transform -----

Transform* Transform::parent() const { return parent_ ? parent_->transform() : nullptr; }

Transform* Transform::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index]->transform() : nullptr;
}

// Walks down one path part at a time, ignoring empty and "." parts, so "Panel//./Title" equals
// "Panel/Title" and an empty path gives this node. It takes the first child that matches and never
// backtracks: if two children are named "A" and only the second holds "B", "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (auto& child : node->children_)
            if (!child->IsDestroyed() && child->name() == part) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

// Zero is also the answer for a detached object, so it does not prove the object is first.
std::size_t Transform::GetSiblingIndex() const {
    auto* siblings = ObjectSystem::SiblingList(owner_);
    if (!siblings) return 0;
    for (std::size_t i = 0; i < siblings->size(); ++i)
        if ((*siblings)[i].get() == owner_) return i;
    return 0;
}

// INDEX counts positions after the object has been taken out: moving A to 2 in [A, B, C, D] gives
// [B, C, A, D]. Larger values are clamped to the end.
void Transform::SetSiblingIndex(std::size_t index) {
    auto* siblings = ObjectSystem::SiblingList(owner_);
    if (!siblings) return;
    auto it = std::find_if(siblings->begin(), siblings->end(), [this](auto& p) { return p.get() == owner_; });
    if (it == siblings->end()) return;
    auto self = *it;
    siblings->erase(it);
    index = std::min(index, siblings->size());
    siblings->insert(siblings->begin() + long(index), self);
}

// Relies on that clamp: the largest index lands at the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(~std::size_t(0)); }

// A node counts as a child of itself, which SetParent uses to refuse both self-parenting and
// cycles.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent) {
    if (newParent == parent() || (newParent && newParent->IsChildOf(this))) return;
    // Between leaving the old list and joining the new one, this may be the only owner.
    auto self = std::static_pointer_cast<GameObject>(owner_->shared_from_this());
    Scene* scene = owner_->scene_;
    // Must run while parent_ still names the old parent, or the wrong list would be searched.
    if (auto* siblings = ObjectSystem::SiblingList(owner_)) std::erase(*siblings, self);
    if (newParent) {
        parent_ = newParent->owner_;
        newParent->children_.push_back(self);
        ObjectSystem::SetSceneRecursive(owner_, parent_->scene_);
    } else {
        parent_ = nullptr;
        if (!scene) scene = SceneManager::GetActiveScene();
        scene->roots_.push_back(self);
        ObjectSystem::SetSceneRecursive(owner_, scene);
    }
    // Lifecycle calls happen only if the move changed activity; between two active parents none
    // run.
    ObjectSystem::RefreshActive(owner_);
}

// Applies O first. Translation by (10, 0) times a scale of 2 sends (1, 1) to (12, 2); the reverse
// order would give (22, 2).
Transform::Matrix Transform::Matrix::operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Transform::Matrix Transform::Matrix::Inverse() const {
    float det = a * d - b * c;
    // A collapsed matrix, such as one with a zero scale, has no inverse and yields the identity
    // instead of dividing by zero.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Scales, then rotates, then translates. With scale (2, 1), 90 degrees and offset (5, 0), the
// point (1, 0) goes to (2, 0), (0, 2) and finally (5, 2).
Transform::Matrix Transform::Matrix::TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Transform::Matrix Transform::LocalMatrix() const {
    return Matrix::TRS({localPosition.x, localPosition.y}, localRotation, {localScale.x, localScale.y});
}

Transform::Matrix Transform::LocalToWorld() const {
    Matrix m = LocalMatrix();
    // Each ancestor goes on the left, so the nearest parent applies first and the root last.
    for (const Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Matrix m = LocalToWorld();
    float z = localPosition.z;
    // Depth is summed without scaling; SetPosition subtracts it the same way, and the two must
    // stay matched.
    for (const Transform* p = parent(); p; p = p->parent()) z += p->localPosition.z;
    return {m.tx, m.ty, z};
}

// Converts through the parent's inverse. Under an unrotated parent at (10, 0, 1) with scale 2,
// world (14, 6, 3) is stored as local (2, 3, 2).
void Transform::SetPosition(Vec3 world) {
    float z = world.z;
    Vec2 local{world.x, world.y};
    if (Transform* p = parent()) {
        local = p->LocalToWorld().Inverse().Apply(local);
        z -= p->position().z;
    }
    localPosition = {local.x, local.y, z};
}

// A plain sum that is not wrapped: 270 under 180 gives 450.
float Transform::rotation() const {
    float r = localRotation;
    for (const Transform* p = parent(); p; p = p->parent()) r += p->localRotation;
    return r;
}

// Multiplies axis by axis and leaves rotation out, so under a rotated, unevenly scaled parent it
// can differ from the scale in LocalToWorld.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (const Transform* p = parent(); p; p = p->parent()) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

}  // namespace engine
