#pragma once
// What a room or close-up view may ask of the game screen it is shown in: the narrow side of the
// game screen that the views see (the screen itself is GameManager).
#include <string>

#include "game/core/PlayState.h"

class GameScreen {
public:
    virtual void ChangeRoom(int room) = 0;
    virtual void ShowDetail(const std::string& detailName) = 0;
    virtual void HideDetail() = 0;
    virtual void SetArrow(const std::string& arrow) = 0;
    // A failure animation hides the hint button: the hint screen is no way around its game over.
    virtual void ShowHintButton(bool shown) = 0;
    // Whether item N went into the bar (with a full bar it does not).
    virtual bool GetItem(int itemNumber) = 0;
    // The selected item is used: LOST takes it out of the bar.
    virtual void UseItem(bool lost) = 0;
    virtual void ShowTapText(const std::string& textId) = 0;
    // The bar's slots 1 to SlotCount, the item each holds (0: none), and a slot's icon hidden.
    virtual int SlotCount() const = 0;
    virtual int ItemInSlot(int k) const = 0;
    virtual void HideSlotIcon(int k) = 0;
    virtual PlayState& play() = 0;

protected:
    ~GameScreen() = default;
};
