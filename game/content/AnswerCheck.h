#pragma once
// The answer-check puzzles: the player sets a few inputs by tapping and presses OK; the inputs are
// compared with a fixed answer, and either the puzzle is marked solved (its clear flag, and the
// tap text of the same name) or the answer is wrong (the failure tap text) and the inputs go back
// to their start. These are the rules alone, over the progress store; the detail controllers draw
// them.
#include <string>
#include <vector>

// What one puzzle is. Input arrays are indexed from 1 (as the inputs are numbered on screen);
// index 0 is never set by the player and holds 0 in both arrays.
struct AnswerCheckPuzzle {
    std::string clearFlag;    // set on the right answer; also the tap-text key shown then
    std::string failureText;  // tap-text key of a wrong answer
    std::vector<int> start;
    std::vector<int> correctAnswer;
};

enum class AnswerResult { Solved, Wrong };

class AnswerCheckRules {
public:
    explicit AnswerCheckRules(AnswerCheckPuzzle puzzle);
    virtual ~AnswerCheckRules() = default;

    // Compares every input with the answer. Right: the clear flag is set. Wrong: Reset().
    AnswerResult Check();
    // The tap-text key that a result shows.
    const std::string& TapText(AnswerResult result) const;
    // The inputs back to the start.
    virtual void Reset();

    bool IsSolved() const;
    int inputCount() const { return int(answer_.size()) - 1; }
    int Input(int n) const { return answer_.at(n); }
    const std::vector<int>& answer() const { return answer_; }
    const AnswerCheckPuzzle& puzzle() const { return puzzle_; }

    // True before each comparison, false from its first difference.
    bool isEpual = true;

protected:
    bool IsInput(int n) const { return n >= 1 && n <= inputCount(); }
    std::vector<int> answer_;
    const AnswerCheckPuzzle puzzle_;
};
