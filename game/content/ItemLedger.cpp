#include "game/content/ItemLedger.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/flow/UserData.h"

namespace {

constexpr int kBarSlots = 6;

bool InBar(int item) {
    for (int k = 1; k <= kBarSlots; ++k)
        if (UserData::GetItemNumber(k) == item) return true;
    return false;
}

bool Carried(const ItemLedger::Entry& e) {
    return UserData::GetFlag(e.foundBy) && !(*e.goneWhen && UserData::GetFlag(e.goneWhen));
}

}  // namespace

const std::vector<ItemLedger::Entry>& ItemLedger::Entries() {
    static const std::vector<Entry> entries = {
        {1, "GetItemPaper", ""},
        {2, "GetItemWoodBoard", "ItemSynthesis11Get"},
        {3, "GetItemDriver", ""},
        {4, "GetItemHook", "ItemSynthesis6Get"},
        {5, "GetItemPipe", "ItemSynthesis6Get"},
        {6, "ItemSynthesis6Get", ""},
        {7, "GetItemKey", "DoorOpen"},
        {8, "GetItemIronRod", "UseItemIronRod"},
        {9, "GetItemValve", "UseItemValve"},
        {10, "GetItemScrew", "ItemSynthesis11Get"},
        {11, "ItemSynthesis11Get", ""},
        {12, "GetItemStopper", "ItemSynthesis14Get"},
        {13, "GetItemBarrel", "ItemSynthesis14Get"},
        {14, "ItemSynthesis14Get", ""},
    };
    return entries;
}

bool ItemLedger::BarWasDamaged() {
    const auto& dropped = engine::PlayerPrefs::DroppedKeys();
    for (int k = 1; k <= kBarSlots; ++k)
        if (std::find(dropped.begin(), dropped.end(), "Item" + std::to_string(k)) != dropped.end()) return true;
    return false;
}

std::vector<int> ItemLedger::ReturnLostItems() {
    std::vector<int> returned;
    // Undoing a combination makes its parts carried again, so repeat until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (const Entry& e : Entries()) {
            if (!Carried(e) || InBar(e.item)) continue;
            UserData::SetFlag(e.foundBy, false);
            engine::LogWarning("ItemLedger: item " + std::to_string(e.item) +
                               " was lost with a damaged save; it is back where it is found (\"" + e.foundBy +
                               "\" cleared)");
            returned.push_back(e.item);
            changed = true;
        }
    }
    return returned;
}
