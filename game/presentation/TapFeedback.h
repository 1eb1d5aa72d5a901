#pragma once
// Whether a tap was answered. Everything a player can see or hear change counts itself here (a
// sound, a stored change of progress, an object shown or hidden, a view, the selection or a text),
// so a tap handler can tell a tap that changed nothing from one that did.
class TapFeedback {
public:
    static void Answered() { ++answers_; }
    static unsigned long Answers() { return answers_; }

private:
    static inline unsigned long answers_ = 0;
};
