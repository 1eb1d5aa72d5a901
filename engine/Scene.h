#pragma once
// Scenes: the loaded object trees. One active scene at a time, plus the scene of persistent
// objects that survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class SceneManager;
    friend class ObjectSystem;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    bool loaded_ = true;
};

class SceneManager {
public:
    // Asks for scene NAME ("Scenes/NAME.json"). The current scene is replaced at the end of the
    // current frame: its objects are destroyed (persistent ones stay), the new scene's objects
    // are created and enabled, and their Start runs before the next frame's updates.
    static void LoadScene(const std::string& name);
    static Scene* GetActiveScene();
    static Scene* PersistentScene();
    // The scene load asked for this frame, if any.
    static const std::string& PendingScene();
    // Keeps the root of OBJECT's hierarchy across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // Called after each scene load with the new scene's name.
    static int AddLoadedListener(std::function<void(const std::string&)> listener);
    static void RemoveLoadedListener(int id);

    // Engine side.
    static void ApplyPendingLoad();
    // Replaces the active scene at once (start-up and tests).
    static bool LoadSceneNow(const std::string& name);
    // An empty active scene named NAME (tests).
    static Scene* ResetToEmpty(const std::string& name);
    // Destroys every scene, persistent objects too.
    static void UnloadAll();
    // Every loaded scene, persistent one last.
    static std::vector<Scene*> LoadedScenes();
};

// The first active component of type T in the loaded scenes, or null.
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

namespace detail {
void VisitActive(const std::function<bool(GameObject*)>& visit);
}

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    detail::VisitActive([&](GameObject* o) {
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled()) {
                found = t;
                return false;
            }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    detail::VisitActive([&](GameObject* o) {
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled()) out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace engine
