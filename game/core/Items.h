#pragma once
// The items of the game. Their numbers are what the progress store keeps in the bar's slots
// ("Item1" .. "Item6") and what the item table in assets/Texts/ItemNames.json is keyed by.
enum class Item : int {
    None = 0,
    Paper = 1,
    WoodBoard = 2,
    Driver = 3,
    Hook = 4,
    Pipe = 5,
    HookedPipe = 6,  // the hook on the pipe
    Key = 7,
    IronRod = 8,
    Valve = 9,
    Screw = 10,
    Wrench = 11,  // the screw on the wooden board
    Stopper = 12,
    OpenBarrel = 13,
    ClosedBarrel = 14,  // the stopper in the barrel
};

constexpr int ItemNumber(Item item) {
    return static_cast<int>(item);
}
