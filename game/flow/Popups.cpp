/*
 * Fills the popups and carries out the player's choice. Each layout routine starts with
 * SetUpPopup, which scans the popup's tree into GO; lookups through popupGO find nothing useful
 * before that. Every button handler plays the click and calls Hide, whichever choice was made, so
 * a popup never stays open after an answer.
 */
#include "game/flow/Popups.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Registry.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/aids/PlayerAids.h"
#include "game/core/Language.h"
#include "game/flow/URL.h"
#include "game/core/UserData.h"
#include "game/presentation/Sound.h"

using namespace engine;

void PopupController::Hide() {
    Object::Destroy(gameObject());
}

// A missing "Text" object and an object without a Text component end in the same logged error; the
// popup still opens, with whatever its prefab shows.
void PopupController::SetUpPopup(const char* messageKey) {
    GO.Scan(gameObject());
    GameObject* label = popupGO()["Text"];
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (text)
        text->SetText(SystemText(messageKey));
    else
        LogError(TypeName() + ": the popup has no label \"Text\"");
}

Routine ContinueController::OnActiveLayout() {
    SetUpPopup(message);
    co_await NextFrame();
}

void ContinueController::OnClickButtonYes() {
    Sound::PlaySE("pyoko", 1);
    // The handler goes on using this component after Hide, so it relies on Destroy not freeing the
    // object at once.
    Hide();
    // Read before the wipe and handed to StartOver after it, so the new game begins with the aid
    // settings the player had.
    const AidSettings::Values aidSettings = AidSettings::Read();
    // The one place the player's own choice erases progress; said in the log so that a support
    // log (and the disk trials) can tell it from a loss.
    Log("ContinueController: a new game erases the saved progress");
    // Clears every stored preference, not a chosen set of keys, so anything meant to survive a new
    // game has to be read beforehand and written back afterwards, as the aid settings are.
    PlayerPrefs::DeleteAll();
    PlayerAids::StartOver(aidSettings);
    ChangeScene("MangaScene");
}

void ContinueController::OnClickButtonNo() {
    Sound::PlaySE("pyoko", 1);
    Hide();
}

Routine ReviewController::OnActiveLayout() {
    SetUpPopup(message);
    // The sheet is chosen when the popup opens, so its pictures follow the language in force at
    // that moment.
    atlasSprite = std::make_unique<AtlasSprite>(LanguageSheet(Sheet::ReviewPopup));
    atlasSprite->Put(popupGO()["Image"], "ReviewImage", "ReviewController");
    // Object and sprite names differ here: the button "ButtonReview" is drawn with the sprite
    // "ButtonEvaluation".
    atlasSprite->Put(popupGO()["ButtonReview"], "ButtonEvaluation", "ReviewController");
    atlasSprite->Put(popupGO()["ButtonLater"], "ButtonLater", "ReviewController");
    atlasSprite->Put(popupGO()["ButtonNotShow"], "ButtonNotShow", "ReviewController");
    co_await NextFrame();
}

void ReviewController::OnClickButtonReview() {
    Sound::PlaySE("pyoko", 1);
    Application::OpenURL(URL::GetStoreURL());
    Hide();
}

// Stores nothing, so the title may offer the review again at a later visit.
void ReviewController::OnClickButtonLater() {
    Sound::PlaySE("pyoko", 1);
    Hide();
}

void ReviewController::OnClickButtonNotShow() {
    Sound::PlaySE("pyoko", 1);
    // LogoAnimationController::ShowReviewPopup reads this choice and then stops offering the
    // review.
    UserData::SetGetNoReviewPopup(true);
    Hide();
}

NR_REGISTER_COMPONENT(PopupController) {
    type.Base<LayoutController>().Method("Hide", &PopupController::Hide);
}
NR_REGISTER_COMPONENT(ContinueController) {
    type.Base<PopupController>()
        .Method("OnClickButtonYes", &ContinueController::OnClickButtonYes)
        .Method("OnClickButtonNo", &ContinueController::OnClickButtonNo);
}
NR_REGISTER_COMPONENT(ReviewController) {
    type.Base<PopupController>()
        .Method("OnClickButtonReview", &ReviewController::OnClickButtonReview)
        .Method("OnClickButtonLater", &ReviewController::OnClickButtonLater)
        .Method("OnClickButtonNotShow", &ReviewController::OnClickButtonNotShow);
}
