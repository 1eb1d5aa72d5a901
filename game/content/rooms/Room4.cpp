// Room 4: the bed with the hook on its pole until it is taken; details "Bed" (the hook on the pole
// by the pillow) and "BedFoot" (the plate
// screwed to the bed's foot, with the blue code beneath it).
#include "engine/Registry.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"

class Room4Controller : public ViewTables<Room4Controller, RoomController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
};

const std::vector<TapRule> Room4Controller::taps = {
    {"Bed", OpenDetail("Bed")},
    {"PlateClickObject", OpenDetail("BedFoot")},
};

const std::vector<FlagRule> Room4Controller::flags = {
    {flag::OnClickPlate, {"Plate"}, {}},
    {flag::GetItemHook, {"Hook"}, {}},
};

class DetailBedController : public ViewTables<DetailBedController, DetailController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;

    void GetItemHook() { PickUp(Item::Hook, flag::GetItemHook); }
};

const std::vector<TapRule> DetailBedController::taps = {
    {"Hook", Do<&DetailBedController::GetItemHook>()},
};

const std::vector<FlagRule> DetailBedController::flags = {
    {flag::GetItemHook, {"Hook"}, {}},
};

class DetailBedFootController : public ViewTables<DetailBedFootController, DetailController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;

    // The screwdriver takes both screws out and stays in the bar.
    void UseItemDriver_Plate() {
        game().UseItem(false);
        SetFlag(flag::UseItemDriver_Plate);
        game().ShowTapText("OnlySEMonoIn");
        ChangeImagesByFlag();
    }
    void OnClickPlate() {
        if (!Flag(flag::UseItemDriver_Plate)) return;
        SetFlag(flag::OnClickPlate);
        ChangeImagesByFlag();
    }
};

const std::vector<TapRule> DetailBedFootController::taps = {
    {"ScrewLeft", Use(Item::Driver, Do<&DetailBedFootController::UseItemDriver_Plate>())},
    {"ScrewRight", Use(Item::Driver, Do<&DetailBedFootController::UseItemDriver_Plate>())},
    {"Plate", Do<&DetailBedFootController::OnClickPlate>()},
};

const std::vector<FlagRule> DetailBedFootController::flags = {
    {flag::UseItemDriver_Plate, {"ScrewLeft", "ScrewRight"}, {}},
    {flag::OnClickPlate, {"Plate"}, {}},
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
