#pragma once
// The one play state: what the game screen and its views hold and never store, the room shown,
// the item selected in the bar, whether a close-up is open, whether the arrows are cooling down.
// It lives on the object "PlayState", kept across scene loads (a trip to the hint screen and back
// keeps the selection and the open close-up), made on first use and gone with the engine.
#include "engine/Object.h"

class PlayState : public engine::Component {
public:
    int nowRoomNumber = 0;
    int selectedItem = 0;
    bool isDetail = false;
    bool isPushReload = false;  // the arrow cooldown is running

    static PlayState& Current();
};
