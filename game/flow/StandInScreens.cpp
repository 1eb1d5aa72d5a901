#include "game/flow/StandInScreens.h"

#include "engine/Registry.h"
#include "game/presentation/Sound.h"

using namespace engine;

void HintManager::OnClickBack() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("GameScene");
}

NR_REGISTER_COMPONENT(HintManager) { type.Base<LayoutController>().Method("OnClickBack", &HintManager::OnClickBack); }
