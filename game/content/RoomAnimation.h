#pragma once
// What the animations of the rooms call back into at the frames their clips choose, written once:
// the laugh, the room's failure picture dropping in, and the way on to the pre-video screen. Each
// room's own animation component (beside its room file) derives from it and adds its own calls.
#include "engine/Object.h"

class RoomAnimation : public engine::Component {
public:
    void SetSoundStupid();
    // The room's "GameOverImage" drops in, in front of everything else in the room.
    void ShowGameOverImage();
    // The game is lost: on to the screen that offers a video before the game-over screen.
    virtual void SetGameOver();
};
