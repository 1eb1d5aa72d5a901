/*
 * Compares the progress flags with the six bar slots to find items the player should hold but no
 * slot has. Entries ties each item to the flag that brings it in and the one that takes it out,
 * and the repair clears the first so that the item can be found again. ReturnLostItems does not
 * ask BarWasDamaged itself; that decision is left to the caller.
 */
#include "game/content/ItemLedger.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"

namespace {

constexpr int kBarSlots = 6;

bool InBar(int item) {
    for (int k = 1; k <= kBarSlots; ++k)
        if (UserData::GetItemNumber(k) == item) return true;
    return false;
}

bool Carried(const ItemLedger::Entry& e) {
    // An empty goneWhen starts with the terminating zero, so its flag is not looked up and the
    // item stays carried once found.
    return UserData::GetFlag(e.foundBy) && !(*e.goneWhen && UserData::GetFlag(e.goneWhen));
}

}  // namespace

const std::vector<ItemLedger::Entry>& ItemLedger::Entries() {
    // A combination's flag is both goneWhen of its parts and foundBy of its result, so clearing it
    // brings the parts back into question.
    static const std::vector<Entry> entries = {
        {Item::Paper, flag::GetItemPaper, ""},
        {Item::WoodBoard, flag::GetItemWoodBoard, flag::ItemSynthesis11Get},
        {Item::Driver, flag::GetItemDriver, ""},
        {Item::Hook, flag::GetItemHook, flag::ItemSynthesis6Get},
        {Item::Pipe, flag::GetItemPipe, flag::ItemSynthesis6Get},
        {Item::HookedPipe, flag::ItemSynthesis6Get, ""},
        {Item::Key, flag::GetItemKey, flag::DoorOpen},
        {Item::IronRod, flag::GetItemIronRod, flag::UseItemIronRod},
        {Item::Valve, flag::GetItemValve, flag::UseItemValve},
        {Item::Screw, flag::GetItemScrew, flag::ItemSynthesis11Get},
        {Item::Wrench, flag::ItemSynthesis11Get, ""},
        {Item::Stopper, flag::GetItemStopper, flag::ItemSynthesis14Get},
        {Item::OpenBarrel, flag::GetItemBarrel, flag::ItemSynthesis14Get},
        {Item::ClosedBarrel, flag::ItemSynthesis14Get, ""},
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
        // If HookedPipe is lost, clearing its flag makes Hook and Pipe count as carried; they
        // stand earlier in the list, so the next pass returns them. The loop ends because flags
        // are only cleared here.
        changed = false;
        for (const Entry& e : Entries()) {
            if (!Carried(e) || InBar(ItemNumber(e.item))) continue;
            UserData::SetFlag(e.foundBy, false);
            engine::LogWarning("ItemLedger: item " + std::to_string(ItemNumber(e.item)) +
                               " was lost with a damaged save; it is back where it is found (\"" + e.foundBy +
                               "\" cleared)");
            returned.push_back(ItemNumber(e.item));
            changed = true;
        }
    }
    return returned;
}
