/*
 * Runs the clear screen: set-up scans its canvas, puts language sprites on it and shows the ad
 * banner, and the button handlers then leave for the title scene or open a web page. The scan
 * fills the shared map that GO refers to, so it comes before the sprites are placed. A second
 * component plays the sound of the clear mark.
 */
#include "game/flow/ClearManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "game/flow/AdController.h"
#include "game/flow/Initializer.h"
#include "game/flow/URL.h"
#include "game/presentation/Sound.h"

using namespace engine;

Routine ClearManager::OnActiveLayout() {
    if (GameObject* canvas = GameObject::Find("CanvasClear"))
        ObjectController::GetAllGameObject(canvas);
    else
        LogError("ClearManager: no \"CanvasClear\"");

    if (Initializer::IsEnglish()) {
        atlasSprite = std::make_unique<AtlasSprite>("Images/Overseas/Title_Texture_OverSeas");
        // SetImageOverseas uses atlasSprite without a check, so the sheet is created first in both
        // branches. Japanese takes neither branch and keeps the pictures of the scene.
        SetImageOverseas();
    } else if (!Initializer::IsJapanese()) {
        atlasSprite = std::make_unique<AtlasSprite>("Images/Chinese/Title_Texture_Overseas");
        SetImageOverseas();
    }

    AdController::ShowAdXBottomBanner();
    co_await NextFrame();
}

// The sprite names are the same for English and Chinese, so both sheets must contain all five.
void ClearManager::SetImageOverseas() {
    atlasSprite->Put(GO["EndMark"], "ClearFinishMark", "ClearManager");
    atlasSprite->Put(GO["ButtonTop"], "ClearButtonTop", "ClearManager");
    atlasSprite->Put(GO["ButtonReview"], "ClearButtonReview", "ClearManager");
    atlasSprite->Put(GO["ButtonOtherApp"], "ClearButtonOtherApp", "ClearManager");
    atlasSprite->Put(GO["Banner"], "banner", "ClearManager");
}

// The sound is started before the scene change is asked for; the other buttons also play it first.
void ClearManager::OnClickButtonTop() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("TitleScene");
}

void ClearManager::OnClickButtonReview() {
    Sound::PlaySE("pyoko", 1);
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

// The handlers are registered under their names as text, so renaming a method does not change the
// name it is found by.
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
