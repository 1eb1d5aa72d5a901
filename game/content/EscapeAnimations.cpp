/*
 * Carries out what the boss and barrel animations ask for at chosen frames: sounds, objects of the
 * room shown, moved or hidden, progress flags and the scene change that ends the game. The methods
 * are registered by name at the end and share no state with each other except through the flags in
 * UserData. Objects outside the animated tree are looked up by name through ViewObject at each
 * call, and one that is not found is passed over.
 */
#include "game/content/EscapeAnimations.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/core/Flags.h"
#include "game/flow/GameManager.h"
#include "game/flow/LayoutController.h"
#include "game/content/ViewController.h"
#include "game/flow/UserData.h"
#include "game/presentation/Sound.h"

using namespace engine;

namespace {
// WHO is the component's name, handed on to the lookup. A missing object leaves the rest of the
// animation unaffected.
void ShowRoomObject(const Component& from, const char* who, const char* name) {
    if (GameObject* o = ViewObject(from, name, who)) o->SetActive(true);
}
}  // namespace

// Boss ---------------------------------------------------------------------------------------------

void BossCatAnimationController::SetSoundBiribiri() {
    Sound::PlaySE("biribiri", 1.0f);
}
void BossCatAnimationController::SetSoundStupid() {
    Sound::PlaySE("stupid", 1.0f);
}
// Silences every sound effect, whereas the barrel's StopSound ends just its own "bukubuku".
void BossCatAnimationController::StopSound() {
    Sound::StopAllSE();
}
void BossCatAnimationController::ArrowButtonOff() {
    // The code "N" makes SetArrow hide all three arrows, unless a close-up is open, where the way
    // back stays. Without a game screen nothing happens.
    if (GameManager* game = GameManager::Current()) game->SetArrow("N");
}

void BossCatAnimationController::RaiseBars() {
    // Front and back bars get the same height and time, so they rise as one, and the shade's fade
    // takes equally long. Each part is looked up on its own, so one that is missing does not hold
    // back the others.
    Sound::PlaySE("jail", 1.0f);
    for (const char* bars : {"PrisonFront", "PrisonBack"})
        if (GameObject* o = ViewObject(*this, bars, "BossCatAnimationController"))
            Tweens::MoveLocalY(o->transform(), barsRaisedY, barsRaiseTime);
    // The cell's shade goes with its bars, so no outline of the cell stays on the wall.
    if (GameObject* shade = ViewObject(*this, "PrisonShade", "BossCatAnimationController"))
        if (auto* picture = shade->GetComponent<Graphic>()) Tweens::Fade(picture, 0.0f, barsRaiseTime);
}

// The boss has gone: its tap goes with it (the next building of the room hides the boss for good).
void BossCatAnimationController::AnimationEnd() {
    // The flag is stored first, so the progress is kept even if no "Body" is found.
    UserData::SetFlag(flag::ShowBossAnimationEnd, true);
    if (GameObject* body = ViewObject(*this, "Body", "BossCatAnimationController")) body->SetActive(false);
}
void BossCatAnimationController::ShowGameOverImage() {
    ShowRoomObject(*this, "BossCatAnimationController", "GameOverImage");
}

void BossCatAnimationController::SetGameOver() {
    // Ends the sound that SetSoundBiribiri started before the scene changes, and takes back the
    // switch's flag so that it is not left set in the stored progress.
    Sound::StopSE("biribiri");
    UserData::SetFlag(flag::OnClickSwitch, false);
    LayoutController::ChangeScene("MovieAdBeforeScene");
}

// Barrel -------------------------------------------------------------------------------------------

void CatObjectAnimationController::Start() {
    // The first OnEnable has already used the reference from the prefab by now; what is found here
    // serves later activations.
    animator = Ref<Animator>(gameObject()->GetComponent<Animator>());
}

void CatObjectAnimationController::OnEnable() {
    // Without an animator there is nothing to trigger, so the hook stops with a warning. If both
    // flags are set, "GameOver" wins and "Failure" plays; with neither set no trigger is fired.
    if (!animator) {
        LogWarning("CatObjectAnimationController: no animator set; the barrel's animation does not start");
        return;
    }
    if (UserData::GetFlag(flag::GameOver))
        animator->SetTrigger("Failure");
    else if (UserData::GetFlag(flag::GameClear))
        animator->SetTrigger("Clear");
}

void CatObjectAnimationController::SetSoundWaterThrow() {
    Sound::PlaySE("WaterThrow", 1.0f);
}
void CatObjectAnimationController::SetSoundWaterBukubuku() {
    Sound::PlaySE("bukubuku", 1.0f);
}
void CatObjectAnimationController::SetSoundStupid() {
    Sound::PlaySE("stupid", 1.0f);
}
void CatObjectAnimationController::StopSound() {
    Sound::StopSE("bukubuku");
}
void CatObjectAnimationController::ShowGameOverImage() {
    ShowRoomObject(*this, "CatObjectAnimationController", "GameOverImage");
}

void CatObjectAnimationController::SetGameClear() {
    // The flag is stored before the scene changes, so the next scene already finds the game
    // cleared.
    UserData::SetFlag(flag::GameClear, true);
    LayoutController::ChangeScene("MangaScene");
}
void CatObjectAnimationController::SetGameOver() {
    LayoutController::ChangeScene("MovieAdBeforeScene");
}

NR_REGISTER_COMPONENT(BossCatAnimationController) {
    type.Method("SetSoundBiribiri", &BossCatAnimationController::SetSoundBiribiri)
        .Method("SetSoundStupid", &BossCatAnimationController::SetSoundStupid)
        .Method("StopSound", &BossCatAnimationController::StopSound)
        .Method("ArrowButtonOff", &BossCatAnimationController::ArrowButtonOff)
        .Method("RaiseBars", &BossCatAnimationController::RaiseBars)
        .Method("AnimationEnd", &BossCatAnimationController::AnimationEnd)
        .Method("ShowGameOverImage", &BossCatAnimationController::ShowGameOverImage)
        .Method("SetGameOver", &BossCatAnimationController::SetGameOver);
}
NR_REGISTER_COMPONENT(CatObjectAnimationController) {
    // The animator is registered as a field so that the prefab can fill it before the first
    // OnEnable.
    type.Field("animator", &CatObjectAnimationController::animator)
        .Method("SetSoundWaterThrow", &CatObjectAnimationController::SetSoundWaterThrow)
        .Method("SetSoundWaterBukubuku", &CatObjectAnimationController::SetSoundWaterBukubuku)
        .Method("SetSoundStupid", &CatObjectAnimationController::SetSoundStupid)
        .Method("StopSound", &CatObjectAnimationController::StopSound)
        .Method("ShowGameOverImage", &CatObjectAnimationController::ShowGameOverImage)
        .Method("SetGameClear", &CatObjectAnimationController::SetGameClear)
        .Method("SetGameOver", &CatObjectAnimationController::SetGameOver);
}
