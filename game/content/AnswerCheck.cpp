/*
 * Compares a puzzle's inputs with its fixed answer and records success as a flag in UserData. A
 * right answer leaves the inputs standing; a wrong one calls the virtual Reset, so a puzzle's own
 * Reset runs too.
 */
#include "game/content/AnswerCheck.h"

#include "game/core/UserData.h"

// answer_ is declared before puzzle_ and so is filled first, while PUZZLE still holds its start;
// swapping the two members would copy from a moved-from value.
AnswerCheckRules::AnswerCheckRules(AnswerCheckPuzzle puzzle) : answer_(puzzle.start), puzzle_(std::move(puzzle)) {}

AnswerResult AnswerCheckRules::Check() {
    isEpual = true;
    for (std::size_t i = 0; i < answer_.size() && isEpual; ++i)
        if (i >= puzzle_.correctAnswer.size() || answer_[i] != puzzle_.correctAnswer[i]) isEpual = false;
    // The loop covers answer_ alone, so an input list shorter than the answer is caught by the
    // size test.
    if (isEpual && answer_.size() == puzzle_.correctAnswer.size()) {
        UserData::SetFlag(puzzle_.clearFlag, true);
        return AnswerResult::Solved;
    }
    isEpual = false;
    // Reset also sets isEpual back to true, so callers must use the returned result, not that
    // field.
    Reset();
    return AnswerResult::Wrong;
}

const std::string& AnswerCheckRules::TapText(AnswerResult result) const {
    return result == AnswerResult::Solved ? puzzle_.clearFlag : puzzle_.failureText;
}

void AnswerCheckRules::Reset() {
    answer_ = puzzle_.start;
    isEpual = true;
}

bool AnswerCheckRules::IsSolved() const {
    return UserData::GetFlag(puzzle_.clearFlag);
}
