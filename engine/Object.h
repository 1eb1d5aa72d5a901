#pragma once
// Scene objects, their placement nodes and their components.
//
// Ownership: a scene owns its root objects, a placement node owns its children, an object owns
// its components. Nothing else owns them: code that keeps an object or a component beyond the
// current call keeps a Ref<T>, which reads as empty once the target is destroyed.
//
// Lifecycle of a component, in order:
//   Awake      when the component is added to an active object, or when its object first becomes
//              active in the hierarchy;
//   OnEnable   each time it becomes enabled and its object active in the hierarchy;
//   Start      once, in the start phase of the first frame after it was first enabled;
//   Update / LateUpdate   every frame while enabled and active (after Start);
//   OnDisable  each time it stops being enabled-and-active (also before it is destroyed);
//   OnDestroy  when it or its object is destroyed (only if Awake ran);
//   OnApplicationPause(bool) / OnApplicationFocus(bool)  to every enabled and active component.
// Activation and deactivation cascade to children; a child is active in the hierarchy only when
// it and all its ancestors are active. Deactivating an object stops the routines of its
// components.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class Scene;
struct RoutineTask;
class Routine;
class RoutineHandle;

// Base of everything that can be destroyed and referred to weakly.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    bool IsDestroyed() const { return destroyed_; }
    // Deferred destroy: the object (or component) goes at the end of the current frame.
    static void Destroy(Object* target);
    // Destroys at once. Never call it on an object whose code is still running further up the
    // stack; Destroy is the safe form.
    static void DestroyImmediate(Object* target);

protected:
    friend class ObjectSystem;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

// A weak handle. Empty when never set or when its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        auto locked = ptr_.lock();
        if (!locked || locked->IsDestroyed()) return nullptr;
        return locked.get();
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts ROUTINE on this component: it runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Registered type name ("TitleManager"), or the C++ name when unregistered.
    std::string TypeName() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

private:
    friend class GameObject;
    friend class ObjectSystem;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    long activeIndex_ = -1;      // slot in the engine's list of running components
    std::vector<std::weak_ptr<RoutineTask>> routines_;
};

class Transform {
public:
    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    // Reparents, keeping the local placement. PARENT may be null (becomes a root of the scene of
    // the object's current scene).
    void SetParent(Transform* parent);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    // Child lookup by name or slash-separated path; inactive children are found too.
    Transform* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    Vec3 localPosition{0, 0, 0};
    float localRotation = 0;  // degrees about the viewer's axis, counter-clockwise
    Vec3 localScale{1, 1, 1};
    // UI rectangle (used under a canvas): size, pivot and anchors in parent-rect fractions.
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};

    // World placement through the parent chain (2D affine, z added up).
    struct Matrix {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Matrix operator*(const Matrix& o) const;  // this after o
        Matrix Inverse() const;
        static Matrix TRS(Vec2 t, float degrees, Vec2 s);
    };
    Matrix LocalMatrix() const;
    Matrix LocalToWorld() const;
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world rotation in degrees
    Vec3 lossyScale() const;

private:
    friend class GameObject;
    friend class ObjectSystem;
    GameObject* owner_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
};

class GameObject : public Object {
public:
    // Creates an active object named NAME under PARENT, or as a root of the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The active object named NAME (or at the slash path NAME from a root) in the loaded scenes.
    static GameObject* Find(std::string_view name);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed() && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    Component* AttachComponent(std::shared_ptr<Component> component);

    Scene* scene() const { return scene_; }
    // The data this object was built from, when it came from a scene or prefab file (lets an
    // instance be cloned).
    std::shared_ptr<const struct ObjectOrigin> origin;
    // Slash path from the scene root, for log lines.
    std::string Path() const;

    ~GameObject() override;

private:
    friend class ObjectSystem;
    friend class Transform;
    friend class Component;
    GameObject() = default;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;  // set while data loading builds the tree: no lifecycle calls yet
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    Scene* scene_ = nullptr;

public:
    // Engine side: objects are made only through Create, Instantiate and the scene loader.
    static std::shared_ptr<GameObject> MakeDetached(std::string name);
};

inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
inline const std::string& Component::name() const { return gameObject_->name(); }
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : transform_.children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// Destroys every child of PARENT (deferred).
void DestroyChildren(Transform* parent);

}  // namespace engine
