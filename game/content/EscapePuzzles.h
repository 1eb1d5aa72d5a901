#pragma once
// The two answer-check puzzles beyond the cell: the switchboard of the boss cat's prison and the
// button grid of the river cellar.
#include <optional>
#include <string>

#include "game/content/AnswerCheck.h"

// Three panels, each showing one of four wirings; a tap shows the next, 4 wrapping to 1.
class SwitchBoardPuzzle : public AnswerCheckRules {
public:
    static constexpr int panels = 3;
    static constexpr int wirings = 4;

    SwitchBoardPuzzle();
    // A tap on panel N: its new wiring, or nothing for a number that is not a panel.
    std::optional<int> OnClickPanel(int n);
    // The sheet's picture of wiring W ("SwitchBoard_Panel_3").
    static std::string PanelSprite(int wiring);
};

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
