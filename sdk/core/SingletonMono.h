#pragma once
// Base of the SDK's singletons that live on a scene object. The instance is the active T found
// in the loaded scenes, or a T on a new persistent object "[Singleton]" + the class name. Main
// thread only.
#include "engine/Object.h"
#include "engine/Scene.h"
#include "sdk/core/ISingleton.h"
#include "sdk/core/SingletonCreator.h"

namespace com::vettle::larkspurs {

template <class T>
class SingletonMono : public engine::Component, public ISingleton {
public:
    // The instance; found or created again once its object has been destroyed.
    static T* Instance() {
        if (!mInstance) mInstance = SingletonCreator::CreateSingletonMono<T>();
        return mInstance.get();
    }

    void OnSingletonInit() override {}

protected:
    // Subclasses that handle destruction themselves call this first.
    void OnDestroy() override { mInstance.reset(); }

private:
    static inline engine::Ref<T> mInstance;
};

template <class T>
T* SingletonCreator::CreateSingletonMono() {
    if (T* found = engine::FindObjectOfType<T>()) return found;
    engine::GameObject* holder = engine::GameObject::Create("[Singleton]" + ClassName(typeid(T)));
    engine::SceneManager::DontDestroyOnLoad(holder);
    T* made = holder->AddComponent<T>();
    made->OnSingletonInit();
    return made;
}

}  // namespace com::vettle::larkspurs
