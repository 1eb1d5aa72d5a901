#pragma once
// Whether a tap was answered. Everything a player can see or hear change counts itself here (a
// sound, a stored change of progress, an object shown or hidden, a view, the selection or a text),
// so a tap handler can tell a tap that changed nothing from one that did.
#include "game/core/PlayState.h"

// The count is a part of the play state.
class TapFeedback {
public:
    static void Answered() { ++State().answers; }
    static unsigned long Answers() { return State().answers; }

private:
    struct Count : engine::Component {
        unsigned long answers = 0;
    };
    static Count& State() { return PlayState::Part<Count>(); }
};
