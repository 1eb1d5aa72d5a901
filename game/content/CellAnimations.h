#pragma once
// The components that the cell's two animations call back into, at the frames their clips choose:
// the bowl failure of room 2 and the wall explosion of room 3.
#include "engine/Animator.h"
#include "engine/Object.h"
#include "game/flow/LayoutController.h"

// On "BowlAnimation" of room 2: the pipe knocks the bowl over, the boss cat looks in, and the
// game is lost.
class BowlAnimationController : public engine::Component {
public:
    void SetSoundStupid();
    // The room's "GameOverImage" drops in, in front of the bars.
    void ShowGameOverImage();
    void SetGameOver();
};

// On "HoleObject" of room 3: the wall blows open. Room 3 fires "Bomb" and sets
// "ShowBombAnimation" in the frame that first shows this object; the flag stays set, so the
// explosion plays once and later visits show the finished hole instead.
class HoleObjectAnimationController : public engine::Component {
public:
    void SetSoundExplosion();
    void SetSoundStupid();

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Animator> animator;
};
