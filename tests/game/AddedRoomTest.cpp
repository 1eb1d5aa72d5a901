// A room added from outside the game: its own file (the controllers below), its prefabs
// (tests/fixtures/rooms/Prefabs/Room10) and one row of the room map are all it takes to be shown,
// tapped, left through its close-up and its door, and drawn from the stored progress.
#include <gtest/gtest.h>

#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/content/RoomMap.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"
#include "tests/support/RoomsFixture.h"

using namespace engine;

// The room's file: its controller and its close-up's, tables first.
class Room10Controller : public ViewTables<Room10Controller, RoomController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
};

const std::vector<TapRule> Room10Controller::taps = {
    {"Crate", OpenDetail("Crate")},
    {"Note", Say("OnClickWhiteCat")},
    {"Door", GoToRoom(2)},
};

const std::vector<FlagRule> Room10Controller::flags = {
    {flag::DoorOpen, {}, {"DoorOpen"}},
};

class DetailCrateController : public ViewOnlyDetailController {};

NR_REGISTER_COMPONENT(Room10Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailCrateController) {
    type.Base<ViewOnlyDetailController>();
}

namespace {

class AddedRoomTest : public testsupport::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        std::vector<std::string> roots = Resources::DefaultRoots();
        roots.push_back(std::string(NR_TEST_FIXTURES) + "/rooms");
        Resources::SetRoots(roots);
        // The one row: no arrows, the door back to the cell, one close-up.
        RoomMap::AddRoom({10, "Room10Controller", 0, 0, Checkpoint::None, {2}, {{"Crate", "DetailCrateController", DetailKind::ViewOnly}}});
    }
    void TearDown() override {
        RoomsTest::TearDown();
        Resources::SetRoots({});
    }
};

}  // namespace

TEST_F(AddedRoomTest, ARoomOfItsOwnFilePrefabsAndRowPlaysLikeTheGamesRooms) {
    ASSERT_NE(RoomMap::Room(10), nullptr);
    EXPECT_EQ(RoomMap::ArrowCode(10), "N");
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
    Frames(25);
    GoTo(10);
    ASSERT_EQ(UserData::nowRoomNumber(), 10);
    ASSERT_NE(GameObject::Find("Room10"), nullptr);
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_FALSE(Shown("RightButton"));
    EXPECT_FALSE(Shown("DoorOpen"));

    ASSERT_TRUE(Tap("Note", 2));
    EXPECT_EQ(TapText(), "Help me, meow~!");
    CloseText();

    ASSERT_TRUE(Tap("Crate", kFade));
    EXPECT_TRUE(UserData::isDetail());
    ASSERT_NE(GameObject::Find("Detail_Crate"), nullptr);
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_FALSE(UserData::isDetail());
    EXPECT_NE(GameObject::Find("Room10"), nullptr);

    ASSERT_TRUE(Tap("Door", kFade));
    EXPECT_EQ(UserData::nowRoomNumber(), 2) << "the door leads back into the cell";

    UserData::SetFlag(flag::DoorOpen, true);
    GoTo(10);
    EXPECT_TRUE(Shown("DoorOpen")) << "the room's flag rule draws it from the store";
}

TEST_F(AddedRoomTest, ANumberAlreadyInTheMapIsRefused) {
    RoomMap::AddRoom({3, "Room10Controller", 0, 0, Checkpoint::None, {}, {}});
    EXPECT_TRUE(logging::Contains("room 3 is in the map already"));
    EXPECT_STREQ(RoomMap::Room(3)->controller, "Room3Controller");
}
