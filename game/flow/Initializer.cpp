/*
 * Runs the boot as two components that meet through a single flag in the play state. Awake copies
 * build settings into the SDK's static fields, Start does the remaining set-up, and BootManager's
 * coroutine polls the flag before it changes the scene. The flag goes up partway through Start,
 * but Start never suspends, so the persistent objects and the sound are set up before the
 * coroutine can look again.
 */
#include "game/flow/Initializer.h"

#include "engine/Application.h"
#include "engine/Prefab.h"
#include "engine/PushNotifications.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/ScenePreparation.h"
#include "engine/Time.h"
#include "game/aids/AidSettings.h"
#include "game/core/Language.h"
#include "game/core/PlayState.h"
#include "game/core/AdController.h"
#include "game/core/BuildSettings.h"
#include "game/presentation/Sound.h"
#include "sdk/core/LarkspursSettings.h"

using namespace engine;

void Initializer::Awake() {
    com::vettle::larkspurs::LarkspursSettings::houseAdServiceURL = BuildSettings::String("houseAdServiceURL");
    com::vettle::larkspurs::LarkspursSettings::houseAdPackageName = BuildSettings::String("houseAdPackageName");
}


namespace {
// Kept as a part of the play state rather than in a static variable, so the flag lasts exactly as
// long as that state does.
struct StartUpState : Component {
    bool initialized = false;
};
}  // namespace

bool Initializer::isInitialized() {
    return PlayState::Part<StartUpState>().initialized;
}
const std::string& Initializer::language() {
    return RecordedLanguage();
}
void Initializer::SetLanguage(const std::string& name) {
    RecordLanguage(name);
}

void Initializer::Start() {
    // A second Initializer stops here, so the push client is not started again and the persistent
    // objects are not created twice.
    if (isInitialized()) return;
    Time::SetTimeScale(1);
    AidSettings::ApplyAtStart();  // the player's language choice, if any, over the device's
    SetLanguage(Application::systemLanguage());

    PushNotifications::StartInit(BuildSettings::String("oneSignalAppId"), "")
        .HandleNotificationOpened(&Initializer::HandleNotificationOpened)
        .EndInit();
    PushNotifications::SetInFocusDisplaying(PushDisplay::Notification);

    PlayState::Part<StartUpState>().initialized = true;

    GameObject* ad = GameObject::Create("AdController");
    ad->AddComponent<AdController>();
    // A new object belongs to the boot scene and would go with it when the title loads, so each
    // one made here is marked to survive.
    SceneManager::DontDestroyOnLoad(ad);
    GameObject* video = GameObject::Create("VideoScript");
    video->AddComponent<VideoScript>();
    SceneManager::DontDestroyOnLoad(video);

    if (GameObject* old = GameObject::Find("IronSourceEventPrefab")) Object::Destroy(old);

    if (GameObject* overlay = Instantiate("Prefabs/BlackOut")) SceneManager::DontDestroyOnLoad(overlay);

    Sound::Initialize();
    Object::Destroy(gameObject());
}

void BootManager::Start() {
    // The coroutine runs on this object and still has work after LoadScene, so the object must
    // outlive the boot scene. That also means no scene change removes it, which is why
    // WaitInitialize destroys it at the end.
    SceneManager::DontDestroyOnLoad(gameObject());
    StartCoroutine(WaitInitialize());
}

// The flag is tested before the first wait, so no frame is lost if start-up has already run.
Routine BootManager::WaitInitialize() {
    while (!Initializer::isInitialized()) co_await NextFrame();
    SceneManager::LoadScene(kTitleScene);
    Object::Destroy(gameObject());
}

namespace {
// The title is loaded straight from the boot scene: its pictures are decoded while the window opens.
[[maybe_unused]] const bool kTitlePrepared = [] {
    // Runs during static initialization, before any scene exists. The hint is a function, so the
    // list, here just "Scenes/TitleScene", is built only when it is asked for.
    ScenePreparation::SetHint("BootScene", [] { return std::vector<std::string>{std::string("Scenes/") + BootManager::kTitleScene}; });
    return true;
}();
}  // namespace

NR_REGISTER_COMPONENT(Initializer) {}
NR_REGISTER_COMPONENT(BootManager) {}
