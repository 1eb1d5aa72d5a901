/*
 * Gives animation clips three calls they can make by name: play the laugh, show the failure
 * picture and change the scene.
 */
#include "game/content/RoomAnimation.h"

#include "engine/Registry.h"
#include "game/content/ViewController.h"
#include "game/presentation/LayoutController.h"
#include "game/presentation/Sound.h"

using namespace engine;

void RoomAnimation::SetSoundStupid() {
    Sound::PlaySE("stupid", 1.0f);
}

void RoomAnimation::ShowGameOverImage() {
    // A room without the picture is passed over, and the animation goes on.
    if (GameObject* image = ViewObject(*this, "GameOverImage", TypeName())) image->SetActive(true);
}

void RoomAnimation::SetGameOver() {
    LayoutController::ChangeScene("MovieAdBeforeScene");
}

// SetGameOver is virtual, so the pointer registered here still reaches a derived room's override.
NR_REGISTER_COMPONENT(RoomAnimation) {
    type.Method("SetSoundStupid", &RoomAnimation::SetSoundStupid)
        .Method("ShowGameOverImage", &RoomAnimation::ShowGameOverImage)
        .Method("SetGameOver", &RoomAnimation::SetGameOver);
}
