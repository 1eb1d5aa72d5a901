/*
 * Writes the given aid settings, then erases every clue picture.
 */
#include "game/aids/PlayerAids.h"

#include "game/aids/ClueAlbum.h"

void PlayerAids::StartOver(const AidSettings::Values& settings) {
    AidSettings::Write(settings);
    ClueAlbum::EraseAll();
}
