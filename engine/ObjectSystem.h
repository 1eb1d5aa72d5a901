#pragma once
// Engine-internal bookkeeping of objects and components: the list of running components, the
// components waiting for Start, and the deferred destroys. Game code never calls this.
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

class ObjectSystem {
public:
    // Lifecycle phases of one frame.
    static void RunStart();
    static void RunUpdate();
    static void RunLateUpdate();
    static void FlushDestroys();
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);

    // Attaches a tree that was built without lifecycle calls under PARENT (or as a root of
    // SCENE) and brings it to life: Awake and OnEnable run top-down where the chain is active.
    static void Attach(std::shared_ptr<GameObject> object, Transform* parent, Scene* scene);
    // Marks OBJECT and its subtree as under construction (no lifecycle calls).
    static void SetConstructing(GameObject* object, bool constructing);
    // Destroys OBJECT now: OnDisable and OnDestroy of its subtree, then it leaves its parent.
    static void DestroyNow(GameObject* object);
    static void DestroyComponentNow(Component* component);
    // Recomputes active-in-hierarchy below OBJECT after its own flag or its parent changed.
    static void RefreshActive(GameObject* object);
    static std::size_t RunningCount();
    static void SetSceneRecursive(GameObject* object, Scene* scene);
    // Adds CHILD (detached, under construction) as the last child of PARENT (also detached).
    static void AdoptDetached(GameObject* parent, std::shared_ptr<GameObject> child);

private:
    friend class GameObject;
    friend class Component;
    static void Enable(Component* c);
    static void Disable(Component* c);
    static void AwakeAndEnable(Component* c);
    static void CompactRunning();
    template <class Fn>
    static void ForRunning(Fn&& fn);
    static void MarkDestroyed(GameObject* o);
    static void CallOnDestroy(GameObject* o);

public:
    static std::vector<std::shared_ptr<GameObject>>* SiblingList(GameObject* o);
};

}  // namespace engine
