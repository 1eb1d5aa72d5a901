/*
 * Holds the fixed table of rooms and answers questions about it: a room's row, its details,
 * neighbours, arrows, resource paths and the room to open on. Lookups go through Rooms(), which
 * gives the fixed table until a room is added and from then on a copy kept in the play state. A
 * new row therefore reaches every lookup without further work, and it is gone when the play state
 * is.
 */
#include "game/content/RoomMap.h"

#include "engine/Log.h"
#include "game/core/PlayState.h"
#include "game/core/UserData.h"

namespace {
constexpr DetailKind kView = DetailKind::ViewOnly;
constexpr DetailKind kActions = DetailKind::Actions;
constexpr DetailKind kPuzzle = DetailKind::Puzzle;
constexpr Checkpoint kNone = Checkpoint::None;
constexpr Checkpoint kStart = Checkpoint::Start;
constexpr Checkpoint kVisited = Checkpoint::Visited;
}  // namespace

namespace {
// Declared ahead because Rooms and AddRoom use it above the long table.
const std::vector<RoomEntry>& GameRooms();

// The rows added to this run: a part of the play state.
struct AddedRooms : engine::Component {
    std::vector<RoomEntry> rows;  // the game's rooms, then the added ones
};
}  // namespace

// Works without a play state too: with none, or with no rooms added, the fixed table is returned.
const std::vector<RoomEntry>& RoomMap::Rooms() {
    PlayState* state = PlayState::Find();
    const AddedRooms* added = state ? state->GetComponent<AddedRooms>() : nullptr;
    return added ? added->rows : GameRooms();
}

void RoomMap::AddRoom(RoomEntry room) {
    // The check has to come before the part is fetched. Once the part exists Rooms() reads its
    // rows, and these are empty until the copy below is made.
    if (Room(room.number)) {
        engine::LogError("RoomMap: room " + std::to_string(room.number) + " is in the map already");
        return;
    }
    AddedRooms& added = PlayState::Part<AddedRooms>();
    // The first addition starts from a copy of the game's rooms, because the added rows replace
    // the fixed table and do not extend it. Adding a row can move the others in memory, so don't
    // keep a pointer from Room or Detail across this call.
    if (added.rows.empty()) added.rows = GameRooms();
    added.rows.push_back(std::move(room));
}

namespace {
const std::vector<RoomEntry>& GameRooms() {
    // Left and right walk the ring 1-2-3-4 and the line 6-7-8 (the game screen's arrows); exits
    // are the doors, holes and manholes tapped in the room. The game opens in the cell (2) until
    // the hole to 6 is passed, and in the cellar (9) once it is reached.
    static const std::vector<RoomEntry> rooms = {
        {1,
         "Room1Controller",
         4, 2, kNone,
         {},
         {{"Toilet", "DetailToiletController", kView},
          {"Handrail", "DetailHandrailController", kPuzzle},
          {"Sink", "DetailSinkController", kActions},
          {"SinkQuest", "DetailSinkQuestController", kPuzzle},
          {"Pipe", "DetailPipeController", kActions}}},
        {2, "Room2Controller", 1, 3, kStart, {5}, {{"Key", "DetailKeyController", kActions}}},
        {3, "Room3Controller", 2, 4, kNone, {6}, {{"BomQuest", "DetailBomQuestController", kPuzzle}}},
        {4,
         "Room4Controller",
         3, 1, kNone,
         {},
         {{"Bed", "DetailBedController", kActions}, {"BedFoot", "DetailBedFootController", kActions}}},
        {5,
         "Room5Controller",
         0, 0, kNone,
         {2},
         {{"Fence", "DetailFenceController", kView},
          {"Hole", "DetailHoleController", kActions},
          {"Bowl", "DetailBowlController", kView}}},
        {6,
         "Room6Controller",
         0, 7, kVisited,
         {},
         {{"PipingLeft", "DetailPipingLeftController", kView},
          {"PipingCenter", "DetailPipingCenterController", kActions},
          {"PipingRight", "DetailPipingRightController", kView}}},
        {7, "Room7Controller", 6, 8, kNone, {}, {{"SwitchBoard", "DetailSwitchBoardController", kPuzzle}}},
        {8, "Room8Controller", 7, 0, kNone, {9}, {{"Board", "DetailBoardController", kView}}},
        {9, "Room9Controller", 0, 0, kVisited, {}, {{"Quest", "DetailQuestController", kPuzzle}}},
    };
    // Built once, on first use, and kept to the end of the program, so references to it stay
    // valid.
    return rooms;
}
}  // namespace

const RoomEntry* RoomMap::Room(int number) {
    for (const RoomEntry& r : Rooms())
        if (r.number == number) return &r;
    return nullptr;
}

// Detail names are looked up within one room, so two rooms may use the same name. An unknown room
// and an unknown detail both give null.
const DetailEntry* RoomMap::Detail(int room, const std::string& name) {
    const RoomEntry* r = Room(room);
    if (!r) return nullptr;
    // The name is a std::string, so this compares the text and not the pointers.
    for (const DetailEntry& d : r->details)
        if (name == d.name) return &d;
    return nullptr;
}

std::string RoomMap::RoomPath(int number) {
    const std::string n = std::to_string(number);
    return "Prefabs/Room" + n + "/Room" + n;
}

std::string RoomMap::DetailPath(int room, const std::string& name) {
    return "Prefabs/Room" + std::to_string(room) + "/Detail_" + name;
}

std::string RoomMap::ArrowCode(int number) {
    const RoomEntry* r = Room(number);
    // Room 1 has 4 on its left and 2 on its right and gives "LR"; room 6 has 0 and 7 and gives
    // "R". Room 5 has neither, so its empty code becomes "N" below.
    std::string code = r ? std::string(r->left ? "L" : "") + (r->right ? "R" : "") : "";
    return code.empty() ? "N" : code;
}

int RoomMap::Neighbour(int number, Way way) {
    const RoomEntry* r = Room(number);
    // Zero means both "no such room" and "no arrow that way", so no room may be numbered 0.
    return !r ? 0 : way == Way::Left ? r->left : r->right;
}

std::string RoomMap::VisitFlag(int number) {
    return "VisitRoom" + std::to_string(number);
}

// Map order decides, not the order of the visits. With no visit stored the result is 2; with only
// "VisitRoom6" stored the walk sets 2, then 6; with "VisitRoom9" as well it ends on 9. An added
// checkpoint room comes after these, so once visited it wins over them.
int RoomMap::FirstRoom() {
    int first = 0;
    for (const RoomEntry& r : Rooms()) {
        // The test for 0 keeps the first start room and stops a later one from replacing a visited
        // checkpoint.
        if (r.checkpoint == Checkpoint::Start && first == 0) first = r.number;
        if (r.checkpoint == Checkpoint::Visited && UserData::GetFlag(VisitFlag(r.number))) first = r.number;
    }
    return first;
}
