/*
 * Runs the clear screen: it fills the object map, dresses the screen for the language and asks for
 * the bottom banner, then waits for taps. Each button handler plays the tap sound first, then
 * changes scene or opens a page outside the game.
 */
#include "game/flow/ClearManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "game/core/AdController.h"
#include "game/core/Language.h"
#include "game/flow/URL.h"
#include "game/presentation/Sound.h"

using namespace engine;

Routine ClearManager::OnActiveLayout() {
    // The scan must come before the sprites are placed, since their lookup goes through GO. A
    // missing canvas is logged and the set-up carries on.
    if (GameObject* canvas = GameObject::Find("CanvasClear"))
        GO.Scan(canvas);
    else
        LogError("ClearManager: no \"CanvasClear\"");

    PutLanguageSprites(sprites, [this](const std::string& name) { return GO[name]; }, "ClearManager");

    AdController::ShowAdXBottomBanner();
    // Makes this function a coroutine, which its Routine result needs, since it returns no value
    // itself.
    co_await NextFrame();
}

const std::vector<LanguageSprite> ClearManager::sprites = {
    {"EndMark", "ClearFinishMark", Sheet::Title},         {"ButtonTop", "ClearButtonTop", Sheet::Title},
    {"ButtonReview", "ClearButtonReview", Sheet::Title},  {"ButtonOtherApp", "ClearButtonOtherApp", Sheet::Title},
    {"Banner", "banner", Sheet::Title},
};

void ClearManager::OnClickButtonTop() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("TitleScene");
}

void ClearManager::OnClickButtonReview() {
    Sound::PlaySE("pyoko", 1);
    // The address is asked for at each tap and not kept. The screen stays as it is behind the
    // opened page.
    Application::OpenURL(URL::GetStoreURL());
}

void ClearManager::OnClickOtherApp() {
    Sound::PlaySE("pyoko", 1);
    Application::OpenURL(URL::OtherAppURL());
}

void ClearManager::OnClickBanner() {
    Sound::PlaySE("pyoko", 1);
    Application::OpenURL(URL::ClearBannerURL());
}

void EndAnimationController::SetSoundFinish() {
    Sound::PlaySE("Owari", 1);
}

NR_REGISTER_COMPONENT(ClearManager) {
    type.Base<LayoutController>()
        .Method("OnClickButtonTop", &ClearManager::OnClickButtonTop)
        .Method("OnClickButtonReview", &ClearManager::OnClickButtonReview)
        .Method("OnClickOtherApp", &ClearManager::OnClickOtherApp)
        .Method("OnClickBanner", &ClearManager::OnClickBanner);
}

NR_REGISTER_COMPONENT(EndAnimationController) {
    type.Method("SetSoundFinish", &EndAnimationController::SetSoundFinish);
}
