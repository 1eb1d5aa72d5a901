// The switchboard and the button grid as rules, without a frame: what a tap on a number that is
// not an input does, and what a wrong answer puts back.
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "game/content/EscapePuzzles.h"
#include "game/flow/UserData.h"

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
