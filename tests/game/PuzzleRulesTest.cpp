// The answer-check puzzles as rules over the progress store, without a frame: which inputs each
// accepts (and what a tap on a number that is no input does), what a wrong answer resets, what the
// wall keeps across visits and restarts, and that the pictures lead to the answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/content/rooms/Room1.h"
#include "game/content/rooms/Room3.h"
#include "game/content/rooms/Room7.h"
#include "game/content/rooms/Room9.h"
#include "game/core/UserData.h"

using engine::PlayerPrefs;

namespace {

// Drives the puzzle classes directly: each test taps panels, calls Check and compares the result
// with the puzzle's own answer and with what the progress store holds. The store is the state the
// puzzles share, carrying solved flags, rod positions and tap counts, so what one puzzle object
// leaves there affects the next. Tests that loop over cases therefore reset the store or the flags
// concerned before building a new puzzle. The last test instead derives two of the answers from
// the clue data and compares them with the ones in the code.
class PuzzleRules : public ::testing::Test {
protected:
    // Reopening the store keeps flags of one test from reaching the next, and clearing the
    // captured log means a message found later was logged by the test that looks for it.
    void SetUp() override {
        PlayerPrefs::Close();
        PlayerPrefs::Open("");
        engine::logging::ClearCaptured();
    }
};

// Taps every colour button the given number of times, then checks.
AnswerResult Lamps(LampPuzzle& p, int green, int red, int blue) {
    // Panel numbers stand for colours: 1 is green, 2 red, 3 blue.
    for (int i = 0; i < green; ++i) p.OnClickPanel(1);
    for (int i = 0; i < red; ++i) p.OnClickPanel(2);
    for (int i = 0; i < blue; ++i) p.OnClickPanel(3);
    return p.Check();
}

}  // namespace

TEST_F(PuzzleRules, LampsAcceptOnlyFiveGreenThreeRedFourBlue) {
    struct Case {
        int green, red, blue;
        AnswerResult result;
    };
    // The green count runs from 0 to 5 and then returns to 0, so 11 taps end at 5 like 5 taps do,
    // while 6 end at 0.
    const Case cases[] = {
        {5, 3, 4, AnswerResult::Solved},
        {11, 3, 4, AnswerResult::Solved},  // six taps put all five out, five more
                                           // light them again
        {6, 3, 4, AnswerResult::Wrong},    // the sixth tap wraps to none lit
        {5, 4, 3, AnswerResult::Wrong},
        {0, 0, 0, AnswerResult::Wrong},
        {4, 3, 4, AnswerResult::Wrong},
    };
    for (const Case& c : cases) {
        // The wipe must come before the taps: a solved flag left by the previous case would make
        // the puzzle refuse them.
        PlayerPrefs::DeleteAll();
        LampPuzzle p;
        EXPECT_EQ(Lamps(p, c.green, c.red, c.blue), c.result) << c.green << c.red << c.blue;
        EXPECT_EQ(UserData::GetFlag("R2SinkQuestClear"), c.result == AnswerResult::Solved);
        if (c.result == AnswerResult::Wrong) {
            // Four entries for three colours: the index is the panel number, and slot 0 stays 0.
            EXPECT_EQ(p.answer(), (std::vector<int>{0, 0, 0, 0})) << "a wrong answer puts every lamp out";
            EXPECT_EQ(p.TapText(c.result), "R2SinkQuestFailure");
        }
    }
}

