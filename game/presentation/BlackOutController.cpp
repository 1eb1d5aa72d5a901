/*
 * Drives the overlay through static calls that start frame-counted routines on the one registered
 * instance. A change usually runs ToBlack, does its work in the finish action and then calls
 * FromBlack. isBlackOuting stays true between the two, and ClickEventBase::MainAction refuses taps
 * while it is set.
 */
#include "game/presentation/BlackOutController.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/UI.h"

using namespace engine;

void BlackOutController::Awake() {
    GO = Ref<GameObject>(gameObject());
    SR = Ref<Image>(GetComponent<Image>());
    if (!SR) LogError("BlackOutController: the overlay has no image");
    // The static handles have to be filled before the object switches itself off, since the static
    // calls reach it only through them.
    blackOutController = Ref<BlackOutController>(this);
    gameObject()->SetActive(false);
}

float BlackOutController::Alpha() { return SR ? SR->color.a : 0.0f; }

void BlackOutController::SetAlpha(float alpha) {
    if (SR) SR->color = Color{0, 0, 0, alpha};
}

void BlackOutController::ShowOverlay() {
    if (GO) GO->SetActive(true);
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
    if (!blackOutController) {
        LogError("BlackOutController: no overlay; changing at once");
        // Without an overlay the change still goes ahead, in the same call and without the cancel
        // action.
        if (finishAction) finishAction();
        return;
    }
    // The alpha is reset before the overlay is shown, so a black left from an earlier fade does
    // not flash up.
    SetAlpha(0);
    ShowOverlay();
    blackOutCoroutine = blackOutController->StartCoroutine(
        blackOutController->FadeOut(std::move(finishAction), std::move(cancelAction)));
}

Routine BlackOutController::FadeOut(std::function<void()> finishAction, std::function<void()> cancelAction) {
    CancelGuard guard{std::move(cancelAction)};
    isBlackOuting = true;
    float counter = 1;
    SetAlpha(counter / fadeFrameCount);
    co_await NextFrame();
    for (;;) {
        counter += 1;
        if (counter > fadeFrameCount) break;
        // The alpha runs from 1/14 to 14/14; at 15 the loop has already ended and the finish
        // action runs on a fully black screen.
        SetAlpha(counter / fadeFrameCount);
        co_await NextFrame();
    }
    // Marked before the call, so a finish action that ends this routine does not set off the
    // cancel action as well.
    guard.reached = true;
    if (finishAction) finishAction();
}

void BlackOutController::FromBlack() {
    if (!blackOutController) {
        // There is nothing to fade, but the flag must still be cleared or taps would stay refused.
        isBlackOuting = false;
        return;
    }
    SetAlpha(1);
    ShowOverlay();
    blackInCoroutine = blackOutController->StartCoroutine(blackOutController->FadeIn());
}

Routine BlackOutController::FadeIn() {
    for (int hold = 0; hold < 3; ++hold) co_await NextFrame();
    int counter = 1;
    SetAlpha(1.0f - float(counter) / fadeFrameCount);
    co_await NextFrame();
    for (;;) {
        counter += 1;
        // The bound is one more than fadeFrameCount: the last step is 14, where the alpha is 1 -
        // 14/14 = 0. Change the two together.
        if (counter >= 15) break;
        SetAlpha(1.0f - float(counter) / fadeFrameCount);
        co_await NextFrame();
    }
    isBlackOuting = false;
    if (GO) GO->SetActive(false);
}

void BlackOutController::DirectBlack() {
    SetAlpha(1);
    ShowOverlay();
    // No routine runs here, so the flag holds until FromBlack or ForceDisable ends it.
    isBlackOuting = true;
}

void BlackOutController::ForceDisable() {
    blackOutCoroutine.Stop();
    blackInCoroutine.Stop();
    isBlackOuting = false;
    if (GO) GO->SetActive(false);
}

NR_REGISTER_COMPONENT(BlackOutController) {}
