#pragma once
// The components that the animations beyond the cell call back into, at the frames their clips
// choose: the boss cat of room 7 (leaving its cell, or shocked on the wet floor) and the barrel
// of room 9 (sinking, or carrying the white cat away down the river).
#include "engine/Animator.h"
#include "engine/Object.h"

// On "BossAnimation" of room 7. Room 7 fires "BossMove" or "BossElectrical" when it is built.
// Only the shock clip hides the arrows: it ends the game, while the boss leaving leaves the
// player in the room with the way on to room 8.
class BossCatAnimationController : public engine::Component {
public:
    static constexpr float barsRaisedY = 600.0f;
    static constexpr float barsRaiseTime = 1.0f;

    void SetSoundBiribiri();
    void SetSoundStupid();
    void StopSound();
    void ArrowButtonOff();
    // The cell's bars, which lie outside the animated tree, slide up out of the way.
    void RaiseBars();
    void AnimationEnd();
    // The room's "GameOverImage" drops in, in front of the bars.
    void ShowGameOverImage();
    void SetGameOver();
};

// On "CatAnimation" of room 9. Room 9 shows it once "GameOver" or "GameClear" is set; its enable
// hook picks the clip.
class CatObjectAnimationController : public engine::Component {
public:
    void SetSoundWaterThrow();
    void SetSoundWaterBukubuku();
    void SetSoundStupid();
    void StopSound();
    void ShowGameOverImage();
    void SetGameClear();
    void SetGameOver();

    // Set in the prefab: the enable hook runs at the object's first activation, before Start.
    engine::Ref<engine::Animator> animator;

protected:
    void Start() override;
    void OnEnable() override;
};
