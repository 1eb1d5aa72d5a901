// Progress damaged or edited by hand: each state is loaded from a file as a restart would, and
// played to its next step, which must still be reachable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/FileSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/content/ItemLedger.h"
#include "game/core/UserData.h"
#include "tests/support/RoomsFixture.h"

using namespace engine;

namespace {

class DamagedProgressTest : public testsupport::RoomsTest {
protected:
    std::string file;
    void SetUp() override {
        RoomsTest::SetUp();
        file = (std::filesystem::temp_directory_path() / ("nr-damaged-" + std::to_string(::getpid()) + ".json")).string();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        PlayerPrefs::Open("");
        for (auto& f : {file, file + ".damaged"}) std::filesystem::remove(f);
        RoomsTest::TearDown();
    }
    // The store as a restart finds it: INTS under "int", as the file holds them.
    void Load(const std::string& ints) {
        ASSERT_TRUE(fs::WriteAtomic(file, R"({"int": {"TutorialFinish": 1, "GameStart": 1, )" + ints + "}}"));
        PlayerPrefs::Close();
        PlayerPrefs::Open(file);
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        Frames(25);
    }
};

}  // namespace

TEST_F(DamagedProgressTest, AFullBarFlagWithAFreeSlotDoesNotStopAPickUp) {
    Load(R"("ItemMax": 1, "R2SinkQuestClear": 1, "OnClickTape": 1, "VisitRoom1": 1)");
    GoTo(1);
    ASSERT_TRUE(Tap("Sink", kFade));
    ASSERT_TRUE(Tap("Driver"));
    EXPECT_TRUE(InBar(3));
    EXPECT_FALSE(UserData::GetFlag("ItemMax"));
    EXPECT_FALSE(Shown("Popup_ItemMax")) << "no full-bar popup";
}

TEST_F(DamagedProgressTest, AnOutOfRangeDigCountStillLeadsToTheBolt) {
    for (const char* count : {"-2000000000", "2000000000"}) {
        SCOPED_TRACE(count);
        Load(std::string(R"("UseItemDriver_HoleClose": 1, "OnClickSoilCount": )") + count);
        GoTo(5);
        ASSERT_TRUE(Tap("Hole2", kFade));
        for (int scoop = 0; scoop < 4 && !Shown("Screw"); ++scoop) ASSERT_TRUE(Tap("Soil", 60));
        ASSERT_TRUE(Shown("Screw")) << "four scoops at most uncover the bolt";
        ASSERT_TRUE(Tap("Screw"));
        EXPECT_TRUE(InBar(10));
        CloseText();
        ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    }
}

TEST_F(DamagedProgressTest, AnItemLostWithADroppedSlotGoesBackWhereItIsFound) {
    struct Case {
        const char* ints;  // a slot entry of the wrong type is dropped when the file is read
        int lost;
        std::vector<int> returned;  // in the order they are sent back
    };
    const Case cases[] = {
        // The screwdriver, picked up but no longer in the bar.
        {R"("Item3": "3", "Item1": 1, "GetItemPaper": 1, "GetItemDriver": 1, "OnClickTape": 1, "R2SinkQuestClear": 1)",
         3, {3}},
        // The wrench, made of the board and the bolt: both parts go back to their rooms.
        {R"("Item1": "11", "GetItemWoodBoard": 1, "GetItemScrew": 1, "ItemSynthesis11Get": 1, "OnClickTape": 1, "R2SinkQuestClear": 1)",
         11, {11, 2, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ints);
        Load(c.ints);
        EXPECT_EQ(UserData::GetItemNumber(1), c.lost == 3 ? 1 : 0) << "the slots that were read are kept";
        for (int item : c.returned) EXPECT_TRUE(logging::Contains("item " + std::to_string(item) + " was lost"));
        EXPECT_FALSE(InBar(c.lost));
    }
    // The screwdriver is on the sink again and can be taken.
    Load(cases[0].ints);
    GoTo(1);
    ASSERT_TRUE(Tap("Sink", kFade));
    ASSERT_TRUE(Tap("Driver"));
    EXPECT_TRUE(InBar(3));
    EXPECT_TRUE(InBar(1));
}

TEST_F(DamagedProgressTest, AWholeStoreTakesNothingBack) {
    Load(R"("Item1": 3, "GetItemDriver": 1, "Item2": 0, "GetItemKey": 1, "DoorOpen": 1)");
    EXPECT_FALSE(ItemLedger::BarWasDamaged());
    EXPECT_FALSE(logging::Contains("was lost"));
    EXPECT_TRUE(UserData::GetFlag("GetItemDriver"));
    EXPECT_TRUE(UserData::GetFlag("GetItemKey"));
}
