/*
 * Handles the answer to a video offer while leaving the request itself to the onShow callback.
 * OpenPopupNoMovie is static and finds its parent by name, so it can be called after the offer
 * popup has gone.
 */
#include "game/flow/ShowMovieController.h"

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "game/presentation/Sound.h"

using namespace engine;

Routine ShowMovieController::OnActiveLayout() {
    SetUpPopup(message);
    co_await NextFrame();
}

void ShowMovieController::OnClickShow() {
    Sound::PlaySE("pyoko", 1);
    Hide();
    // The callback is a member read after Hide, so this object must still be alive here. Calling
    // an empty std::function would throw, hence the test and the warning.
    if (onShow)
        onShow();
    else
        LogWarning("ShowMovieController: the offer has no screen to ask for its video");
}

void ShowMovieController::OnClickButtonNo() {
    Sound::PlaySE("pyoko", 1);
    Hide();
}

void ShowMovieController::OpenPopupNoMovie() {
    GameObject* parent = GameObject::Find("Popup");
    if (!parent) {
        LogError("ShowMovieController: no \"Popup\" object to open the no-video popup under");
        return;
    }
    // A prefab that cannot be opened is only logged; the player then sees no popup.
    if (!Instantiate(kNoMovieResource, parent->transform()))
        LogError(std::string("ShowMovieController: ") + kNoMovieResource + " could not be opened");
}

NR_REGISTER_COMPONENT(ShowMovieController) {
    type.Base<PopupController>()
        .Method("OnClickShow", &ShowMovieController::OnClickShow)
        .Method("OnClickButtonNo", &ShowMovieController::OnClickButtonNo);
}
