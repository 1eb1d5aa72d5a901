/*
 * Keeps one active scene and one persistent scene, and replaces the active one on request. A load
 * is first only recorded as a pending name; ApplyPendingLoad later takes that name and
 * LoadSceneNow destroys the old roots, fills a fresh Scene and calls the listeners. All of this
 * state sits in one function-local static. Each replacement frees the old Scene object, so a
 * pointer from GetActiveScene must not be held across a load.
 */
#include "engine/Scene.h"

#include <map>

#include "engine/Log.h"
#include "engine/ObjectSystem.h"
#include "engine/Prefab.h"
#include "engine/ScenePreparation.h"

namespace engine {
namespace {

struct Scenes {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::string pending;
    int nextListener = 1;
    std::map<int, std::function<void(const std::string&)>> listeners;
};

Scenes& S() {
    static Scenes scenes;
    return scenes;
}

// Iterates over a copy of the root list: the copy keeps each root alive and stays valid if
// destruction alters the scene's own list.
void DestroyRoots(Scene* scene) {
    auto roots = scene->roots();
    for (auto& r : roots) Object::DestroyImmediate(r.get());
}

}  // namespace

// The last request wins: asking for "A" and then "B" before the load is applied logs a warning and
// loads only "B".
void SceneManager::LoadScene(const std::string& name) {
    auto& s = S();
    if (!s.pending.empty() && s.pending != name)
        LogWarning("SceneManager: \"" + s.pending + "\" was asked for first; loading \"" + name + "\" instead");
    s.pending = name;
}

Scene* SceneManager::GetActiveScene() { return S().active.get(); }
Scene* SceneManager::PersistentScene() { return S().persistent.get(); }
const std::string& SceneManager::PendingScene() { return S().pending; }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    GameObject* root = object;
    while (root->transform()->parent()) root = root->transform()->parent()->gameObject();
    Scene* from = root->scene();
    Scene* to = S().persistent.get();
    if (from == to || !from) return;
    // Holds a reference so that erasing the root from its old scene cannot free it before the new
    // scene owns it.
    auto self = std::static_pointer_cast<GameObject>(root->shared_from_this());
    std::erase(from->roots_, self);
    to->roots_.push_back(self);
    ObjectSystem::SetSceneRecursive(root, to);
}

int SceneManager::AddLoadedListener(std::function<void(const std::string&)> listener) {
    auto& s = S();
    int id = s.nextListener++;
    s.listeners[id] = std::move(listener);
    return id;
}

void SceneManager::RemoveLoadedListener(int id) { S().listeners.erase(id); }

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto& s = S();
    ScenePreparation::Finish();  // the pictures read for it are taken, not read again
    std::string path = "Scenes/" + name;
    // Checked before anything is destroyed, so a missing scene leaves the current one in place and
    // calls no listener.
    if (!Resources::FindFile(path, {".json"})) {
        LogError("SceneManager: scene \"" + name + "\" not found (" + path + ".json)");
        return false;
    }
    DestroyRoots(s.active.get());
    s.active = std::make_unique<Scene>(name);
    bool ok = prefab::LoadSceneInto(s.active.get(), path);
    // A copy, so a listener may add or remove listeners while being called; changes count from the
    // next load.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) fn(name);
    return ok;
}

void SceneManager::ApplyPendingLoad() {
    auto& s = S();
    if (s.pending.empty()) return;
    // Emptied before loading, so a LoadScene call made during the load stays pending for the next
    // ApplyPendingLoad.
    std::string name = std::move(s.pending);
    s.pending.clear();
    LoadSceneNow(name);
}

Scene* SceneManager::ResetToEmpty(const std::string& name) {
    auto& s = S();
    DestroyRoots(s.active.get());
    s.active = std::make_unique<Scene>(name);
    s.pending.clear();
    return s.active.get();
}

void SceneManager::UnloadAll() {
    auto& s = S();
    DestroyRoots(s.active.get());
    DestroyRoots(s.persistent.get());
    s.active = std::make_unique<Scene>("");
    s.pending.clear();
}

std::vector<Scene*> SceneManager::LoadedScenes() { return {S().active.get(), S().persistent.get()}; }

namespace detail {
namespace {
// False means the visitor asked to stop the whole walk; an inactive or destroyed object returns
// true, which skips only its subtree.
bool Visit(GameObject* o, const std::function<bool(GameObject*)>& visit) {
    if (o->IsDestroyed() || !o->activeInHierarchy()) return true;
    if (!visit(o)) return false;
    for (std::size_t i = 0; i < o->transform()->childCount(); ++i)
        if (!Visit(o->transform()->GetChild(i)->gameObject(), visit)) return false;
    return true;
}
}  // namespace

void VisitActive(const std::function<bool(GameObject*)>& visit) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        auto roots = scene->roots();
        for (auto& r : roots)
            if (!Visit(r.get(), visit)) return;
    }
}
}  // namespace detail

}  // namespace engine
