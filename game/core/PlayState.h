#pragma once
// The one play state: what the game screen and its views hold and never store, the room shown,
// the item selected in the bar, whether a close-up is open, whether the arrows are cooling down.
// It lives on the object "PlayState", kept across scene loads (a trip to the hint screen and back
// keeps the selection and the open close-up), made on first use and gone with the engine. The
// services that keep state for the whole run (the fade overlay, sound, scene changes, the
// rewarded video asked for) keep it in parts: components of the same object, one a service.
#include "engine/Object.h"

class PlayState : public engine::Component {
public:
    int nowRoomNumber = 0;
    int selectedItem = 0;
    bool isDetail = false;
    bool isPushReload = false;  // the arrow cooldown is running

    static PlayState& Current();
    // The play state when there is one (nothing is made).
    static PlayState* Find();
    // The part T of the play state, made on first use.
    template <class T>
    static T& Part() {
        PlayState& state = Current();
        if (T* part = state.GetComponent<T>()) return *part;
        return *state.gameObject()->AddComponent<T>();
    }
};
