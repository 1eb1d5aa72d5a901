/*
 * Holds the start state, the solution and the tap rule of two puzzles, while the shared base does
 * the answer check. Inputs count from 1, so element 0 of each list is filler.
 */
#include "game/content/EscapePuzzles.h"

#include <vector>

#include "game/core/Flags.h"

// Switchboard -------------------------------------------------------------------------------------

SwitchBoardPuzzle::SwitchBoardPuzzle()
    : AnswerCheckRules({flag::R7CordQuestClear, flag::R7CordQuestFailure, {0, 1, 1, 1}, {0, 1, 3, 2}}) {}

std::optional<int> SwitchBoardPuzzle::OnClickPanel(int n) {
    if (!IsInput(n)) return std::nullopt;
    // 1, 2 and 3 step up by one and 4 goes back to 1. From the start, panel 2 needs two taps to
    // reach 3 and panel 3 one to reach 2.
    answer_[n] = answer_[n] >= wirings ? 1 : answer_[n] + 1;
    return answer_[n];
}

std::string SwitchBoardPuzzle::PanelSprite(int wiring) {
    return "SwitchBoard_Panel_" + std::to_string(wiring);
}

// Button grid -------------------------------------------------------------------------------------

namespace {
std::vector<int> GridAnswer() {
    std::vector<int> answer(ButtonGridPuzzle::buttons + 1, 0);
    // In rows of five, these are row 1 column 2, row 2 column 4, and row 3 columns 3 and 4.
    for (int n : {2, 9, 13, 14}) answer[n] = 1;
    return answer;
}
}  // namespace

ButtonGridPuzzle::ButtonGridPuzzle()
    : AnswerCheckRules({flag::R9ButtonQuestClear, flag::R9ButtonQuestFailure, std::vector<int>(buttons + 1, 0), GridAnswer()}) {
}

std::optional<bool> ButtonGridPuzzle::OnClickPanel(int n) {
    if (!IsInput(n)) return std::nullopt;
    answer_[n] = answer_[n] ? 0 : 1;
    return answer_[n] != 0;
}
