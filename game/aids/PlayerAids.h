#pragma once
// What a new game does to the aids: the whole store was erased, so the aids' settings go back
// under their keys (they are the player's, not the game's progress) and the clue pictures go.
#include "game/aids/AidSettings.h"

class PlayerAids {
public:
    static void StartOver(const AidSettings::Values& settings);
};
