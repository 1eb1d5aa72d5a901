/*
 * Runs an OK press through the puzzle's rules and shows the outcome.
 */
#include "game/content/AnswerCheckController.h"

#include "engine/Registry.h"

void AnswerCheckController::AnswerCheck() {
    if (BeforeCheck()) return;
    const AnswerResult result = Rules().Check();
    game().ShowTapText(Rules().TapText(result));
    // Check() has already reset wrong inputs, so DrawInputs() draws the start state.
    if (result == AnswerResult::Solved)
        OnSolved();
    else
        DrawInputs(Motion::Animated);
}

void AnswerCheckController::ResetInputs() {
    Rules().Reset();
    DrawInputs(Motion::AtOnce);
}

NR_REGISTER_COMPONENT(AnswerCheckController) {
    type.Base<DetailController>();
}
