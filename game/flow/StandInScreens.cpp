/*
 * Links the scenes into a loop driven by two stored flags. The manga leads to the game, and the
 * game leads to the hint screen, to failure, or back to the manga once it is cleared. Failure
 * passes through MovieAdBeforeScene and GameOverScene into the game again, while the clear screen
 * returns to the title.
 */
#include "game/flow/StandInScreens.h"

#include "engine/Registry.h"
#include "game/flow/UserData.h"
#include "game/presentation/Sound.h"

using namespace engine;

Routine MangaSceneManager::OnActiveLayout() {
    // Silencing comes first; in the other order it would stop the music just started.
    Sound::StopAllSound();
    Sound::PlayBGM("manga", 1);
    co_await NextFrame();
}

void MangaSceneManager::OnClickNext() {
    Sound::PlaySE("pyoko", 1);
    // The same scene serves as prologue and epilogue: with GameClear unset it leads to GameScene,
    // and after OnClickRescue has set it, to ClearScene.
    ChangeScene(UserData::GetFlag("GameClear") ? "ClearScene" : "GameScene");
}

Routine GameManager::OnActiveLayout() {
    // Set on entry, so from the first visit on the title's start button asks before erasing and
    // its continue button leads here.
    UserData::SetFlag("GameStart", true);
    Sound::PlayBGM("game", 1);
    co_await NextFrame();
}

void GameManager::OnClickHintButton() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("HintScene");
}

void GameManager::OnClickFail() { ChangeScene("MovieAdBeforeScene"); }

void GameManager::OnClickRescue() {
    UserData::SetFlag("GameClear", true);
    ChangeScene("MangaScene");
}

Routine MovieAdBeforeManager::OnActiveLayout() {
    Sound::StopAllSound();
    Sound::PlaySE("Thinking", 1);
    co_await NextFrame();
}

void MovieAdBeforeManager::OnClickButtonOk() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("GameOverScene");
}

void GameOverManager::OnClickContinue() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("GameScene");
}

Routine ClearManager::OnActiveLayout() {
    Sound::PlaySE("Owari", 1);
    co_await NextFrame();
}

void ClearManager::OnClickTop() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("TitleScene");
}

NR_REGISTER_COMPONENT(MangaSceneManager) { type.Base<LayoutController>().Method("OnClickNext", &MangaSceneManager::OnClickNext); }
NR_REGISTER_COMPONENT(GameManager) {
    type.Base<LayoutController>()
        .Method("OnClickHintButton", &GameManager::OnClickHintButton)
        .Method("OnClickFail", &GameManager::OnClickFail)
        .Method("OnClickRescue", &GameManager::OnClickRescue);
}
NR_REGISTER_COMPONENT(MovieAdBeforeManager) {
    type.Base<LayoutController>().Method("OnClickButtonOk", &MovieAdBeforeManager::OnClickButtonOk);
}
NR_REGISTER_COMPONENT(GameOverManager) { type.Base<LayoutController>().Method("OnClickContinue", &GameOverManager::OnClickContinue); }
NR_REGISTER_COMPONENT(ClearManager) { type.Base<LayoutController>().Method("OnClickTop", &ClearManager::OnClickTop); }
