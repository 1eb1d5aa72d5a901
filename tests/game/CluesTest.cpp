// The clue table that the art is drawn from leads to exactly the answers the puzzles accept: each
// answer is derived from the clue facts the way a player reads them and compared with the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "game/content/rooms/Room1.h"
#include "game/content/rooms/Room3.h"
#include "game/content/rooms/Room7.h"
#include "game/content/rooms/Room9.h"

using nlohmann::json;

namespace {

const std::filesystem::path sourceRoot = std::filesystem::path(NR_TEST_FIXTURES).parent_path().parent_path();

json Load(const std::string& relative) {
    std::ifstream in(sourceRoot / relative);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

std::vector<int> Inputs(const AnswerCheckRules& puzzle) {
    const auto& a = puzzle.puzzle().correctAnswer;
    return {a.begin() + 1, a.end()};
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

class Clues : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open("");
        clues = Load("tools/art/clues.json");
        ASSERT_TRUE(clues.is_object()) << "tools/art/clues.json is missing or malformed";
    }
    json clues;
};

}  // namespace

// Paper scrap: count the letters of each colour; the lamp buttons light that many lamps.
TEST_F(Clues, PaperScrapLetterCountsAreTheLampAnswer) {
    std::map<std::string, int> letters;
    for (const json& row : clues["paperScrap"]["rows"])
        letters[row["colour"]] += int(row["word"].get<std::string>().size());

    const json& buttons = clues["lampPuzzle"]["buttons"];
    ASSERT_EQ(buttons.size(), 3u);
    std::vector<int> derived;
    for (std::size_t n = 1; n <= buttons.size(); ++n) {
        const std::string colour = buttons[n - 1];
        EXPECT_EQ(Lower(LampPuzzle::color[n]), colour)
            << "the lamps of Button_" << n << " are named after their colour";
        EXPECT_LE(letters[colour], clues["lampPuzzle"]["lamps"].get<int>());
        derived.push_back(letters[colour]);
    }
    EXPECT_EQ(clues["lampPuzzle"]["lamps"], LampPuzzle::lanpNumber);
    EXPECT_EQ(derived, Inputs(LampPuzzle()));
    EXPECT_EQ(derived, clues["answers"]["SinkQuest"].get<std::vector<int>>());
}

// Toilet: follow the footprints in their numbered order; each print's side is a handrail button.
TEST_F(Clues, FootprintSidesAreTheHandrailSequence) {
    std::vector<json> prints = clues["footprints"]["prints"];
    std::sort(prints.begin(), prints.end(), [](const json& a, const json& b) { return a["number"] < b["number"]; });
    std::vector<int> derived;
    for (const json& p : prints)
        derived.push_back(clues["footprints"]["handrailButtons"][p["side"].get<std::string>()]);
    ASSERT_EQ(int(derived.size()), HandrailPuzzle::presses);
    EXPECT_EQ(derived, Inputs(HandrailPuzzle()));

    // The button the table calls right is drawn right of the other one.
    const json layout = Load("tools/art/rooms-layout.json");
    std::map<std::string, double> x;
    for (const json& o : layout["Detail_Handrail"]["objects"]) x[o["name"]] = o["x"];
    const json& side = clues["footprints"]["handrailButtons"];
    EXPECT_GT(x["Button" + std::to_string(side["right"].get<int>())],
              x["Button" + std::to_string(side["left"].get<int>())]);
    EXPECT_EQ(derived, clues["answers"]["Handrail"].get<std::vector<int>>());
}

// Wall: each rod must point at the mark its colour's code names; exactly one of the eight
// positions does.
TEST_F(Clues, CodesAndRingMarksAreTheWallAnswer) {
    std::map<std::string, int> markDirection;
    for (const json& m : clues["wallDial"]["ring"]) markDirection[m["mark"]] = m["direction"];
    ASSERT_EQ(markDirection.size(), std::size_t(WallPuzzle::positions)) << "eight different marks";

    std::map<std::string, std::string> initials;
    for (const json& c : clues["colours"]) initials[c["colour"]] = c["initial"];
    std::map<std::string, std::string> codeMark;
    for (const json& code : clues["codes"]) {
        const std::string colour = code["colour"], mark = code["mark"];
        EXPECT_EQ(code["text"], initials[colour] + "=" + mark) << "the written code names its colour by its initial";
        EXPECT_TRUE(codeMark.emplace(colour, mark).second) << "one code per colour";
    }

    std::vector<int> derived;
    for (const json& rod : clues["wallDial"]["rods"]) {
        const int direction = markDirection.at(codeMark.at(rod["colour"]));
        std::vector<int> fits;
        for (int p = 1; p <= WallPuzzle::positions; ++p) {
            // The rod's picture turns with the dial's angle (negative: clockwise on screen).
            int pointing = (rod["basePointing"].get<int>() - int(WallPuzzle::RodAngle(p))) % 360;
            if (pointing == direction) fits.push_back(p);
        }
        ASSERT_EQ(fits.size(), 1u) << "rod " << rod["button"] << " has one position pointing at its mark";
        derived.push_back(fits[0]);
    }
    EXPECT_EQ(clues["wallDial"]["rods"][2]["colour"], "red") << "the third rod is the one the iron rod frees";
    EXPECT_EQ(derived, Inputs(WallPuzzle()));
    EXPECT_EQ(derived, clues["answers"]["BomQuest"].get<std::vector<int>>());
    const WallPuzzle wall;
    const auto& start = wall.puzzle().start;
    EXPECT_EQ(clues["wallDial"]["startPositions"].get<std::vector<int>>(),
              std::vector<int>(start.begin() + 1, start.end()));
}

