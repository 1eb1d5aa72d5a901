#pragma once
// Holds a fixed set of audio sources still while the SDK pauses the game (pitch 0) and lets them
// go on when it resumes (pitch 1). The sources are set in the scene; the list may be empty and
// may contain empty slots.
#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "sdk/core/GameEventMgr.h"

namespace com::vettle::larkspurs {

class SoundPauseComponents : public engine::Component, public IGameEventReceiver {
public:
    std::vector<engine::Ref<engine::AudioSource>> CAudiosources;

    void RegisterEvents() override;
    void UnRegisterEvents() override;
    void PauseSound();
    void RevertSound();
    void SEND_GAME_PAUSE(int key, const EventParams& paramList);
    void SEND_GAME_LIVE(int key, const EventParams& paramList);

protected:
    void Awake() override { RegisterEvents(); }
    void OnDestroy() override { UnRegisterEvents(); }

private:
    void SetPitch(float pitch);
};

}  // namespace com::vettle::larkspurs
