/*
 * Holds the fixed table of rooms and answers lookups by room number and detail name. Room searches
 * the table, and Detail and ArrowCode build on it, so all three treat an unknown number in one
 * place. The path functions only join strings and do not consult the table.
 */
#include "game/content/RoomMap.h"

namespace {
constexpr DetailKind kView = DetailKind::ViewOnly;
constexpr DetailKind kActions = DetailKind::Actions;
constexpr DetailKind kPuzzle = DetailKind::Puzzle;
}  // namespace

// Built on the first call and kept until the program ends, so the pointers Room and Detail return
// into it stay valid. Controller names are plain strings that must match the class names
// registered in the room sources; the compiler does not check them.
const std::vector<RoomEntry>& RoomMap::Rooms() {
    // Left and right walk the ring 1-2-3-4 and the line 6-7-8 (the game screen's arrows); exits
    // are the doors, holes and manholes tapped in the room.
    static const std::vector<RoomEntry> rooms = {
        {1,
         "Room1Controller",
         "LR",
         {},
         {{"Toilet", "DetailToiletController", kView},
          {"Handrail", "DetailHandrailController", kPuzzle},
          {"Sink", "DetailSinkController", kActions},
          {"SinkQuest", "DetailSinkQuestController", kPuzzle},
          {"Pipe", "DetailPipeController", kActions}}},
        {2, "Room2Controller", "LR", {5}, {{"Key", "DetailKeyController", kActions}}},
        {3, "Room3Controller", "LR", {6}, {{"BomQuest", "DetailBomQuestController", kPuzzle}}},
        {4,
         "Room4Controller",
         "LR",
         {},
         {{"Bed", "DetailBedController", kActions}, {"BedFoot", "DetailBedFootController", kActions}}},
        {5,
         "Room5Controller",
         "N",
         {2},
         {{"Fence", "DetailFenceController", kView},
          {"Hole", "DetailHoleController", kActions},
          {"Bowl", "DetailBowlController", kView}}},
        {6,
         "Room6Controller",
         "R",
         {},
         {{"PipingLeft", "DetailPipingLeftController", kView},
          {"PipingCenter", "DetailPipingCenterController", kActions},
          {"PipingRight", "DetailPipingRightController", kView}}},
        {7, "Room7Controller", "LR", {}, {{"SwitchBoard", "DetailSwitchBoardController", kPuzzle}}},
        {8, "Room8Controller", "L", {9}, {{"Board", "DetailBoardController", kView}}},
        {9, "Room9Controller", "N", {}, {{"Quest", "DetailQuestController", kPuzzle}}},
    };
    return rooms;
}

const RoomEntry* RoomMap::Room(int number) {
    for (const RoomEntry& r : Rooms())
        if (r.number == number) return &r;
    return nullptr;
}

// Names are searched within one room only. Null means either an unknown room or a name that room
// does not list, so callers must test the result.
const DetailEntry* RoomMap::Detail(int room, const std::string& name) {
    const RoomEntry* r = Room(room);
    if (!r) return nullptr;
    for (const DetailEntry& d : r->details)
        if (name == d.name) return &d;
    return nullptr;
}

std::string RoomMap::RoomPath(int number) {
    const std::string n = std::to_string(number);
    return "Prefabs/Room" + n + "/Room" + n;
}

// Room 4 with "BedFoot" gives "Prefabs/Room4/Detail_BedFoot"; a name that is not in the table
// still yields a path.
std::string RoomMap::DetailPath(int room, const std::string& name) {
    return "Prefabs/Room" + std::to_string(room) + "/Detail_" + name;
}

// Room 8 gives "L". Rooms 5 and 9 really have "N", so that result does not prove the number is
// unknown.
std::string RoomMap::ArrowCode(int number) {
    const RoomEntry* r = Room(number);
    return r ? r->arrow : "N";
}