// The cellar's board: its display names one letter, and the scrap drawn beside it in the board's
// own shape says how to read it: lay the strips on the buttons row for row and press the cells
// that hold that letter.
TEST_F(Clues, TheKeypadDisplaysTheLetterWhoseCellsOnTheScrapAreTheGridAnswer) {
    const json& keypad = clues["keypad"];
    const json& rows = clues["paperScrap"]["rows"];
    const int columns = keypad["columns"];
    ASSERT_EQ(clues["paperScrap"]["columns"], columns) << "the scrap's strips have one cell per button";
    ASSERT_EQ(int(rows.size()), keypad["rows"].get<int>()) << "one strip per row of buttons";
    EXPECT_EQ(columns, ButtonGridPuzzle::columns);
    EXPECT_EQ(columns * keypad["rows"].get<int>(), ButtonGridPuzzle::buttons);

    const std::string letter = keypad["display"];
    ASSERT_EQ(letter.size(), 1u) << "the display shows one letter";
    std::vector<int> cells;
    for (int row = 0; row < int(rows.size()); ++row) {
        const std::string word = rows[row]["word"];
        ASSERT_LE(int(word.size()), columns);
        for (int c = 0; c < int(word.size()); ++c)
            if (word.substr(c, 1) == letter) cells.push_back(row * columns + c + 1);
    }
    EXPECT_EQ(cells, clues["answers"]["Quest"].get<std::vector<int>>());
    const ButtonGridPuzzle grid;
    std::vector<int> accepted;
    for (int n = 1; n <= ButtonGridPuzzle::buttons; ++n)
        if (grid.puzzle().correctAnswer[n]) accepted.push_back(n);
    EXPECT_EQ(cells, accepted) << "the cellar's board accepts exactly these buttons";
}

// The switchboard's order: the board's shapes carry the dials' own numbers, so panel n takes the
// shape tagged n; the board's arrow reads them in the same order. Each panel then takes the state
// whose gap is that shape's ring's gap.
TEST_F(Clues, TheBoardsNumberTagsOrderTheSwitchboardDials) {
    const json& board = clues["switchBoard"];
    const auto order = board["order"].get<std::vector<std::string>>();
    const auto numbers = board["numbers"].get<std::vector<int>>();
    const auto dials = board["dialNumbers"].get<std::vector<int>>();
    ASSERT_EQ(order.size(), numbers.size()) << "one tag per shape";
    ASSERT_EQ(int(dials.size()), SwitchBoardPuzzle::panels);
    std::vector<int> sortedNumbers = numbers, sortedDials = dials;
    std::sort(sortedNumbers.begin(), sortedNumbers.end());
    std::sort(sortedDials.begin(), sortedDials.end());
    EXPECT_EQ(sortedNumbers, sortedDials) << "the tags carry exactly the dials' numbers";

    std::vector<std::string> byTag;
    for (int dial : dials) {
        auto at = std::find(numbers.begin(), numbers.end(), dial);
        ASSERT_NE(at, numbers.end()) << "no shape is tagged " << dial;
        byTag.push_back(order[at - numbers.begin()]);
    }
    std::vector<std::string> byArrow = order;
    if (board["reading"] == "right-to-left") std::reverse(byArrow.begin(), byArrow.end());
    EXPECT_EQ(byTag, byArrow) << "the tags and the arrow give one order";

    std::map<std::string, int> stateOfGap;
    for (const json& g : clues["ringMarks"]["gaps"]) stateOfGap[g["gap"]] = g["state"];
    std::map<std::string, std::string> gapOfShape;
    for (const json& m : clues["ringMarks"]["marks"]) gapOfShape[m["shape"]] = m["gap"];
    std::vector<int> derived;
    for (const std::string& shape : byTag) derived.push_back(stateOfGap.at(gapOfShape.at(shape)));
    EXPECT_EQ(derived, Inputs(SwitchBoardPuzzle()));
    EXPECT_EQ(derived, clues["answers"]["SwitchBoard"].get<std::vector<int>>());
}
