/*
 * Runs the game-over screen and its share button. The screen fills its object map, places the
 * language's sprites and takes the banner down. A tap then either returns to the game scene or
 * finds the ShareButton component through the map, which picks its texts by language and hands
 * them to the share sheet.
 */
#include "game/flow/GameOverManager.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "game/core/AdController.h"
#include "game/flow/URL.h"
#include "game/presentation/Sound.h"
#include "sdk/analytics/LarkspursNativeShare.h"

using namespace engine;

Routine GameOverManager::OnActiveLayout() {
    // The canvas has the same object name as the one on the clear screen, so renaming it in one
    // scene means changing only that scene's manager.
    if (GameObject* canvas = GameObject::Find("CanvasClear"))
        GO.Scan(canvas);
    else
        LogError("GameOverManager: no \"CanvasClear\"");

    PutLanguageSprites(sprites, [this](const std::string& name) { return GO[name]; }, "GameOverManager");

    AdController::HideAdXBottomBanner();
    co_await NextFrame();
}

const std::vector<LanguageSprite> GameOverManager::sprites = {
    {"ButtonContinue", "ButtonContinue", Sheet::Manga2},
    {"GameOverImage", "GameOverImage", Sheet::Title},
};

void GameOverManager::OnClickButtonContinue() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("GameScene");
}

void GameOverManager::OnClickButtonTwitter() {
    Sound::PlaySE("pyoko", 1);
    GameObject* button = GO["ButtonTwitter"];
    // A missing button and a button without the component both end as null here, so the one error
    // below covers both.
    ShareButton* share = button ? button->GetComponent<ShareButton>() : nullptr;
    if (share)
        share->Share();
    else
        LogError("GameOverManager: \"ButtonTwitter\" has no share settings");
}

std::string ShareButton::Text() const {
    // The order is Japanese, English, Chinese. All three are plain strings, so a swapped pair
    // would still compile and show the wrong language.
    return ByLanguage(japanese, english, chinese);
}

std::string ShareButton::Title() const {
    return ByLanguage(titleJapanese, titleEnglish, titleChinese);
}

// The share sheet gets the title, the text, the store link and a screenshot of this screen.
void ShareButton::Share() {
    // Text and Title are worked out at the moment of the tap, so they follow the language in force
    // then.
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
