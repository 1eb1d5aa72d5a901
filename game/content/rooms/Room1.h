#pragma once
// The rules of room 1's answer-check puzzles: the lamps of the sink cabinet and the handrail's
// button sequence.
#include <array>
#include <string>

#include "game/content/AnswerCheck.h"

// Three colours of five lamps; each tap on a colour's button lights its next lamp, and a tap with
// all five lit puts them out.
class LampPuzzle : public AnswerCheckRules {
public:
    static constexpr int lanpNumber = 5;
    static constexpr std::array<const char*, 4> color{"", "Green", "Red", "Blue"};

    LampPuzzle();
    // A tap on colour N's button. False when nothing changes (the puzzle is solved, or N is not
    // a colour).
    bool OnClickPanel(int n);
    // The lamp object "GreenLanp_3" and so on.
    static std::string LampName(int colour, int lamp);
};

// Two buttons pressed five times in a row; presses beyond the fifth are counted, not recorded.
class HandrailPuzzle : public AnswerCheckRules {
public:
    static constexpr int presses = 5;

    HandrailPuzzle();
    // A press of button N (1 or 2). False when nothing changes (the puzzle is solved).
    bool OnClickPanel(int n);
    void Reset() override;
    int pushCount = 0;
};
