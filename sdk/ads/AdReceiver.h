#pragma once
// The receiver of an ad SDK wrapper: a component on a persistent scene object named
// T::kObjectName, made once, to which the native side addresses its result messages by name.
// Made again if its object has been destroyed. Main thread only.
#include "engine/Object.h"
#include "engine/Scene.h"

namespace com::vettle::larkspurs {

template <class T>
class AdReceiver : public engine::Component {
public:
    static void InitReceiver() {
        if (_instance) return;
        engine::GameObject* holder = engine::GameObject::Create(T::kObjectName);
        engine::SceneManager::DontDestroyOnLoad(holder);
        _instance = engine::Ref<T>(holder->AddComponent<T>());
    }
    // The receiver, or null before InitReceiver.
    static T* Receiver() { return _instance.get(); }

protected:
    static inline engine::Ref<T> _instance;
};

}  // namespace com::vettle::larkspurs
