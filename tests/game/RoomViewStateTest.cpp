// A room shows what its close-ups show: the hook on the bed until it is taken, the open
// switchboard's handle and lever as they were left, the cell's shade gone with the bars, and the
// thrown barrel off the bar's picture while it is on the river.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/flow/UserData.h"
#include "tests/support/RoomsFixture.h"

using namespace engine;

namespace {

class RoomViewStateTest : public testsupport::RoomsTest {
protected:
    void Open(int room) {
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        Frames(25);
        GoTo(room);
        ASSERT_EQ(UserData::nowRoomNumber, room);
    }
};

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
