// Room 5: the corridor outside the bars; details "Fence" and "Bowl" (view only) and "Hole".
#include "engine/Registry.h"
#include "game/content/ViewController.h"

// The room map gives this room no left or right neighbour, so tapping the fence is the way back to
// room 2.
class Room5Controller : public RoomController {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    static const std::vector<LanguageSprite> sprites;
    const std::vector<TapRule>& Taps() const override { return taps; }
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
    const std::vector<LanguageSprite>& LanguageSprites() const override { return sprites; }
};

// Both hole objects open the same view, since the driver flag swaps one for the other. "Bowl2" has
// a row and "Bowl1" has none, so this table opens the bowl view only from the second.
const std::vector<TapRule> Room5Controller::taps = {
    {"Fence", GoToRoom(2)},        {"HintText", OpenDetail("Fence")}, {"Hole1", OpenDetail("Hole")},
    {"Hole2", OpenDetail("Hole")}, {"Bowl2", OpenDetail("Bowl")},
};

// Room 2 follows the same two flags, so the bowl and the hole change on both sides of the bars.
// There the hole objects are called "HoleClose" and "HoleOpen1".
const std::vector<FlagRule> Room5Controller::flags = {
    {"OnClickBowl", {"Bowl1"}, {"Bowl2"}},
    {"UseItemDriver_HoleClose", {"Hole1"}, {"Hole2"}},
};

const std::vector<LanguageSprite> Room5Controller::sprites = {
    {"BowlAnimText", "BowlAnimText", "Images/Overseas/Title_Texture_Overseas", "Images/Chinese/Title_Texture_Overseas"},
};

class DetailHoleController : public DetailController {
public:
    static const std::vector<FlagRule> flags;
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

// The flag that opens the hole here also swaps "Hole1" for "Hole2" in the room.
const std::vector<FlagRule> DetailHoleController::flags = {
    {"UseItemDriver_HoleClose", {"HoleClose"}, {"HoleOpenObject"}},
    {"GetItemScrew", {"Screw"}, {}},
};

NR_REGISTER_COMPONENT(Room5Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailHoleController) {
    type.Base<DetailController>();
}
