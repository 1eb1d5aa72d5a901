#pragma once
// The SDK's game pause: pausing freezes game time and announces PAUSE_GAME on AUDIO_EVT;
// resuming restores the time scale saved by the pause and announces LIVE_GAME. Listeners of the
// pause run while game time still flows; listeners of the resume after it has been restored.
// Pause and resume requests pair up: a second pause while paused, or a resume while running,
// changes nothing (a repeated pause would otherwise save the frozen scale and never thaw).
namespace com::vettle::larkspurs {

class LarkspursSystem {
public:
    // The SDK's first start-up step: the analytics tracker, with purchase records off.
    static void InitAllSystem();

    static bool IsGamePause() { return isGamePause; }
    static void SetGamePauseActive(bool pause);
    // Forgets a pause without touching the time scale (tests).
    static void Reset();

    static inline bool isGamePause = false;
    static inline float timeScale = 1.0f;
};

}  // namespace com::vettle::larkspurs
