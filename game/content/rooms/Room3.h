#pragma once
// The rules of room 3's answer-check puzzle: the wall with three rod dials.
#include <array>
#include <optional>

#include "game/content/AnswerCheck.h"

// The wall: a screwed panel opened by five taps, a third dial freed by fitting the iron rod, and
// three rods that turn in eight steps of 45 degrees. The rod positions are kept in the progress
// store, so they stay where the player left them across visits and restarts.
class WallPuzzle : public AnswerCheckRules {
public:
    static constexpr int positions = 8;
    static constexpr int wallPanels = 5;
    // Rod angle for positions 0 to 8 (position 0 is never used).
    static constexpr std::array<float, 9> rodRotate{0.0f,    0.0f,    -45.0f,  -90.0f, -135.0f,
                                                    -180.0f, -225.0f, -270.0f, -315.0f};

    WallPuzzle();
    // The opening of the view: on the first one ever the start positions are stored; then the
    // stored positions are read. A stored position outside 1 to 8 reads as its rod's start.
    void AnswerSet();
    // A tap on rod N's button: the next position, 8 wrapping to 1, stored at once. Nothing
    // (nullopt) for a rod that cannot turn: the third before the iron rod is fitted.
    std::optional<int> OnClickPanel(int n);
    // The rods back to their start positions, stored.
    void Reset() override;
    static float RodAngle(int position);

    // One tap on the screwed panel. False once it is open.
    static bool TapPanel();
    // How many of the panel's taps are done, 0 to 5.
    static int WallClickCount();
    static bool IsOpen() { return WallClickCount() == wallPanels; }
    // Fits the iron rod into the red hole, freeing the third dial.
    static void FitIronRod();
    static bool IsIronRodFitted();

private:
    // Position N read from the store, checked.
    int StoredPosition(int n) const;
    void Store() const;
};
