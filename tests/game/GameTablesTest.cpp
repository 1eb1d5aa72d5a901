// The tables the game reads its facts from: the language sheets and the game's own lines, and the
// room map's walking and checkpoint columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/content/ItemLedger.h"
#include "game/content/RoomMap.h"
#include "game/core/Flags.h"
#include "game/core/Language.h"
#include "game/flow/Initializer.h"
#include "game/core/UserData.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Checks the game's lookup tables by their rules rather than row by row, without loading a scene.
// Sheets must name folders that exist, arrows must lead back to where they came from, and the
// flags used by items and rooms must be in the flag table. Most lookups are static calls, but the
// language and the stored flags are shared state, so TearDown sets the language again and the
// checkpoint test empties PlayerPrefs before each case.
class GameTablesTest : public testsupport::EngineTest {
protected:
    // Tests choose a language through a static call, which outlives the fixture object, so it is
    // set again here before the base class cleans up.
    void TearDown() override {
        Initializer::SetLanguage("");
        EngineTest::TearDown();
    }
};

// Whether RELATIVE names a folder below ROOT with every part spelled exactly as on disk.
bool FolderSpelledAsOnDisk(const fs::path& root, const std::string& relative) {
    // Goes down one part at a time, listing each folder and comparing names. Asking the file
    // system for the whole path would accept a wrong case on systems that ignore case, and the
    // game would then miss the folder elsewhere. ROOT must exist, since the iterator throws
    // otherwise.
    fs::path at = root;
    for (const fs::path& part : fs::path(relative)) {
        bool found = false;
        for (const auto& entry : fs::directory_iterator(at))
            if (entry.path().filename() == part) {
                found = true;
                break;
            }
        if (!found) return false;
        at /= part;
    }
    // The last part might have matched a plain file, so being a folder is checked at the end.
    return fs::is_directory(at);
}

// Two levels up from the fixtures folder and then into assets.
const fs::path kAssets = fs::path(NR_TEST_FIXTURES) / ".." / ".." / "assets";

}  // namespace

TEST_F(GameTablesTest, EveryLanguageSheetIsAFolderSpelledAsOnDisk) {
    int named = 0;
    for (Sheet sheet : {Sheet::Title, Sheet::Manga1, Sheet::Manga2, Sheet::TitleScreen, Sheet::ReviewPopup})
        for (Language language : {Language::Japanese, Language::English, Language::Chinese}) {
            const std::string path = LanguageSheet(sheet, language);
            // An empty path means this language has no sheet of its own. It must be skipped, as
            // FolderSpelledAsOnDisk has no parts to check in it and would return true for the
            // root.
            if (path.empty()) continue;
            ++named;
            EXPECT_TRUE(FolderSpelledAsOnDisk(kAssets, path)) << path;
        }
    // Five sheets in three languages make 15 pairs. Without this floor the test would pass even if
    // every pair were skipped.
    EXPECT_GE(named, 10);
    EXPECT_EQ(LanguageSheet(Sheet::Title, Language::Japanese), "") << "Japanese keeps the drawn pictures";
    EXPECT_EQ(LanguageSheetFor("Title_Texture", Language::Chinese), LanguageSheet(Sheet::Title, Language::Chinese));
    EXPECT_EQ(LanguageSheetFor("Room2_Texture", Language::English), "") << "no language has its own room sheet";
}

TEST_F(GameTablesTest, TheGamesOwnLinesFollowTheLanguage) {
    const struct {
        const char* language;
        const char* line;
    } cases[] = {{"Japanese", "ヒント一覧"}, {"English", "Hints"}, {"ChineseSimplified", "提示一览"}, {"Korean", "提示一览"}};
    for (const auto& c : cases) {
        Initializer::SetLanguage(c.language);
        EXPECT_EQ(SystemText("HintListTitle"), c.line) << c.language;
    }
    // Clears earlier lines, so the message found below comes from this lookup. An unknown key
    // comes back as its own text.
    engine::logging::ClearCaptured();
    EXPECT_EQ(SystemText("NoSuchLine"), "NoSuchLine");
    EXPECT_TRUE(engine::logging::Contains("no line \"NoSuchLine\""));
}

TEST_F(GameTablesTest, ArrowsWalkBothWaysAndTheArrowCodeShowsOnlyTheWaysThere) {
    for (const RoomEntry& room : RoomMap::Rooms()) {
        const int left = RoomMap::Neighbour(room.number, RoomMap::Way::Left);
        const int right = RoomMap::Neighbour(room.number, RoomMap::Way::Right);
        // 0 means there is no way in that direction. Where there is one, the reverse step must
        // lead back: left of room 1 is 4, so right of 4 must be 1.
        if (left) {
            EXPECT_EQ(RoomMap::Neighbour(left, RoomMap::Way::Right), room.number) << "room " << room.number;
        }
        if (right) {
            EXPECT_EQ(RoomMap::Neighbour(right, RoomMap::Way::Left), room.number) << "room " << room.number;
        }
        const std::string code = RoomMap::ArrowCode(room.number);
        // The code holds a letter exactly when the neighbour exists; both sides of the comparison
        // are true or false together.
        EXPECT_EQ(code.find('L') != std::string::npos, left != 0) << "room " << room.number;
        EXPECT_EQ(code.find('R') != std::string::npos, right != 0) << "room " << room.number;
    }
    EXPECT_EQ(RoomMap::Neighbour(1, RoomMap::Way::Left), 4) << "the cell's four walls are a ring";
    // There is no room 42, and the lookup still answers with a code.
    EXPECT_EQ(RoomMap::ArrowCode(42), "N");
}

TEST_F(GameTablesTest, TheGameOpensOnTheLastCheckpointVisited) {
    const struct {
        std::vector<int> visited;
        int first;
    } cases[] = {{{}, 2}, {{6}, 6}, {{9}, 9}, {{6, 9}, 9}, {{1, 4}, 2}};
    for (const auto& c : cases) {
        // Flags of the case before would decide this one: after {6, 9} the last case, {1, 4},
        // would still open in room 9 and not in room 2.
        engine::PlayerPrefs::DeleteAll();
        for (int room : c.visited) UserData::SetFlag(RoomMap::VisitFlag(room), true);
        EXPECT_EQ(RoomMap::FirstRoom(), c.first) << "visited " << c.visited.size() << " rooms";
    }
}

TEST_F(GameTablesTest, TheFlagTableNamesEveryFixedFlagOnce) {
    std::set<std::string> seen;
    for (const char* name : flag::All()) {
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(seen.insert(name).second) << name << " is in the table twice";
        EXPECT_TRUE(std::string(name).find_first_of(" /\"") == std::string::npos) << name;
    }
    for (const ItemLedger::Entry& e : ItemLedger::Entries()) {
        EXPECT_TRUE(flag::IsFlag(e.foundBy)) << "item " << ItemNumber(e.item) << ": " << e.foundBy;
        // An entry may leave goneWhen empty. The text is read through the pointer, so it must
        // never be null.
        if (*e.goneWhen) {
            EXPECT_TRUE(flag::IsFlag(e.goneWhen)) << "item " << ItemNumber(e.item) << ": " << e.goneWhen;
        }
    }
    for (const RoomEntry& room : RoomMap::Rooms())
        if (room.checkpoint == Checkpoint::Visited) {
            EXPECT_TRUE(flag::IsFlag(RoomMap::VisitFlag(room.number))) << "room " << room.number;
        }
    // Whole names are compared; sharing its beginning with GetItemPaper is not enough.
    EXPECT_FALSE(flag::IsFlag("GetItemPaperX"));
}
