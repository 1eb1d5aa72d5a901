#pragma once
// The rules of room 7's answer-check puzzle: the switchboard of the boss cat's prison.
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
