#include "game/flow/StandInScreens.h"

#include "engine/Registry.h"
#include "game/flow/UserData.h"
#include "game/presentation/Sound.h"

using namespace engine;

Routine GameManager::OnActiveLayout() {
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

void HintManager::OnClickBack() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("GameScene");
}

NR_REGISTER_COMPONENT(GameManager) {
    type.Base<LayoutController>()
        .Method("OnClickHintButton", &GameManager::OnClickHintButton)
        .Method("OnClickFail", &GameManager::OnClickFail)
        .Method("OnClickRescue", &GameManager::OnClickRescue);
}
NR_REGISTER_COMPONENT(HintManager) { type.Base<LayoutController>().Method("OnClickBack", &HintManager::OnClickBack); }
