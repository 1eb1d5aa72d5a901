// The progress store's reading rules and the process-wide name map.
#include <gtest/gtest.h>

#include <limits>

#include "engine/PlayerPrefs.h"
#include "game/core/ObjectController.h"
#include "game/core/UserData.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
// Checks how typed progress values land in the key-value store and how a name map resolves objects
// in a scene tree. The store tests write through one side, UserData or PlayerPrefs, and read back
// through the other, so they pin both the key names and the stored integers. The map tests build
// small object trees, scan them and look names up, covering shared names, inactive objects and
// destroyed ones.
class ProgressTest : public testsupport::EngineTest {};
}  // namespace

TEST_F(ProgressTest, FlagsAreTrueOnlyForExactlyOne) {
    struct Case {
        int stored;
        bool set;
        bool flag;
    };
    // 2 and -1 are nonzero yet must read as false, so the rule is equality with 1, not truthiness.
    // In the last case nothing is stored and the flag falls back to false.
    for (Case c : {Case{1, true, true}, Case{0, true, false}, Case{2, true, false}, Case{-1, true, false}, Case{0, false, false}}) {
        PlayerPrefs::DeleteAll();
        if (c.set) PlayerPrefs::SetInt("DoorOpen", c.stored);
        EXPECT_EQ(UserData::GetFlag("DoorOpen"), c.flag) << c.stored;
        EXPECT_EQ(UserData::GetBool("DoorOpen", false), c.flag) << c.stored;
    }
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(UserData::GetBool("Sound_enable", true)) << "a missing key reads as the default";
    UserData::SetFlag("GameStart", true);
    EXPECT_EQ(PlayerPrefs::GetInt("GameStart"), 1);
    UserData::SetBool("GameStart", false);
    // The default of 7 tells a stored 0 from a missing key: had SetBool(false) removed the entry,
    // this would read 7.
    EXPECT_EQ(PlayerPrefs::GetInt("GameStart", 7), 0);
}

TEST_F(ProgressTest, NamedEntriesUseTheirKeys) {
    UserData::SetItemNumber(3, 12);
    UserData::SetBomQuestAnswer(2, 7);
    UserData::SetBoxPos(2);
    UserData::SetGetNoReviewPopup(true);
    for (int i = 0; i < 3; ++i) UserData::SetPlayCount();
    EXPECT_EQ(PlayerPrefs::GetInt("Item3"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("BomQuestNumber2"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("BoxPos"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("GetNoReviewPopup"), 1);
    EXPECT_EQ(UserData::GetPlayCount(), 3);
    EXPECT_EQ(UserData::GetItemNumber(4), 0);
    EXPECT_TRUE(UserData::IsGetNoReviewPopup());
}

TEST_F(ProgressTest, ThePlayCountStopsAtTheLargestInt) {
    // The first call reaches the maximum; the second must leave it there, since adding one more
    // would overflow a signed int.
    PlayerPrefs::SetInt("PlayCount", std::numeric_limits<int>::max() - 1);
    UserData::SetPlayCount();
    UserData::SetPlayCount();
    EXPECT_EQ(UserData::GetPlayCount(), std::numeric_limits<int>::max());
}

TEST_F(ProgressTest, NameMapScansDepthFirstAndLaterEntriesWin) {
    // The scan meets A, the Dup under A, Hidden, then the Dup directly under Screen, so that last
    // one keeps the name.
    auto* screen = GameObject::Create("Screen");
    auto* a = GameObject::Create("A", screen->transform());
    auto* dupDeep = GameObject::Create("Dup", a->transform());
    auto* hidden = GameObject::Create("Hidden", a->transform());
    hidden->SetActive(false);
    auto* dupRight = GameObject::Create("Dup", screen->transform());
    ObjectMap map;
    map.Scan(screen);
    EXPECT_EQ(map["A"], a);
    EXPECT_EQ(map["Hidden"], hidden) << "inactive objects are registered too";
    EXPECT_EQ(map["Dup"], dupRight) << "visited after the deeper one";
    EXPECT_EQ(map["Screen"], nullptr) << "the scanned object itself is not registered";
    (void)dupDeep;

    std::size_t before = map.size();
    map.Scan(dupRight);
    EXPECT_EQ(map.size(), before) << "an object without children changes nothing";

    // A popup scanned later takes over a shared name.
    auto* popup = GameObject::Create("Popup");
    auto* popupA = GameObject::Create("A", popup->transform());
    map.Scan(popup);
    EXPECT_EQ(map["A"], popupA);
}

TEST_F(ProgressTest, NameMapEntriesOfDestroyedObjectsReadAsMissing) {
    auto* room = GameObject::Create("Room");
    GameObject::Create("Door", room->transform());
    ObjectMap map;
    map.Scan(room);
    ASSERT_NE(map["Door"], nullptr);
    Object::Destroy(room);
    // The lookups run after a full frame has followed Destroy, and the map is not rescanned in
    // between.
    Frames(1);
    EXPECT_EQ(map["Door"], nullptr);
    EXPECT_FALSE(map.ContainsKey("Door"));
}
