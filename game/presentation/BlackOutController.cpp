/*
 * Fades the screen to black and back by changing one overlay picture's alpha frame by frame. Awake
 * stores the overlay in the shared state and switches it off; the static calls then reach it
 * through S() and run the fades as routines on it. isBlackOuting turns true in FadeOut or
 * DirectBlack and stays true while the screen is black, so each of them needs a FromBlack or
 * ForceDisable afterwards.
 */
#include "game/presentation/BlackOutController.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/UI.h"
#include "game/core/PlayState.h"

using namespace engine;

BlackOutState& BlackOutController::S() {
    return PlayState::Part<BlackOutState>();
}
GameObject* BlackOutController::GO() {
    return S().GO.get();
}
bool BlackOutController::isBlackOuting() {
    return S().isBlackOuting;
}

void BlackOutController::Awake() {
    S().GO = Ref<GameObject>(gameObject());
    S().SR = Ref<Image>(GetComponent<Image>());
    if (!S().SR) LogError("BlackOutController: the overlay has no image");
    S().blackOutController = Ref<BlackOutController>(this);
    gameObject()->SetActive(false);
}

float BlackOutController::Alpha() { return S().SR ? S().SR->color.a : 0.0f; }

void BlackOutController::SetAlpha(float alpha) {
    if (S().SR) S().SR->color = Color{0, 0, 0, alpha};
}

void BlackOutController::ShowOverlay() {
    if (S().GO) S().GO->SetActive(true);
}

namespace {
// Lives in the fade's routine frame, which is destroyed when the routine ends or is stopped: a
// fade that never reached its end runs the cancel action.
struct CancelGuard {
    std::function<void()> action;
    bool reached = false;
    ~CancelGuard() {
        if (!reached && action) action();
    }
};
}  // namespace

void BlackOutController::ToBlack(std::function<void()> finishAction, std::function<void()> cancelAction) {
    if (!S().blackOutController) {
        // Without an overlay the change still happens, only unfaded, so callers waiting on
        // finishAction are not left hanging.
        LogError("BlackOutController: no overlay; changing at once");
        if (finishAction) finishAction();
        return;
    }
    // Cleared before the overlay is shown, so that black left from earlier does not flash up.
    SetAlpha(0);
    ShowOverlay();
    S().blackOutCoroutine = S().blackOutController->StartCoroutine(
        S().blackOutController->FadeOut(std::move(finishAction), std::move(cancelAction)));
}

Routine BlackOutController::FadeOut(std::function<void()> finishAction, std::function<void()> cancelAction) {
    CancelGuard guard{std::move(cancelAction)};
    S().isBlackOuting = true;
    float counter = 1;
    SetAlpha(counter / fadeFrameCount);
    co_await NextFrame();
    // Alpha climbs from 1/14 (about 0.07) to 14/14; counter 15 leaves the loop one frame after
    // full black.
    for (;;) {
        counter += 1;
        if (counter > fadeFrameCount) break;
        SetAlpha(counter / fadeFrameCount);
        co_await NextFrame();
    }
    // Set before the callback, so cancelAction cannot run as well if the callback ends this
    // routine.
    guard.reached = true;
    if (finishAction) finishAction();
}

void BlackOutController::FromBlack() {
    if (!S().blackOutController) {
        S().isBlackOuting = false;
        return;
    }
    SetAlpha(1);
    ShowOverlay();
    S().blackInCoroutine = S().blackOutController->StartCoroutine(S().blackOutController->FadeIn());
}

Routine BlackOutController::FadeIn() {
    for (int hold = 0; hold < 3; ++hold) co_await NextFrame();
    // Alpha falls from 13/14 (about 0.93) at counter 1 to 0 at 14; the limit 15 is fadeFrameCount
    // + 1 and must change with it.
    int counter = 1;
    SetAlpha(1.0f - float(counter) / fadeFrameCount);
    co_await NextFrame();
    for (;;) {
        counter += 1;
        if (counter >= 15) break;
        SetAlpha(1.0f - float(counter) / fadeFrameCount);
        co_await NextFrame();
    }
    S().isBlackOuting = false;
    if (S().GO) S().GO->SetActive(false);
}

void BlackOutController::DirectBlack() {
    SetAlpha(1);
    ShowOverlay();
    S().isBlackOuting = true;
}

void BlackOutController::ForceDisable() {
    S().blackOutCoroutine.Stop();
    S().blackInCoroutine.Stop();
    S().isBlackOuting = false;
    if (S().GO) S().GO->SetActive(false);
}

NR_REGISTER_COMPONENT(BlackOutController) {}
NR_REGISTER_COMPONENT(BlackOutState) {}
