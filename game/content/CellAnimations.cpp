/*
 * Holds what the bowl and hole animations call back: sounds, the game-over picture and the change
 * of scene. The hole's component also starts its own explosion when it is enabled, and a stored
 * flag keeps that to one time.
 */
#include "game/content/CellAnimations.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "game/core/Flags.h"
#include "game/content/ViewController.h"
#include "game/flow/UserData.h"
#include "game/presentation/Sound.h"

using namespace engine;

void BowlAnimationController::SetSoundStupid() {
    Sound::PlaySE("stupid", 1.0f);
}
void BowlAnimationController::ShowGameOverImage() {
    if (GameObject* image = ViewObject(*this, "GameOverImage", "BowlAnimationController")) image->SetActive(true);
}

void BowlAnimationController::SetGameOver() {
    LayoutController::ChangeScene("MovieAdBeforeScene");
}

void HoleObjectAnimationController::Start() {
    animator = Ref<Animator>(gameObject()->GetComponent<Animator>());
}

void HoleObjectAnimationController::OnEnable() {
    // Until Start has found the animator this returns with the flag unset, so the one explosion is
    // not used up unseen.
    if (!animator || UserData::GetFlag(flag::ShowBombAnimation)) return;
    animator->SetTrigger("Bomb");
    // Stored in UserData rather than in a member, so a newly made object also knows the explosion
    // has played.
    UserData::SetFlag(flag::ShowBombAnimation, true);
}

void HoleObjectAnimationController::SetSoundExplosion() {
    Sound::PlaySE("explosion", 1.0f);
}
void HoleObjectAnimationController::SetSoundStupid() {
    Sound::PlaySE("stupid", 1.0f);
}

// The callbacks are found by these text names, so they must match the names used by the caller.
NR_REGISTER_COMPONENT(BowlAnimationController) {
    type.Method("SetSoundStupid", &BowlAnimationController::SetSoundStupid)
        .Method("ShowGameOverImage", &BowlAnimationController::ShowGameOverImage)
        .Method("SetGameOver", &BowlAnimationController::SetGameOver);
}
NR_REGISTER_COMPONENT(HoleObjectAnimationController) {
    type.Method("SetSoundExplosion", &HoleObjectAnimationController::SetSoundExplosion)
        .Method("SetSoundStupid", &HoleObjectAnimationController::SetSoundStupid);
}
