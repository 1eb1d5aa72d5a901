#include "game/presentation/LayoutController.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/ScenePreparation.h"
#include "game/core/PlayState.h"
#include "game/presentation/BlackOutController.h"

using namespace engine;

namespace {
// A scene change on its way to its load: a part of the play state.
struct SceneChangeState : Component {
    bool fadingToChange = false;
};
bool& FadingToChange() {
    return PlayState::Part<SceneChangeState>().fadingToChange;
}
}  // namespace

Routine LayoutController::OnActiveLayout() { co_await NextFrame(); }

void LayoutController::OnEnable() { StartCoroutine(ActivateLayout()); }

Routine LayoutController::ActivateLayout() {
    co_await NextFrame();
    StartCoroutine(OnActiveLayout());
    co_await NextFrame();
}

// A change is on its way from the call until its fade-out ends (then the load it asks for is
// pending until the end of that frame) or is cancelled. Nothing else can leave the guard set.
bool LayoutController::IsChangingScene() {
    return FadingToChange() || !SceneManager::PendingScene().empty();
}

void LayoutController::ChangeScene(const std::string& sceneName) {
    if (IsChangingScene()) {
        LogWarning("ChangeScene(" + sceneName + ") ignored: a scene change is already running");
        return;
    }
    FadingToChange() = true;
    BlackOutController::ToBlack(
        [sceneName] {
            FadingToChange() = false;
            SceneManager::LoadScene(sceneName);
            BlackOutController::FromBlack();
        },
        [] { FadingToChange() = false; });
    ScenePreparation::Prepare(sceneName);
}

GameObject* LayoutController::Find(const std::string& target) const {
    Transform* t = FindTransform(target);
    return t ? t->gameObject() : nullptr;
}

Transform* LayoutController::FindTransform(const std::string& target) const {
    return gameObject() ? gameObject()->transform()->Find(target) : nullptr;
}

void LayoutController::Show(const std::string& target) {
    if (GameObject* o = Find(target)) o->SetActive(true);
    else LogError(TypeName() + ".Show: no object \"" + target + "\" below " + gameObject()->Path());
}

void LayoutController::Hide(const std::string& target) {
    if (GameObject* o = Find(target)) o->SetActive(false);
    else LogError(TypeName() + ".Hide: no object \"" + target + "\" below " + gameObject()->Path());
}

NR_REGISTER_COMPONENT(LayoutController) {
    type.Method("Show", &LayoutController::Show).Method("Hide", &LayoutController::Hide);
}
