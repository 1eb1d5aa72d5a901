// Room 1: the toilet, the handrail and the sink with its cabinet and drain pipe; details
// "Toilet" (view only), "Handrail" and "SinkQuest" (puzzles), "Sink" and "Pipe".
#include "engine/Registry.h"
#include "game/content/ViewController.h"

// The two tables drive the room, while the sink has a method of its own because its tap depends on
// a flag.
class Room1Controller : public RoomController {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    const std::vector<TapRule>& Taps() const override { return taps; }
    const std::vector<FlagRule>& FlagRules() const override { return flags; }

    // Until the cabinet puzzle is solved a tap on the sink does nothing. The key begins with R2
    // although this is room 1, and the flag rules below use the same spelling, so change both
    // together.
    void OnClickSink() {
        if (Flag("R2SinkQuestClear")) game().ShowDetail("Sink");
    }
};

// The handrail is listed under two names because "GetItemPipe" swaps one object for the other, and
// both have to open the same view.
const std::vector<TapRule> Room1Controller::taps = {
    {"Toilet", OpenDetail("Toilet")},           {"Handrail1", OpenDetail("Handrail")},
    {"Handrail2", OpenDetail("Handrail")},      {"Sink", Do<&Room1Controller::OnClickSink>()},
    {"SinkDoorPanel", OpenDetail("SinkQuest")},
};

// A row pairs a flag with the objects it takes away and then those it brings in. "Driver" is in
// two rows: the tape brings it in and picking it up takes it away. Keep the pickup row below the
// tape row, so that working from the top ends with the driver gone.
const std::vector<FlagRule> Room1Controller::flags = {
    {"R2SinkQuestClear", {"SinkDoorCloseObject"}, {"SinkDoorOpenObject"}},
    {"OnClickTape", {"SinkPipe1"}, {"SinkPipe2", "Driver"}},
    {"GetItemDriver", {"Driver"}, {}},
    {"GetItemPipe", {"Handrail1"}, {"Handrail2"}},
    {"OnClickHole", {"SinkHoleClose"}, {"SinkHoleOpen"}},
};

class DetailSinkController : public DetailController {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    const std::vector<TapRule>& Taps() const override { return taps; }
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

// "OnClickHole" swaps these two objects, so both need a row for the pipe view to open in either
// state.
const std::vector<TapRule> DetailSinkController::taps = {
    {"HoleClose", OpenDetail("Pipe")},
    {"HoleOpen", OpenDetail("Pipe")},
};

// Follows the same three flags as the room, but with this view's own object names: "Tape" here
// stands where the room has "SinkPipe1". A change to one table usually needs its match in the
// other.
const std::vector<FlagRule> DetailSinkController::flags = {
    {"OnClickTape", {"Tape"}, {"Driver"}},
    {"GetItemDriver", {"Driver"}, {}},
    {"OnClickHole", {"HoleClose"}, {"HoleOpen"}},
};

class DetailPipeController : public DetailController {
public:
    static const std::vector<FlagRule> flags;
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

// One flag covers both screws, so they go together. "OnClickHole" is also a row in the room and in
// the sink view, which keeps the three pictures of the drain in step.
const std::vector<FlagRule> DetailPipeController::flags = {
    {"UseItemWrench", {"ScrewLeft", "ScrewRight"}, {}},
    {"OnClickHole", {"HoleCloseObject"}, {"HoleOpenObject"}},
    {"GetItemIronRod", {"IronRod"}, {}},
};

// Adds nothing to the base, but gives "SinkQuest" a type under the controller name listed in the
// room map.
class DetailSinkQuestController : public DetailController {};
class DetailHandrailController : public DetailController {};

NR_REGISTER_COMPONENT(Room1Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailSinkController) {
    type.Base<DetailController>();
}
NR_REGISTER_COMPONENT(DetailPipeController) {
    type.Base<DetailController>();
}
NR_REGISTER_COMPONENT(DetailSinkQuestController) {
    type.Base<DetailController>();
}
NR_REGISTER_COMPONENT(DetailHandrailController) {
    type.Base<DetailController>();
}
