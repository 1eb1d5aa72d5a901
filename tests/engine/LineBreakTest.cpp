// Line breaking: Unicode break opportunities, the Japanese line-start and line-end rules, the
// short last line, and breaks that do not depend on the pixels of the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LineBreak.h"

namespace {

using engine::text::BreakLines;

// A stand-in for a font: full-width characters are one unit wide, everything else half a unit.
float Cells(std::string_view s) {
    float w = 0;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        w += len >= 3 ? 1.0f : 0.5f;
        i += len;
    }
    return w;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "|") + l;
    return out;
}

struct Case {
    const char* language;
    const char* text;
    float width;
    const char* lines;  // expected, "|" between lines
    const char* why;
};

TEST(LineBreak, EachLanguageBreaksByItsRules) {
    const Case cases[] = {
        // Japanese
        {"ja", "青は6時、赤「R=T」", 7, "青は6時、|赤「R=T」",
         "an opening bracket never ends a line, and the short code takes its colour along"},
        {"ja", "青「B=6」、緑「G=L」、赤「R=T」", 15, "青「B=6」、|緑「G=L」、赤「R=T」",
         "a line ends at a comma rather than part a colour from its code"},
        {"ja", "ハズレにゃ", 4, "ハズレ|にゃ", "a small kana never starts a line"},
        {"ja", "まだ早いニャー", 6, "まだ早い|ニャー", "nor does the prolonged sound mark"},
        {"ja", "ありがとう。", 5, "ありが|とう。", "nor a full stop; the two lines even out"},
        {"ja", "トイレの便器の足跡です", 5, "トイレの|便器の足|跡です", "three lines even out instead of five, five and one"},
        {"ja", "うまくとれない・・・", 7, "うまくとれ|ない・・・", "middle dots stay with the word they follow"},
        {"ja", "青は6時の「6」", 3, "青は|6時の|「6」", "a number keeps its counter"},
        // Chinese
        {"zh", "答案是「右・左・左・右・左」", 4, "答案是|「右・|左・左・|右・左」",
         "brackets and middle dots keep to their characters"},
        {"zh", "救救我喵～", 4, "救救我|喵～", "the wave dash never starts a line"},
        {"zh", "纸片上文字的数量就是答案。", 6, "纸片上文字|的数量就是|答案。", "a full stop stays on its line"},
        // English
        {"en", "Help me out and I'll tell you where the exit is, nya!", 12,
         "Help me out and|I'll tell you where|the exit is, nya!", "words break at spaces, which are dropped"},
        {"en", "Use the valve on it.", 8, "Use the|valve on it.", "no last word alone"},
        {"en", "Unbreakablewordhere a b c d e f g h i j k", 10, "Unbreakablewordhere|a b c d e f g h|i j k",
         "where evening out cannot help, a one-letter last line takes two more words"},
        {"en", "Supercalifragilistic", 5, "Supercalif|ragilistic", "a word wider than the box breaks where it stops fitting"},
        {"en", "Correct, meow!", 20, "Correct, meow!", "what fits stays on one line"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(BreakLines(c.text, c.width, c.language, Cells)), c.lines) << c.text << ": " << c.why;
}

TEST(LineBreak, OpportunitiesFollowTheLibraryAndTheLineStartRules) {
    using engine::text::BreakOpportunities;
    // "I'll go": only after the space. "ちょっと": never before the small kana.
    EXPECT_EQ(BreakOpportunities("I'll go", "en"), (std::vector<std::size_t>{5}));
    EXPECT_EQ(BreakOpportunities("ちょっと", "ja"), (std::vector<std::size_t>{9}));
    EXPECT_TRUE(BreakOpportunities("", "ja").empty());
    // Malformed bytes neither crash nor swallow the text around them.
    const std::string broken = "ab\xff\xfe cd";
    std::string kept;
    for (const auto& line : BreakLines(broken, 1.5f, "en", Cells))
        for (char ch : line)
            if (ch != ' ') kept += ch;
    EXPECT_EQ(kept, "ab\xff\xfe" "cd");
}

}  // namespace
