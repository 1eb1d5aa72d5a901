// Room 4: the bed; details "Bed" (the hook) and "BedFoot" (the screwed plate).
#include "engine/Registry.h"
#include "game/content/ViewController.h"

// Only the plate changes in the room itself; the hook and the screws belong to the detail views.
class Room4Controller : public RoomController {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    const std::vector<TapRule>& Taps() const override { return taps; }
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

// The tap target is "PlateClickObject", not the "Plate" that the flag rule takes away, so that
// rule does not name the way into "BedFoot".
const std::vector<TapRule> Room4Controller::taps = {
    {"Bed", OpenDetail("Bed")},
    {"PlateClickObject", OpenDetail("BedFoot")},
};

const std::vector<FlagRule> Room4Controller::flags = {
    {"OnClickPlate", {"Plate"}, {}},
};

// Has no tap table of its own and adds only the rule for the hook.
class DetailBedController : public DetailController {
public:
    static const std::vector<FlagRule> flags;
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

const std::vector<FlagRule> DetailBedController::flags = {
    {"GetItemHook", {"Hook"}, {}},
};

class DetailBedFootController : public DetailController {
public:
    static const std::vector<FlagRule> flags;
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

// The plate comes off in two stages with a flag each: the driver removes both screws at once, then
// the tap removes the plate. "OnClickPlate" also clears the plate in the room, so keep the key the
// same in both tables.
const std::vector<FlagRule> DetailBedFootController::flags = {
    {"UseItemDriver_Plate", {"ScrewLeft", "ScrewRight"}, {}},
    {"OnClickPlate", {"Plate"}, {}},
};

NR_REGISTER_COMPONENT(Room4Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailBedController) {
    type.Base<DetailController>();
}
NR_REGISTER_COMPONENT(DetailBedFootController) {
    type.Base<DetailController>();
}
