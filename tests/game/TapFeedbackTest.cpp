// What the game says back to a tap through the real tap path: an item tapped where it does nothing
// says so and stays selected, while a tap that does something (or nothing with no item selected)
// adds no line; the white cat's line once it is free; the open barrel looked at; and a line left on
// screen goes when the player walks on or opens a close-up.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "game/content/GameManager.h"
#include "game/core/UserData.h"
#include "tests/support/RoomsFixture.h"

using namespace engine;

namespace {

const char* const kNoEffect = "That won't do anything here.";

class TapFeedbackTest : public testsupport::RoomsTest {};

}  // namespace

TEST_F(TapFeedbackTest, AnItemThatDoesNothingSaysSoAndStaysSelected) {
    // Room, tap target, an item that does nothing there.
    const struct {
        int room;
        const char* target;
        int item;
    } cases[] = {
        {9, "River", 1},           // only a barrel goes on the river
        {2, "FenceDoorClose", 3},  // only the key opens the cell door
        {2, "Bowl1", 1},           // only a pipe reaches the bowl
    };
    Give(1);
    Give(2);
    Give(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        Open(c.room);
        Select(c.item);
        ASSERT_TRUE(Tap(c.target, 4));
        EXPECT_EQ(TapText(), kNoEffect);
        EXPECT_EQ(UserData::selectedItem(), c.item) << "the item stays selected";
        EXPECT_TRUE(Shown("ItemSelect_" + std::to_string(c.item)));
        CloseText();
        // The same tap with nothing selected stays silent.
        UserData::SetSelectedItem(0);
        game().SetItemBagImage();
        ASSERT_TRUE(Tap(c.target, 4));
        EXPECT_EQ(TapText(), "");
    }
}

TEST_F(TapFeedbackTest, AnItemThatDoesSomethingOrHasItsOwnLineGetsNoSecondLine) {
    Give(1);
    Give(5);
    Open(6);
    Select(1);
    ASSERT_TRUE(Tap("Box", 2));
    EXPECT_TRUE(Playing("pyoko")) << "the crate moves whatever is selected";
    EXPECT_EQ(TapText(), "");
    Frames(40);

    Open(2);
    ASSERT_TRUE(Tap("Key", kFade));
    Select(5);
    ASSERT_TRUE(Tap("Key"));
    EXPECT_EQ(TapText(), "I can't quite get hold of it...") << "the plain pipe has its own line at the key";
}

TEST_F(TapFeedbackTest, TheWhiteCatThanksThePlayerOnceTheBarsAreUp) {
    Open(7);
    ASSERT_TRUE(Tap("WhiteCat"));
    EXPECT_EQ(TapText(), "Help me, meow~!");
    CloseText();
    for (const char* flag : {"OnClickValve", "OnClickSwitch", "ShowBossAnimation", "ShowBossAnimationEnd"})
        UserData::SetFlag(flag, true);
    GoTo(7);
    ASSERT_TRUE(Tap("WhiteCat"));
    EXPECT_EQ(TapText(), "Thank you! Let's get out of here together, meow!");
}

TEST_F(TapFeedbackTest, TheOpenBarrelLookedAtShowsItsHole) {
    Give(13);
    Give(14);
    Open(9);
    // Item, the line its popup brings.
    const struct {
        int slot;
        const char* line;
    } cases[] = {{1, "There's an open hole in its side. Water would pour right in."}, {2, ""}};
    for (const auto& c : cases) {
        const std::string slot = "Item_" + std::to_string(c.slot);
        ASSERT_TRUE(Tap(slot, 2));
        ASSERT_TRUE(Tap(slot, 4));
        ASSERT_TRUE(Shown("Popup_GetItem"));
        EXPECT_EQ(TapText(), c.line) << slot;
        ASSERT_TRUE(Tap("ButtonClose", 4));
        EXPECT_EQ(TapText(), "") << "closing the popup takes its line";
    }
}

TEST_F(TapFeedbackTest, ALineDoesNotFollowThePlayerIntoTheNextViewOrRoom) {
    Open(7);
    ASSERT_TRUE(Tap("Water"));
    ASSERT_EQ(TapText(), "The floor is flooded.");
    ASSERT_TRUE(Tap("RightButton", kFade));
    EXPECT_EQ(UserData::nowRoomNumber(), 8);
    EXPECT_EQ(TapText(), "") << "walking on";

    GoTo(7);
    ASSERT_TRUE(Tap("Water"));
    ASSERT_EQ(TapText(), "The floor is flooded.");
    ASSERT_TRUE(Tap("SwitchBoardClose", kFade));
    EXPECT_TRUE(UserData::isDetail());
    EXPECT_EQ(TapText(), "") << "opening a close-up";
}
