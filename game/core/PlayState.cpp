#include "game/core/PlayState.h"

#include "engine/Registry.h"
#include "engine/Scene.h"

using namespace engine;

PlayState* PlayState::Find() {
    GameObject* o = GameObject::Find("PlayState");
    return o ? o->GetComponent<PlayState>() : nullptr;
}

PlayState& PlayState::Current() {
    if (GameObject* o = GameObject::Find("PlayState"))
        if (auto* state = o->GetComponent<PlayState>()) return *state;
    GameObject* o = GameObject::Create("PlayState");
    SceneManager::DontDestroyOnLoad(o);
    return *o->AddComponent<PlayState>();
}

NR_REGISTER_COMPONENT(PlayState) {}
