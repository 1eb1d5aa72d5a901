// Room 3: the cracked wall with its rod puzzle, the white cat and the wooden board; detail
// "BomQuest" (puzzle). The blasted hole leads to room 6.
#include "engine/Registry.h"
#include "game/content/ViewController.h"

class Room3Controller : public RoomController {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    const std::vector<TapRule>& Taps() const override { return taps; }
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

const std::vector<TapRule> Room3Controller::taps = {
    {"Hole", GoToRoom(6)},
    {"HoleImage", GoToRoom(6)},
    {"WallQuest1", OpenDetail("BomQuest")},
    {"WallQuest2", OpenDetail("BomQuest")},
    {"WhiteCat", Say("OnClickWhiteCat")},
};

const std::vector<FlagRule> Room3Controller::flags = {
    {"GetItemWoodBoard", {"WoodRod"}, {}},
    {"R3BomQuestClear", {}, {"HoleObject"}},
    {"ShowBombAnimation", {"HoleObject", "WhiteCat"}, {"HoleImage"}},
};

class DetailBomQuestController : public DetailController {};

NR_REGISTER_COMPONENT(Room3Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailBomQuestController) {
    type.Base<DetailController>();
}
