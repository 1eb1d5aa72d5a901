#pragma once
// The popup that tells the player no video can be shown now; its button closes it.
#include "game/flow/Popups.h"

class NoMovieController : public PopupController {
public:
    static constexpr const char* message = "NoMovieMessage";
    engine::Routine OnActiveLayout() override;
};
