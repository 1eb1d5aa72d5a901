#pragma once
// The room map: every room with its controller, arrow code, ways out and detail views, and every
// detail view with its controller and kind. The game screen, the controllers, the content check
// and the tests read it; resources are "Prefabs/Room<n>/Room<n>" and "Prefabs/Room<n>/Detail_<name>".
#include <string>
#include <vector>

enum class DetailKind { ViewOnly, Actions, Puzzle };

struct DetailEntry {
    const char* name;
    const char* controller;
    DetailKind kind;
};

struct RoomEntry {
    int number;
    const char* controller;
    const char* arrow;                 // the code SetArrow gets
    std::vector<int> exits;            // rooms reached by tapping something in the room
    std::vector<DetailEntry> details;  // opened from this room (or from one of its details)
};

namespace RoomMap {
const std::vector<RoomEntry>& Rooms();
// Null for a number that is no room.
const RoomEntry* Room(int number);
const DetailEntry* Detail(int room, const std::string& name);
std::string RoomPath(int number);
std::string DetailPath(int room, const std::string& name);
// The room's arrow code; "N" for a number that is no room.
std::string ArrowCode(int number);
}  // namespace RoomMap
