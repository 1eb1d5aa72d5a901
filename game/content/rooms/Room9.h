#pragma once
// The rules of room 9's answer-check puzzle: the button grid of the river cellar.
#include <optional>

#include "game/content/AnswerCheck.h"

// Fifteen buttons, five across and three down, numbered row by row from the top left; each tap
// turns a button from white to black or back. The grid checks on every OK, solved or not.
class ButtonGridPuzzle : public AnswerCheckRules {
public:
    static constexpr int columns = 5;
    static constexpr int rows = 3;
    static constexpr int buttons = columns * rows;

    ButtonGridPuzzle();
    // A tap on button N: true when it is now black; nothing for a number that is not a button.
    std::optional<bool> OnClickPanel(int n);
    bool IsBlack(int n) const { return IsInput(n) && answer_[n] != 0; }
    static const char* ButtonSprite(bool black) { return black ? "Quest_ButtonBlack" : "Quest_ButtonWhite"; }
};
