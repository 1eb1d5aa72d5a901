/*
 * Gives three puzzles their own way of turning taps into inputs, while the comparison stays in
 * AnswerCheckRules. Lamps and handrail keep their inputs in memory. The wall also writes its rod
 * positions to UserData and works from those, so AnswerSet has to load them before a check.
 */
#include "game/content/CellPuzzles.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/core/Flags.h"
#include "game/flow/UserData.h"

using engine::LogWarning;

// Lamps ------------------------------------------------------------------------------------------

LampPuzzle::LampPuzzle() : AnswerCheckRules({flag::R2SinkQuestClear, flag::R2SinkQuestFailure, {0, 0, 0, 0}, {0, 5, 3, 4}}) {}

bool LampPuzzle::OnClickPanel(int n) {
    if (IsSolved() || !IsInput(n)) return false;
    // Steps up by one and goes from lanpNumber back to 0, so a colour tapped past is reached again
    // after a full round.
    answer_[n] = answer_[n] < lanpNumber ? answer_[n] + 1 : 0;
    return true;
}

std::string LampPuzzle::LampName(int colour, int lamp) {
    return std::string(color.at(colour)) + "Lanp_" + std::to_string(lamp);
}

// Handrail ---------------------------------------------------------------------------------------

HandrailPuzzle::HandrailPuzzle()
    : AnswerCheckRules({flag::R2HandrailQuestClear, flag::R2HandrailQuestFailure, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 2, 1, 2}}) {}

// N is the side pressed, 1 or 2, and not an input number. Press k is stored in input k, so 1, 2,
// 2, 1, 2 gives the right answer. Presses after the last input are counted but not stored.
bool HandrailPuzzle::OnClickPanel(int n) {
    if (IsSolved() || (n != 1 && n != 2)) return false;
    ++pushCount;
    if (pushCount <= presses) answer_[pushCount] = n;
    return true;
}

void HandrailPuzzle::Reset() {
    AnswerCheckRules::Reset();
    // Without this the next press would carry on from the old count and leave the first inputs at
    // 0.
    pushCount = 0;
}

// Wall -------------------------------------------------------------------------------------------

namespace {
const char* const answerSetFlag = flag::AnswerSet;
const char* const wallClickCount = "WallClickCount";
const char* const ironRodFlag = flag::UseItemIronRod;
}  // namespace

WallPuzzle::WallPuzzle() : AnswerCheckRules({flag::R3BomQuestClear, flag::R3BomQuestFailure, {0, 1, 3, 5}, {0, 5, 1, 3}}) {}

// The first call stores the start positions and sets the flag; later calls skip that and load what
// the player left.
void WallPuzzle::AnswerSet() {
    if (!UserData::GetFlag(answerSetFlag)) {
        answer_ = puzzle_.start;
        Store();
        UserData::SetFlag(answerSetFlag, true);
    }
    for (int n = 1; n <= inputCount(); ++n) answer_[n] = StoredPosition(n);
}

std::optional<int> WallPuzzle::OnClickPanel(int n) {
    // The third rod cannot be turned until the iron rod is fitted. An empty result means the tap
    // changed nothing.
    if (!IsInput(n) || (n == 3 && !IsIronRodFitted())) return std::nullopt;
    int position = StoredPosition(n);
    answer_[n] = position >= positions ? 1 : position + 1;
    UserData::SetBomQuestAnswer(n, answer_[n]);
    return answer_[n];
}

void WallPuzzle::Reset() {
    AnswerCheckRules::Reset();
    // Taps step from the stored position, so without this the next tap would go on from the wrong
    // answer.
    Store();
}

float WallPuzzle::RodAngle(int position) {
    // The clamp keeps at() from being asked for a position outside 1 to positions.
    return rodRotate.at(std::clamp(position, 1, positions));
}

// A value out of range is replaced in the result but not in the store: a stored 0 for rod 2 reads
// as its start, 3.
int WallPuzzle::StoredPosition(int n) const {
    int stored = UserData::GetBomQuestAnswer(n);
    if (stored >= 1 && stored <= positions) return stored;
    LogWarning("DetailBomQuestController: stored rod position BomQuestNumber" + std::to_string(n) + " = " +
               std::to_string(stored) + " is not 1 to 8; the rod starts at " + std::to_string(puzzle_.start[n]));
    return puzzle_.start[n];
}

void WallPuzzle::Store() const {
    for (int n = 1; n <= inputCount(); ++n) UserData::SetBomQuestAnswer(n, answer_[n]);
}

// Counts one panel per tap and returns false once wallPanels is reached, with nothing written.
bool WallPuzzle::TapPanel() {
    int count = WallClickCount();
    if (count >= wallPanels) return false;
    UserData::SetInt(wallClickCount, count + 1);
    UserData::SetFlag(flag::UseItemDriver, true);
    return true;
}

int WallPuzzle::WallClickCount() {
    // A negative stored count reads as 0, and one too large reads as finished.
    return std::clamp(UserData::GetInt(wallClickCount), 0, wallPanels);
}

// Lets OnClickPanel accept taps on input 3.
void WallPuzzle::FitIronRod() {
    UserData::SetFlag(ironRodFlag, true);
}
bool WallPuzzle::IsIronRodFitted() {
    return UserData::GetFlag(ironRodFlag);
}
