// A room shows what its close-ups show: the hook on the bed until it is taken, the open
// switchboard's handle and lever as they were left, the cell's shade gone with the bars, and the
// thrown barrel off the bar's picture while it is on the river.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/core/ObjectController.h"
#include "game/presentation/PressLook.h"
#include "game/core/UserData.h"
#include "tests/support/RoomsFixture.h"

using namespace engine;

namespace {

class RoomViewStateTest : public testsupport::RoomsTest {};

}  // namespace

TEST_F(RoomViewStateTest, RoomsShowTheStateTheirCloseUpsShow) {
    // Flags stored, room, objects shown, objects hidden.
    const struct {
        std::vector<const char*> flags;
        int room;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {{}, 4, {"Hook"}, {}},
        {{"GetItemHook"}, 4, {}, {"Hook"}},
        {{"R7CordQuestClear"}, 7, {"SwitchBoardValve", "SwitchBoardLeverOff", "PrisonShade"}, {"SwitchBoardLeverOn"}},
        {{"R7CordQuestClear", "GetItemValve"}, 7, {"SwitchBoardLeverOff"}, {"SwitchBoardValve", "SwitchBoardLeverOn"}},
        {{"R7CordQuestClear", "GetItemValve", "OnClickValve", "OnClickSwitch", "ShowBossAnimation",
          "ShowBossAnimationEnd"},
         7,
         {"SwitchBoardLeverOn"},
         {"SwitchBoardValve", "SwitchBoardLeverOff", "PrisonShade", "Water"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        engine::PlayerPrefs::DeleteAll();
        UserData::SetFlag("TutorialFinish", true);
        for (const char* flag : c.flags) UserData::SetFlag(flag, true);
        Open(c.room);
        for (const char* name : c.shown) EXPECT_TRUE(Shown(name)) << name;
        for (const char* name : c.hidden) EXPECT_FALSE(Shown(name)) << name;
    }
}

TEST_F(RoomViewStateTest, TheThrownBarrelLeavesTheBarsPictureButNotTheBar) {
    UserData::SetItemNumber(1, 1);
    UserData::SetItemNumber(2, 14);
    Open(9);
    Select(14);
    ASSERT_TRUE(Tap("River"));
    EXPECT_TRUE(Shown("CatAnimation"));
    EXPECT_FALSE(Shown("Item_2")) << "the barrel floats away";
    EXPECT_FALSE(Shown("ItemSelect_2"));
    EXPECT_TRUE(Shown("Item_1")) << "the rest of the bar stays";
    EXPECT_EQ(UserData::GetItemNumber(2), 14) << "the bar still holds it";
}

// Held down, a puzzle's input sinks and darkens, and comes back on release, whichever puzzle it
// belongs to; the paw buttons keep the pressed picture of their own instead.
TEST_F(RoomViewStateTest, PuzzleInputsShowTheirHeldLookUntilReleased) {
    // Room, the close-up's opener, the input held.
    const struct {
        int room;
        const char* opener;
        const char* input;
    } cases[] = {{1, "SinkDoorPanel", "Button_1"}, {1, "SinkDoorPanel", "ButtonOk"},
                 {9, "Quest1", "Button_7"},         {7, "SwitchBoardClose", "Panel_2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Open(c.room);
        ASSERT_TRUE(Tap(c.opener, kFade));
        Frames(kShown);
        GameObject* input = ViewObject(c.input);
        ASSERT_NE(input, nullptr);
        const float y = input->transform()->localPosition.y;
        Vec2 centre;
        ASSERT_TRUE(Input::FindHittable(c.input, &centre));
        Input::InjectPress(centre);
        Frames(3);
        EXPECT_FLOAT_EQ(input->transform()->localPosition.y, y - PressLook::depth) << "held";
        EXPECT_LT(input->GetComponent<Graphic>()->color.r, 1.0f) << "darker while held";
        Input::InjectRelease(centre);
        Frames(3);
        EXPECT_FLOAT_EQ(input->transform()->localPosition.y, y) << "released";
        EXPECT_FLOAT_EQ(input->GetComponent<Graphic>()->color.r, 1.0f);
        Frames(kOkLockout);
    }

    Open(1);
    ASSERT_TRUE(Tap("Handrail1", kFade));
    Frames(kShown);
    EXPECT_EQ(ViewObject("Button1")->GetComponent<PressLook>(), nullptr);
}
