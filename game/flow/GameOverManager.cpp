#include "game/flow/GameOverManager.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "game/flow/AdController.h"
#include "game/flow/Initializer.h"
#include "game/flow/URL.h"
#include "game/presentation/Sound.h"
#include "sdk/analytics/LarkspursNativeShare.h"

using namespace engine;

Routine GameOverManager::OnActiveLayout() {
    if (GameObject* canvas = GameObject::Find("CanvasClear"))
        ObjectController::GetAllGameObject(canvas);
    else
        LogError("GameOverManager: no \"CanvasClear\"");

    if (Initializer::IsEnglish()) {
        atlasSprite1 = std::make_unique<AtlasSprite>("Images/Overseas/Manga1_Texture_OverSeas");
        atlasSprite2 = std::make_unique<AtlasSprite>("Images/Overseas/Manga2_Texture_OverSeas");
        titleSprite = std::make_unique<AtlasSprite>("Images/Overseas/Title_Texture_OverSeas");
        SetImageOverseas();
    } else if (!Initializer::IsJapanese()) {
        atlasSprite1 = std::make_unique<AtlasSprite>("Images/Chinese/Manga1_Texture_OverSeas");
        atlasSprite2 = std::make_unique<AtlasSprite>("Images/Chinese/Manga2_Texture_OverSeas");
        titleSprite = std::make_unique<AtlasSprite>("Images/Chinese/Title_Texture_Overseas");
        SetImageOverseas();
    }

    AdController::HideAdXBottomBanner();
    co_await NextFrame();
}

// The screen keeps its own picture in every language: the last opening page it once borrowed
// promises that the escape begins, the wrong words after a failure.
void GameOverManager::SetImageOverseas() {
    atlasSprite2->Put(GO["ButtonContinue"], "ButtonContinue", "GameOverManager");
    if (titleSprite) titleSprite->Put(GO["GameOverImage"], "GameOverImage", "GameOverManager");
}

void GameOverManager::OnClickButtonContinue() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("GameScene");
}

void GameOverManager::OnClickButtonTwitter() {
    Sound::PlaySE("pyoko", 1);
    GameObject* button = GO["ButtonTwitter"];
    ShareButton* share = button ? button->GetComponent<ShareButton>() : nullptr;
    if (share)
        share->Share();
    else
        LogError("GameOverManager: \"ButtonTwitter\" has no share settings");
}

std::string ShareButton::Text() const {
    if (Initializer::IsJapanese()) return japanese;
    if (Initializer::IsEnglish()) return english;
    return chinese;
}

std::string ShareButton::Title() const {
    if (Initializer::IsJapanese()) return titleJapanese;
    if (Initializer::IsEnglish()) return titleEnglish;
    return titleChinese;
}

// The share sheet gets the title, the text, the store link and a screenshot of this screen.
void ShareButton::Share() {
    Log("[ShareButton]share: " + Text() + " " + URL::GetStoreURL());
    com::vettle::larkspurs::LarkspursNativeShare::ShareScreenShot(Title(), Text(), URL::GetStoreURL());
}

NR_REGISTER_COMPONENT(GameOverManager) {
    type.Base<LayoutController>()
        .Method("OnClickButtonContinue", &GameOverManager::OnClickButtonContinue)
        .Method("OnClickButtonTwitter", &GameOverManager::OnClickButtonTwitter);
}

NR_REGISTER_COMPONENT(ShareButton) {
    type.Field("japanese", &ShareButton::japanese)
        .Field("english", &ShareButton::english)
        .Field("chinese", &ShareButton::chinese)
        .Field("titleJapanese", &ShareButton::titleJapanese)
        .Field("titleEnglish", &ShareButton::titleEnglish)
        .Field("titleChinese", &ShareButton::titleChinese)
        .Method("Share", &ShareButton::Share);
}
