#pragma once
// Where each item comes from and what takes it out of the bar, in progress flags. With it a bar
// whose slot entries were lost with a damaged save is mended: an item the flags say is carried,
// but that no slot holds, goes back to where it is found (its pick-up or combination flag is
// cleared), so the game stays winnable.
#include <string>
#include <vector>

#include "game/core/Items.h"

class ItemLedger {
public:
    struct Entry {
        Item item;
        const char* foundBy;   // the flag set when it enters the bar
        const char* goneWhen;  // the flag set when it leaves the bar for good; "" when it never does
    };
    static const std::vector<Entry>& Entries();

    // True when a slot entry ("Item1" to "Item6") was dropped as damaged when the store was read.
    static bool BarWasDamaged();
    // Sends back every item the flags say is carried but no slot holds; returns them in order.
    static std::vector<int> ReturnLostItems();
};
