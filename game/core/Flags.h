#pragma once
// The progress flags: store entries that are true when exactly 1. Every flag the game sets or
// reads by a fixed name is one row of NR_FLAGS; code names them as flag::Name, and the content
// check refuses a rule on a flag that is not here.
#include <string>
#include <vector>

#define NR_FLAGS(X)                                                                                           \
    /* the game as a whole */                                                                                \
    X(GameStart) X(TutorialFinish) X(ItemMax) X(GameOver) X(GameClear) X(GetNoReviewPopup) X(pause)        \
    /* checkpoints */                                                                                        \
    X(VisitRoom6) X(VisitRoom9)                                                                              \
    /* items found and combined */                                                                           \
    X(GetItemPaper) X(GetItemWoodBoard) X(GetItemDriver) X(GetItemHook) X(GetItemPipe) X(GetItemKey)         \
    X(GetItemIronRod) X(GetItemValve) X(GetItemScrew) X(GetItemStopper) X(GetItemBarrel)                     \
    X(ItemSynthesis6Get) X(ItemSynthesis11Get) X(ItemSynthesis14Get)                                         \
    /* the cell */                                                                                           \
    X(R2SinkQuestClear) X(R2SinkQuestFailure) X(R2HandrailQuestClear) X(R2HandrailQuestFailure)              \
    X(R3BomQuestClear) X(R3BomQuestFailure) X(OnClickTape) X(OnClickHole) X(UseItemWrench) X(DoorOpen)       \
    X(OnClickBowl) X(UseItemDriver_HoleClose) X(UseItemDriver_Plate) X(OnClickPlate) X(UseItemDriver)        \
    X(UseItemIronRod) X(AnswerSet) X(ShowBombAnimation) X(OnClickSoil)                                       \
    /* beyond the wall */                                                                                    \
    X(UseItemValve) X(OnClickValve) X(R7CordQuestClear) X(R7CordQuestFailure) X(OnClickSwitch)               \
    X(ShowBossAnimation) X(ShowBossAnimationEnd) X(OnClickManHole) X(R9ButtonQuestClear)                     \
    X(R9ButtonQuestFailure)

namespace flag {
#define NR_FLAG_NAME(name) inline constexpr const char* name = #name;
NR_FLAGS(NR_FLAG_NAME)
#undef NR_FLAG_NAME

// Every row, in order.
const std::vector<const char*>& All();
// Whether NAME is one of the rows.
bool IsFlag(const std::string& name);
}  // namespace flag
