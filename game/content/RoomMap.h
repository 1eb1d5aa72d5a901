#pragma once
// The room map: every room with its controller, the rooms its arrows walk to, whether it is a
// checkpoint, its ways out and detail views, and every detail view with its controller and kind.
// The game screen, the controllers, the content check and the tests read it; resources are
// "Prefabs/Room<n>/Room<n>" and "Prefabs/Room<n>/Detail_<name>".
#include <string>
#include <vector>

enum class DetailKind { ViewOnly, Actions, Puzzle };

struct DetailEntry {
    const char* name;
    const char* controller;
    DetailKind kind;
};

// Where the game screen opens: on the start room, or on the last checkpoint room visited.
enum class Checkpoint { None, Start, Visited };

struct RoomEntry {
    int number;
    const char* controller;
    int left;                          // the room the left arrow walks to; 0: no left arrow
    int right;                         // the same for the right arrow
    Checkpoint checkpoint;             // Visited: a visit sets "VisitRoom<n>"
    std::vector<int> exits;            // rooms reached by tapping something in the room
    std::vector<DetailEntry> details;  // opened from this room (or from one of its details)
};

namespace RoomMap {
// The game's rooms, then any added to this run of the engine.
const std::vector<RoomEntry>& Rooms();
// A room whose file, controller and prefabs live outside the game's own (a room being made, a
// test's room): its row joins the map until the engine is reset. A number already in the map is
// refused with a logged error.
void AddRoom(RoomEntry room);
// Null for a number that is no room.
const RoomEntry* Room(int number);
const DetailEntry* Detail(int room, const std::string& name);
std::string RoomPath(int number);
std::string DetailPath(int room, const std::string& name);
// The room's arrow code for SetArrow ("L", "R", "LR" or "N"), from its neighbours; "N" for a
// number that is no room.
std::string ArrowCode(int number);
// The room the arrow WAY walks to from room NUMBER; 0 where it leads nowhere.
enum class Way { Left, Right };
int Neighbour(int number, Way way);
// The flag a visit to checkpoint room NUMBER sets ("VisitRoom6").
std::string VisitFlag(int number);
// The room the game screen opens on: the last checkpoint in the map whose visit is stored, else
// the start room.
int FirstRoom();
}  // namespace RoomMap
