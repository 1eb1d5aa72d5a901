// The clue table that the art is drawn from leads to exactly the answers the puzzles accept: each
// answer is derived from the clue facts the way a player reads them and compared with the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "game/content/CellPuzzles.h"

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

// The paper scrap laid on the cellar's button board: the cells holding the marked letter.
TEST_F(Clues, PaperScrapMarksTheGridAnswer) {
    const int columns = clues["paperScrap"]["columns"];
    const std::string letter = clues["paperScrap"]["gridLetter"];
    std::vector<int> cells;
    int row = 0;
    for (const json& r : clues["paperScrap"]["rows"]) {
        const std::string word = r["word"];
        ASSERT_LE(int(word.size()), columns);
        for (int c = 0; c < int(word.size()); ++c)
            if (word.substr(c, 1) == letter) cells.push_back(row * columns + c + 1);
        ++row;
    }
    EXPECT_EQ(cells, clues["answers"]["Quest"].get<std::vector<int>>());
    EXPECT_EQ(cells, (std::vector<int>{2, 9, 13, 14})) << "the cellar's board accepts these buttons";
}
