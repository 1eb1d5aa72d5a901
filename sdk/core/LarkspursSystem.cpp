/*
 * Switches the game between running and paused by keeping a flag, the engine's time scale and the
 * audio listeners on the bus in step.
 */
#include "sdk/core/LarkspursSystem.h"

#include "engine/Time.h"
#include "sdk/analytics/LarkspursTrackerMgr.h"
#include "sdk/core/GameEventMgr.h"

namespace com::vettle::larkspurs {

void LarkspursSystem::SetGamePauseActive(bool pause) {
    if (pause == isGamePause) return;
    auto& bus = GameEventMgr::Instance();
    if (pause) {
        // Set before the announcement, so a listener already sees the pause and its own pause
        // request returns at once.
        isGamePause = true;
        bus.Send(TGlobalEvents::PAUSE_GAME, TEventLayer::LayerEnum::AUDIO_EVT);
        // Read before the freeze: a game running at 1.5 saves 1.5 and resumes at it.
        timeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    } else {
        isGamePause = false;
        engine::Time::SetTimeScale(timeScale);
        bus.Send(TGlobalEvents::LIVE_GAME, TEventLayer::LayerEnum::AUDIO_EVT);
    }
}

void LarkspursSystem::InitAllSystem() {
    LarkspursTrackerMgr::Instance()->Init();
    LarkspursTrackerMgr::Instance()->GetPlugin()->SetChargeRecordEnabled(false);
}

void LarkspursSystem::Reset() {
    isGamePause = false;
    timeScale = 1.0f;
}

}  // namespace com::vettle::larkspurs
