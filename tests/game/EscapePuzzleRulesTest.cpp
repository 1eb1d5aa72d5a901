// The switchboard and the button grid as rules, without a frame: what a tap on a number that is
// not an input does, what a wrong answer puts back, and that the pictures lead to the answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "game/content/rooms/Room7.h"
#include "game/content/rooms/Room9.h"
#include "game/core/UserData.h"

using engine::PlayerPrefs;

namespace {
class EscapePuzzleRules : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        PlayerPrefs::Open("");
    }
};
}  // namespace

TEST_F(EscapePuzzleRules, SwitchboardPanelsWrapAndOnlyPanelsOneToThreeTurn) {
    SwitchBoardPuzzle board;
    for (int n : {0, 4, -1}) EXPECT_FALSE(board.OnClickPanel(n)) << n;
    EXPECT_EQ(board.answer(), (std::vector<int>{0, 1, 1, 1}));
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(*board.OnClickPanel(2));
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_EQ(board.Check(), AnswerResult::Wrong);
    EXPECT_EQ(board.answer(), (std::vector<int>{0, 1, 1, 1})) << "a miss puts every panel back to 1";
    board.OnClickPanel(2);
    board.OnClickPanel(2);
    board.OnClickPanel(3);
    EXPECT_EQ(board.Check(), AnswerResult::Solved);
    EXPECT_TRUE(UserData::GetFlag("R7CordQuestClear"));
    EXPECT_EQ(SwitchBoardPuzzle::PanelSprite(3), "SwitchBoard_Panel_3");
}

TEST_F(EscapePuzzleRules, GridButtonsFlipAndOnlyOneToFifteenCount) {
    ButtonGridPuzzle grid;
    for (int n : {0, 16}) EXPECT_FALSE(grid.OnClickPanel(n)) << n;
    EXPECT_FALSE(grid.IsBlack(16));
    for (int n : {2, 9, 13, 14, 5}) EXPECT_TRUE(*grid.OnClickPanel(n));
    EXPECT_FALSE(*grid.OnClickPanel(5)) << "a second tap turns it white";
    EXPECT_EQ(grid.Check(), AnswerResult::Solved);
    EXPECT_EQ(grid.Check(), AnswerResult::Solved) << "checked again on the next OK";
    grid.OnClickPanel(1);
    EXPECT_EQ(grid.Check(), AnswerResult::Wrong);
    for (int n = 1; n <= ButtonGridPuzzle::buttons; ++n) EXPECT_FALSE(grid.IsBlack(n)) << "a miss whitens " << n;
    EXPECT_TRUE(UserData::GetFlag("R9ButtonQuestClear")) << "but does not undo the solution";
}

// The board of room 8 read the way its arrow points gives the shapes for panels 1 to 3; each
// panel takes the wiring whose ring opens the way that shape's ring opens elsewhere. The grid
// takes the cells the paper scrap marks.
TEST_F(EscapePuzzleRules, TheCluesLeadToTheSwitchboardAndGridAnswers) {
    const auto root = std::filesystem::path(NR_TEST_FIXTURES).parent_path().parent_path();
    std::ifstream in(root / "tools/art/clues.json");
    const nlohmann::json clues = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(clues.is_object()) << "tools/art/clues.json is missing or malformed";

    std::map<std::string, int> wiringOfGap;
    for (const auto& g : clues["ringMarks"]["gaps"]) wiringOfGap[g["gap"]] = g["state"];
    std::map<std::string, std::string> gapOfShape;
    for (const auto& m : clues["ringMarks"]["marks"]) gapOfShape[m["shape"]] = m["gap"];
    auto order = clues["switchBoard"]["order"].get<std::vector<std::string>>();
    if (clues["switchBoard"]["reading"] == "right-to-left") std::reverse(order.begin(), order.end());

    std::vector<int> derived{0};
    for (const std::string& shape : order) {
        ASSERT_TRUE(gapOfShape.count(shape)) << shape << " has no ring anywhere";
        derived.push_back(wiringOfGap.at(gapOfShape.at(shape)));
    }
    EXPECT_EQ(derived, SwitchBoardPuzzle().puzzle().correctAnswer);
    EXPECT_EQ(std::vector<int>(derived.begin() + 1, derived.end()),
              clues["answers"]["SwitchBoard"].get<std::vector<int>>());
    EXPECT_EQ(clues["switchBoard"]["start"].get<std::vector<int>>(), (std::vector<int>{1, 1, 1}));

    std::vector<int> black;
    const ButtonGridPuzzle puzzle;
    const auto& grid = puzzle.puzzle().correctAnswer;
    for (int n = 1; n < int(grid.size()); ++n)
        if (grid[n]) black.push_back(n);
    EXPECT_EQ(black, clues["answers"]["Quest"].get<std::vector<int>>());
    EXPECT_EQ(clues["paperScrap"]["columns"], ButtonGridPuzzle::columns);
}
