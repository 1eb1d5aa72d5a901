/*
 * Sets the popup's message through the shared set-up, then lets one frame pass before the layout
 * routine ends.
 */
#include "game/flow/NoMovieController.h"

#include "engine/Registry.h"

using namespace engine;

Routine NoMovieController::OnActiveLayout() {
    SetUpPopup(message);
    co_await NextFrame();
}

NR_REGISTER_COMPONENT(NoMovieController) {
    type.Base<PopupController>();
}
