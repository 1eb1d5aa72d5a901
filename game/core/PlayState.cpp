#include "game/core/PlayState.h"

#include "engine/Registry.h"
#include "engine/Scene.h"

using namespace engine;

// Kept across scene loads, the object is one of the few roots of the persistent scene: looked up
// there, not through every object of the scene shown.
PlayState* PlayState::Find() {
    Scene* persistent = SceneManager::PersistentScene();
    if (!persistent) return nullptr;
    for (const auto& root : persistent->roots())
        if (root && !root->IsDestroyed() && root->name() == "PlayState")
            if (auto* state = root->GetComponent<PlayState>()) return state;
    return nullptr;
}

PlayState& PlayState::Current() {
    if (PlayState* state = Find()) return *state;
    GameObject* o = GameObject::Create("PlayState");
    SceneManager::DontDestroyOnLoad(o);
    return *o->AddComponent<PlayState>();
}

NR_REGISTER_COMPONENT(PlayState) {}