TEST_F(PuzzleRules, LampsWrapAfterTheFifthAndIgnoreTapsOnceSolved) {
    LampPuzzle p;
    for (int lit : {1, 2, 3, 4, 5, 0, 1}) {
        EXPECT_TRUE(p.OnClickPanel(1));
        EXPECT_EQ(p.Input(1), lit);
    }
    EXPECT_FALSE(p.OnClickPanel(4)) << "there is no fourth colour";
    EXPECT_EQ(p.answer(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(LampPuzzle::LampName(3, 2), "BlueLanp_2");

    // The flag is raised after the puzzle was built and still blocks the tap, so the solved state
    // is looked up at tap time, not remembered from construction.
    UserData::SetFlag("R2SinkQuestClear", true);
    EXPECT_FALSE(p.OnClickPanel(1));
    EXPECT_EQ(p.Input(1), 1);
}

TEST_F(PuzzleRules, HandrailCountsOnlyTheFirstFivePresses) {
    struct Case {
        std::vector<int> presses;
        AnswerResult result;
    };
    const Case cases[] = {
        {{1, 2, 2, 1, 2}, AnswerResult::Solved},
        {{1, 2, 2, 1, 2, 1}, AnswerResult::Solved},  // the sixth press is ignored
        {{1, 2, 2, 1, 2, 2, 2, 1}, AnswerResult::Solved},
        {{1, 2, 2, 1}, AnswerResult::Wrong},  // too few
        {{2, 1, 1, 2, 1}, AnswerResult::Wrong},
        {{1, 1, 2, 1, 2}, AnswerResult::Wrong},
        {{}, AnswerResult::Wrong},
    };
    for (const Case& c : cases) {
        // As with the lamps, a solved flag from an earlier case would make the presses below be
        // refused.
        PlayerPrefs::DeleteAll();
        HandrailPuzzle p;
        for (int n : c.presses) p.OnClickPanel(n);
        // The count includes presses past the fifth, which no longer change the answer: eight
        // presses give a count of 8, yet the first five alone decide the result.
        EXPECT_EQ(p.pushCount, int(c.presses.size()));
        EXPECT_EQ(p.Check(), c.result) << ::testing::PrintToString(c.presses);
        EXPECT_EQ(UserData::GetFlag("R2HandrailQuestClear"), c.result == AnswerResult::Solved);
        if (c.result == AnswerResult::Wrong) {
            // A miss clears the count along with the answer, so the next attempt does not begin
            // with its presses already used up.
            EXPECT_EQ(p.pushCount, 0);
            EXPECT_EQ(p.answer(), (std::vector<int>(6, 0)));
        }
    }
}

TEST_F(PuzzleRules, HandrailIgnoresPressesOnceSolved) {
    HandrailPuzzle p;
    UserData::SetFlag("R2HandrailQuestClear", true);
    EXPECT_FALSE(p.OnClickPanel(1));
    // A press refused because the puzzle is solved is not counted, unlike a surplus press before
    // the check.
    EXPECT_EQ(p.pushCount, 0);
}

TEST_F(PuzzleRules, WallStoresItsStartOnTheFirstOpeningAndTurnsInEightSteps) {
    WallPuzzle p;
    // With the AnswerSet flag not yet set, this call writes the start positions 1, 3 and 5 to the
    // store and raises the flag; later openings read the stored positions instead.
    p.AnswerSet();
    EXPECT_TRUE(UserData::GetFlag("AnswerSet"));
    EXPECT_EQ(p.answer(), (std::vector<int>{0, 1, 3, 5}));
    for (int n : {1, 2, 3}) EXPECT_EQ(UserData::GetBomQuestAnswer(n), p.puzzle().start[n]);

    // Nine turns from 1: seven lead up to 8, the eighth wraps to 1 because there is no position 0,
    // and the ninth gives 2.
    for (int expected : {2, 3, 4, 5, 6, 7, 8, 1, 2}) EXPECT_EQ(p.OnClickPanel(1), expected);
    EXPECT_EQ(UserData::GetBomQuestAnswer(1), 2) << "every turn is stored at once";
    // Both values fit 45 degrees a step counted from position 1: (5 - 1) * -45 = -180 and (8 - 1)
    // * -45 = -315.
    EXPECT_FLOAT_EQ(WallPuzzle::RodAngle(5), -180.0f);
    EXPECT_FLOAT_EQ(WallPuzzle::RodAngle(8), -315.0f);
}

TEST_F(PuzzleRules, WallThirdRodIsLockedUntilTheIronRodIsFitted) {
    WallPuzzle p;
    p.AnswerSet();
    // A locked rod answers with no value rather than its current position, and the stored 5 is
    // left alone.
    EXPECT_EQ(p.OnClickPanel(3), std::nullopt);
    EXPECT_EQ(UserData::GetBomQuestAnswer(3), 5);
    // Fitting the rod is a static call, yet the puzzle already built accepts the next tap, so the
    // lock is checked on each tap.
    WallPuzzle::FitIronRod();
    EXPECT_EQ(p.OnClickPanel(3), 6);
}

TEST_F(PuzzleRules, WallAcceptsFiveOneThreeAndResetsToTheStoredStartOtherwise) {
    // Once before the loop is enough, since the cases clear two flags and do not wipe the store.
    // Without it the third rod would stay at 5 and no case could be solved.
    WallPuzzle::FitIronRod();
    struct Case {
        int taps1, taps2, taps3;  // from the start 1, 3, 5
        AnswerResult result;
    };
    // Whole extra rounds make no difference: 12 taps from 1 reach 13, which is 5 after taking off
    // 8, and 14 taps take 3 to 1 and 5 to 3. With 5 taps the third rod stops at 2, one short.
    const Case cases[] = {
        {4, 6, 6, AnswerResult::Solved},  // 5, 1 (3 → 8 → 1), 3 (5 → 8 → 3)
        {12, 14, 14, AnswerResult::Solved}, {4, 6, 5, AnswerResult::Wrong},
        {0, 0, 0, AnswerResult::Wrong},     {4, 6, 0, AnswerResult::Wrong},
    };
    for (const Case& c : cases) {
        UserData::SetFlag("R3BomQuestClear", false);
        // Lowering this flag makes the case a first opening again. Otherwise AnswerSet() would
        // read the rods where the last case left them, such as 5, 1, 3 after a solution, and the
        // tap counts would start from the wrong place.
        UserData::SetFlag("AnswerSet", false);
        WallPuzzle p;
        p.AnswerSet();
        for (int i = 0; i < c.taps1; ++i) p.OnClickPanel(1);
        for (int i = 0; i < c.taps2; ++i) p.OnClickPanel(2);
        for (int i = 0; i < c.taps3; ++i) p.OnClickPanel(3);
        EXPECT_EQ(p.Check(), c.result) << c.taps1 << " " << c.taps2 << " " << c.taps3;
        if (c.result == AnswerResult::Wrong) {
            for (int n : {1, 2, 3}) EXPECT_EQ(UserData::GetBomQuestAnswer(n), p.puzzle().start[n]) << "reset is stored";
        }
    }
}

TEST_F(PuzzleRules, WallRodsSurviveARestart) {
    // The process id in the name keeps test runs going on at the same time from sharing a file; a
    // leftover with the same name is removed before the store opens it.
    const std::string file = (std::filesystem::temp_directory_path() / ("nr-wall-prefs-" + std::to_string(::getpid()) + ".json")).string();
    std::remove(file.c_str());
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    {
        // The block ends the first puzzle's life before the store closes, so the positions can
        // reach the second puzzle only through the file.
        WallPuzzle p;
        p.AnswerSet();
        p.OnClickPanel(1);
        p.OnClickPanel(2);
    }
    PlayerPrefs::Close();  // the application quits
    PlayerPrefs::Open(file);
    WallPuzzle reopened;
    reopened.AnswerSet();
    // Rods 1 and 2 moved one step each, from 1 to 2 and from 3 to 4; the untouched third comes
    // back as its start, 5.
    EXPECT_EQ(reopened.answer(), (std::vector<int>{0, 2, 4, 5}));
    PlayerPrefs::Close();
    std::remove(file.c_str());
    // Leaves the store open as SetUp does, no longer tied to the deleted file.
    PlayerPrefs::Open("");
}

TEST_F(PuzzleRules, WallReadsADamagedStoredPositionAsItsStart) {
    // With the flag set the puzzle takes the stored positions; without it the starts would
    // overwrite the damaged values before they were read.
    UserData::SetFlag("AnswerSet", true);
    struct Case {
        int stored1, stored2, stored3;
        std::vector<int> read;
    };
    // Each rod is judged alone. In the first case all three are out of range and fall back to 1, 3
    // and 5; in the second the limits 8 and 1 are kept and only the third falls back.
    const Case cases[] = {
        {9, 0, -4, {0, 1, 3, 5}},
        {8, 1, 100000, {0, 8, 1, 5}},
    };
    for (const Case& c : cases) {
        UserData::SetBomQuestAnswer(1, c.stored1);
        UserData::SetBomQuestAnswer(2, c.stored2);
        UserData::SetBomQuestAnswer(3, c.stored3);
        WallPuzzle p;
        p.AnswerSet();
        EXPECT_EQ(p.answer(), c.read);
    }
    EXPECT_TRUE(engine::logging::Contains("stored rod position BomQuestNumber1 = 9 is not 1 to 8"));

    // Turning on from the raw value would give 43, or 3 if wrapped by eights; the expected 2 shows
    // that 42 was first replaced by the start, 1.
    UserData::SetBomQuestAnswer(1, 42);
    WallPuzzle p;
    p.AnswerSet();
    EXPECT_EQ(p.OnClickPanel(1), 2) << "a damaged position turns on from the start";
}

TEST_F(PuzzleRules, WallPanelOpensAfterFiveTaps) {
    // The fifth tap still counts as accepted even though it opens the panel. The sixth is refused
    // and leaves the stored count at 5.
    for (int count = 1; count <= 5; ++count) {
        EXPECT_TRUE(WallPuzzle::TapPanel());
        EXPECT_EQ(WallPuzzle::WallClickCount(), count);
    }
    EXPECT_TRUE(WallPuzzle::IsOpen());
    EXPECT_FALSE(WallPuzzle::TapPanel());
    EXPECT_EQ(UserData::GetInt("WallClickCount"), 5);
    EXPECT_TRUE(UserData::GetFlag("UseItemDriver"));
}

TEST_F(PuzzleRules, SwitchboardPanelsWrapAndOnlyPanelsOneToThreeTurn) {
    SwitchBoardPuzzle board;
    // Refused numbers must leave the answer untouched; slot 0 is a filler, so panel n sits at
    // index n.
    for (int n : {0, 4, -1}) EXPECT_FALSE(board.OnClickPanel(n)) << n;
    EXPECT_EQ(board.answer(), (std::vector<int>{0, 1, 1, 1}));
    std::vector<int> seen;
    // Positions run from 1 to 4, and the turn after 4 goes to 1. Five turns leave panel 2 at 2,
    // which makes the check below a miss.
    for (int i = 0; i < 5; ++i) seen.push_back(*board.OnClickPanel(2));
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_EQ(board.Check(), AnswerResult::Wrong);
    EXPECT_EQ(board.answer(), (std::vector<int>{0, 1, 1, 1})) << "a miss puts every panel back to 1";
    // From the reset 1, 1, 1, two turns of panel 2 and one of panel 3 give 1, 3, 2, the solution;
    // panel 1 is right without a tap.
    board.OnClickPanel(2);
    board.OnClickPanel(2);
    board.OnClickPanel(3);
    EXPECT_EQ(board.Check(), AnswerResult::Solved);
    EXPECT_TRUE(UserData::GetFlag("R7CordQuestClear"));
    EXPECT_EQ(SwitchBoardPuzzle::PanelSprite(3), "SwitchBoard_Panel_3");
}

TEST_F(PuzzleRules, GridButtonsFlipAndOnlyOneToFifteenCount) {
    ButtonGridPuzzle grid;
    for (int n : {0, 16}) EXPECT_FALSE(grid.OnClickPanel(n)) << n;
    EXPECT_FALSE(grid.IsBlack(16));
    // Order does not matter, only which cells are black at the check: 2, 9, 13 and 14 once the
    // stray 5 is flipped back.
    for (int n : {2, 9, 13, 14, 5}) EXPECT_TRUE(*grid.OnClickPanel(n));
    EXPECT_FALSE(*grid.OnClickPanel(5)) << "a second tap turns it white";
    EXPECT_EQ(grid.Check(), AnswerResult::Solved);
    EXPECT_EQ(grid.Check(), AnswerResult::Solved) << "checked again on the next OK";
    // The grid still takes taps after it was solved, unlike the lamps and the handrail, so one
    // extra black cell turns the next check into a miss.
    grid.OnClickPanel(1);
    EXPECT_EQ(grid.Check(), AnswerResult::Wrong);
    for (int n = 1; n <= ButtonGridPuzzle::buttons; ++n) EXPECT_FALSE(grid.IsBlack(n)) << "a miss whitens " << n;
    EXPECT_TRUE(UserData::GetFlag("R9ButtonQuestClear")) << "but does not undo the solution";
}

// The board of room 8 read the way its arrow points gives the shapes for panels 1 to 3; each
// panel takes the wiring whose ring opens the way that shape's ring opens elsewhere. The grid
// takes the cells the paper scrap marks.
TEST_F(PuzzleRules, TheCluesLeadToTheSwitchboardAndGridAnswers) {
    const auto root = std::filesystem::path(NR_TEST_FIXTURES).parent_path().parent_path();
    std::ifstream in(root / "tools/art/clues.json");
    // With exceptions off, a missing or malformed file yields a discarded value instead of a
    // throw. The assertion after it must stop the test then, because the lookups below need an
    // object.
    const nlohmann::json clues = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(clues.is_object()) << "tools/art/clues.json is missing or malformed";

    // Two tables are joined through the gap: a shape on the board names a gap, and the gap names
    // the wiring state a panel must show.
    std::map<std::string, int> wiringOfGap;
    for (const auto& g : clues["ringMarks"]["gaps"]) wiringOfGap[g["gap"]] = g["state"];
    std::map<std::string, std::string> gapOfShape;
    for (const auto& m : clues["ringMarks"]["marks"]) gapOfShape[m["shape"]] = m["gap"];
    auto order = clues["switchBoard"]["order"].get<std::vector<std::string>>();
    // The order is turned into reading order, so its first shape belongs to panel 1.
    if (clues["switchBoard"]["reading"] == "right-to-left") std::reverse(order.begin(), order.end());

    // The leading 0 fills the unused slot 0, so the list lines up with correctAnswer, which is
    // indexed by panel number.
    std::vector<int> derived{0};
    for (const std::string& shape : order) {
        ASSERT_TRUE(gapOfShape.count(shape)) << shape << " has no ring anywhere";
        derived.push_back(wiringOfGap.at(gapOfShape.at(shape)));
    }
    // The derived list is held against both the answer in the code and the one in the clue file,
    // so changing any one of the three alone fails here. For the solution 1, 3, 2 it reads 0, 1,
    // 3, 2.
    EXPECT_EQ(derived, SwitchBoardPuzzle().puzzle().correctAnswer);
    EXPECT_EQ(std::vector<int>(derived.begin() + 1, derived.end()),
              clues["answers"]["SwitchBoard"].get<std::vector<int>>());
    EXPECT_EQ(clues["switchBoard"]["start"].get<std::vector<int>>(), (std::vector<int>{1, 1, 1}));

    std::vector<int> black;
    // A named object, so that the reference grid does not outlive the puzzle it comes from.
    const ButtonGridPuzzle puzzle;
    const auto& grid = puzzle.puzzle().correctAnswer;
    // Starts at 1 to skip the filler slot. The cells come out in ascending order, so the clue file
    // has to list them that way too.
    for (int n = 1; n < int(grid.size()); ++n)
        if (grid[n]) black.push_back(n);
    EXPECT_EQ(black, clues["answers"]["Quest"].get<std::vector<int>>());
    EXPECT_EQ(clues["paperScrap"]["columns"], ButtonGridPuzzle::columns);
}
