#include "game/flow/Popups.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Registry.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/flow/Initializer.h"
#include "game/flow/URL.h"
#include "game/flow/UserData.h"
#include "game/presentation/Sound.h"

using namespace engine;

std::string PopupMessage::ForLanguage() const {
    return Initializer::ByLanguage(japanese, english, chinese);
}

void PopupController::Hide() {
    Object::Destroy(gameObject());
}

void PopupController::SetUpPopup(const PopupMessage& message) {
    ObjectController::GetAllGameObject(gameObject());
    GameObject* label = popupGO()["Text"];
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (text)
        text->SetText(message.ForLanguage());
    else
        LogError(TypeName() + ": the popup has no label \"Text\"");
}

const PopupMessage ContinueController::message{
    "途中までの保存データがあります。\n最初から始める場合保存データは\n削除されます。\nよろしいですか？",
    "You have a saved game.\nStarting over will erase it.\nIs that OK?",
    "存在上次的中途存档\n重新开始的话\n中途存档将会被删除。\n确定吗？"};

Routine ContinueController::OnActiveLayout() {
    SetUpPopup(message);
    co_await NextFrame();
}

void ContinueController::OnClickButtonYes() {
    Sound::PlaySE("pyoko", 1);
    Hide();
    PlayerPrefs::DeleteAll();
    ChangeScene("MangaScene");
}

void ContinueController::OnClickButtonNo() {
    Sound::PlaySE("pyoko", 1);
    Hide();
}

const PopupMessage ReviewController::message{"今後も楽しいアプリを\n提供していく為、\nアプリの評価をお願いします",
                                             "Enjoying the game?\nPlease rate it to help us\nmake more fun games!",
                                             "为了以后可以继续献上\n有趣的游戏、\n请给本作一个评价支持"};

Routine ReviewController::OnActiveLayout() {
    SetUpPopup(message);
    const std::string ja = "Images/GameUI_Texture", en = "Images/Overseas/Manga2_Texture_OverSeas",
                      zh = "Images/Chinese/Manga2_Texture_OverSeas";
    atlasSprite = std::make_unique<AtlasSprite>(Initializer::ByLanguage(ja, en, zh));
    atlasSprite->Put(popupGO()["Image"], "ReviewImage", "ReviewController");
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

void ReviewController::OnClickButtonLater() {
    Sound::PlaySE("pyoko", 1);
    Hide();
}

void ReviewController::OnClickButtonNotShow() {
    Sound::PlaySE("pyoko", 1);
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
