#pragma once
// The detail views that are answer-check puzzles: taps change the inputs of the view's rules, the
// view draws them, and OK ("ButtonOk", chained taps off) runs the one comparison all puzzles share.
#include "game/content/AnswerCheck.h"
#include "game/content/ViewController.h"

enum class Motion { AtOnce, Animated };

class AnswerCheckController : public DetailController {
public:
    // OK: right shows the clear text and what the answer reveals; wrong shows the failure text
    // and puts the inputs back to their start.
    void AnswerCheck();

protected:
    virtual AnswerCheckRules& Rules() = 0;
    // Runs before the comparison; true when it has handled the press (a solved puzzle's OK).
    virtual bool BeforeCheck() { return false; }
    // What the right answer changes in the view at once.
    virtual void OnSolved() {}
    // Draws the current inputs.
    virtual void DrawInputs(Motion motion) = 0;
    // Every opening starts from the start inputs.
    void ResetInputs() override;
};

// A tap on input N of the puzzle view C.
template <class C>
TapAction Panel(int n) {
    TapAction a{[n](ViewController& v) { static_cast<C&>(v).OnClickPanel(n); }};
    a.input = true;
    return a;
}
