#pragma once
// Plain stand-ins for the screens that are not built yet: each shows its name and leads on along
// the game's road, so that every scene can be reached and left the way the finished game does.
#include "game/flow/LayoutController.h"

class HintManager : public LayoutController {
public:
    void OnClickBack();
};
