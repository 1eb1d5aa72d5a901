/*
 * Runs the title screen and decides when it may offer a review. OnActiveLayout scans the canvases,
 * counts the visit and then puts on the pictures, which depend on the scan. The GameStart flag
 * decides where start and continue lead. At the end of the logo animation LogoAnimationController
 * checks the visit count and the player's earlier refusal, then starts a coroutine on TitleManager
 * that waits until the popup parent holds no open popup.
 */
#include "game/flow/TitleManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"
#include "game/core/Flags.h"
#include "game/core/AdController.h"
#include "game/core/Language.h"
#include "game/flow/URL.h"
#include "game/core/UserData.h"
#include "game/presentation/Sound.h"

using namespace engine;

Routine TitleManager::OnActiveLayout() {
    if (GameObject* front = GameObject::Find("CanvasFront"))
        GO.Scan(front);
    else
        LogError("TitleManager: no \"CanvasFront\"");
    // frontGO and backGO are references to this one map, so the second scan has to add to the
    // first, and a name from either canvas is found through both.
    if (GameObject* back = GameObject::Find("CanvasBack"))
        GO.Scan(back);
    else
        LogError("TitleManager: no \"CanvasBack\"");

    Sound::StopAllSound();
    Sound::PlayBGM("Title", 1);
    // EndAnimation later tests this count to decide on the review offer, so each entry to the
    // title moves it on.
    UserData::SetPlayCount();

    SetLanguageImages();
    SoundSwitchImageChange();
    AdController::HideAdXBottomBanner();
    co_await NextFrame();
}

void TitleManager::SetLanguageImages() {
    PutLanguageSprites(sprites, [this](const std::string& name) { return frontGO[name]; }, "TitleManager");
    // An empty sheet name means the language has no title sheet; the scene's own pictures then
    // stay, and the banner with them.
    if (!LanguageSheet(Sheet::TitleScreen).empty())
        if (GameObject* banner = frontGO["Banner"]) banner->SetActive(false);
}

// Two rows pair different names: "ButtonOtherApp" goes with "ClearButtonOtherApp", and
// "PrivacyPolicy" with "PrivacyPolicy_en".
const std::vector<LanguageSprite> TitleManager::sprites = {
    {"Logo", "Logo", Sheet::TitleScreen},
    {"ButtonStart", "ButtonStart", Sheet::TitleScreen},
    {"ButtonContinue", "ButtonContinue", Sheet::TitleScreen},
    {"ButtonOtherApp", "ClearButtonOtherApp", Sheet::TitleScreen},
    {"PrivacyPolicy", "PrivacyPolicy_en", Sheet::TitleScreen},
};

// Both objects are set from the same Sound state, so exactly one is active when both are assigned.
void TitleManager::SoundSwitchImageChange() {
    if (soundON) soundON->SetActive(Sound::isEnable());
    if (soundOFF) soundOFF->SetActive(!Sound::isEnable());
}

void TitleManager::OnClickStart() {
    Sound::PlaySE("pyoko", 1);
    // A started game would be erased by a new one, so the player is asked first; the popup's yes
    // button then leads to the same story scene.
    if (UserData::GetFlag(flag::GameStart))
        OpenPopupContinue();
    else
        ChangeScene("MangaScene");
}

void TitleManager::OnClickContinue() {
    Sound::PlaySE("pyoko", 1);
    // With no game started there is nothing to resume, so continue opens the story as a first
    // start does.
    ChangeScene(UserData::GetFlag(flag::GameStart) ? "GameScene" : "MangaScene");
}

void TitleManager::OnClickOtherApp() {
    Sound::PlaySE("pyoko", 1);
    Application::OpenURL(URL::OtherAppURL());
}

void TitleManager::OnClickBanner() {
    Application::OpenURL(URL::TitleBannerURL());
}

void TitleManager::OnClickPrivacyPolicy() {
    Sound::PlaySE("pyoko", 1);
    Application::OpenURL(URL::PrivacyPolicyURL());
}

void TitleManager::SoundSwitchChange() {
    // The click is requested before the setting flips, so it falls under the old state: switching
    // off still asks for it while sound is enabled.
    Sound::PlaySE("pyoko", 1);
    if (Sound::isEnable())
        Sound::SetSoundDisable();
    else
        Sound::SetSoundEnable();
    SoundSwitchImageChange();
}

void TitleManager::OpenPopupContinue() {
    Instantiate("Prefabs/Popup/Popup_Continue", popup ? popup->transform() : nullptr);
}

void TitleManager::OpenPopupReview() {
    Instantiate("Prefabs/Popup/Popup_Review", popup ? popup->transform() : nullptr);
}

// A popup that Hide has destroyed may still be listed as a child, so destroyed and inactive
// children are not counted. Without a popup parent the answer is false, and a waiting review opens
// at once.
bool TitleManager::IsPopupOpen() const {
    if (!popup) return false;
    Transform* t = popup->transform();
    for (std::size_t i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (child->activeSelf() && !child->IsDestroyed()) return true;
    }
    return false;
}

Routine TitleManager::OpenPopupReviewWhenFree() {
    while (IsPopupOpen()) co_await NextFrame();
    // Nothing suspends between the last check and this call, so no other popup can open in
    // between.
    OpenPopupReview();
}

void LogoAnimationController::Start() {
    GameObject* o = GameObject::Find("TitleManager");
    TitleManager* manager = o ? o->GetComponent<TitleManager>() : nullptr;
    if (!manager) LogError("LogoAnimationController: no \"TitleManager\" in the scene");
    titleManager = Ref<TitleManager>(manager);
}

void LogoAnimationController::EndAnimation() {
    // Counts 3, 6 and 9 pass and 4 does not, as 4 % 3 is 1; a count of 0 would pass too.
    if (UserData::GetPlayCount() % 3 == 0) ShowReviewPopup();
}

void LogoAnimationController::ShowReviewPopup() {
    if (UserData::IsGetNoReviewPopup()) return;
    // Started on the manager rather than on the logo, so the wait belongs to the title screen and
    // does not depend on the logo's object.
    if (titleManager) titleManager->StartCoroutine(titleManager->OpenPopupReviewWhenFree());
}

NR_REGISTER_COMPONENT(TitleManager) {
    type.Base<LayoutController>()
        .Field("soundON", &TitleManager::soundON)
        .Field("soundOFF", &TitleManager::soundOFF)
        .Field("popup", &TitleManager::popup)
        .Method("OnClickStart", &TitleManager::OnClickStart)
        .Method("OnClickContinue", &TitleManager::OnClickContinue)
        .Method("OnClickOtherApp", &TitleManager::OnClickOtherApp)
        .Method("OnClickBanner", &TitleManager::OnClickBanner)
        .Method("OnClickPrivacyPolicy", &TitleManager::OnClickPrivacyPolicy)
        .Method("SoundSwitchChange", &TitleManager::SoundSwitchChange);
}

// Registered by name so that the animation's event can reach it; renaming it here would break that
// link.
NR_REGISTER_COMPONENT(LogoAnimationController) {
    type.Method("EndAnimation", &LogoAnimationController::EndAnimation);
}
