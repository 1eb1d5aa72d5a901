// The SDK's JSON reader refuses what its header says it refuses, and member names match without
// regard to case across every block the case folding names.
#include <gtest/gtest.h>

#include <string>

#include "sdk/core/CaseInsensitiveMap.h"
#include "sdk/core/Json.h"

using namespace com::vettle::larkspurs;
using namespace std::string_literals;

TEST(JsonTest, NothingMayFollowTheValueNotEvenAfterANulByte) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"123", true},
        {" [1] \n", true},
        {R"("a\u0000b")", true},  // an escaped NUL is a character like any other
        {"123\0"s, false},
        {"[1]\0xyz"s, false},
        {"{\"a\":1}\0{\"a\":2}"s, false},
        {"\0"s, false},
        {"\"a\0b\""s, false},
        {"[1] 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        if (c.valid) {
            EXPECT_NO_THROW(json::Parse(c.text));
        } else {
            EXPECT_THROW(json::Parse(c.text), json::JsonException);
        }
    }
    EXPECT_EQ(json::Parse(R"("a\u0000b")").text, "a\0b"s);
}

TEST(JsonTest, KeysMatchAcrossCaseInEveryNamedBlock) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"key", "KEY", true},
        {"école", "ÉCOLE", true},   // Latin-1
        {"ÿ", "Ÿ", true},
        {"µ", "Μ", true},           // micro sign and Greek capital mu
        {"µ", "μ", true},
        {"ő", "Ő", true},           // Latin Extended-A
        {"ω", "Ω", true},           // Greek
        {"ͱ", "Ͱ", true},
        {"ͻ", "Ͻ", true},
        {"ϐ", "Β", true},
        {"ϗ", "Ϗ", true},
        {"ϣ", "Ϣ", true},
        {"ϲ", "Ϲ", true},
        {"ϳ", "Ϳ", true},
        {"ϻ", "Ϻ", true},
        {"я", "Я", true},           // Cyrillic
        {"ґ", "Ґ", true},
        {"қ", "Қ", true},
        {"ѡ", "Ѡ", true},
        {"ӂ", "Ӂ", true},
        {"ӏ", "Ӏ", true},
        {"ӿ", "Ӿ", true},
        {"ａ", "Ａ", true},         // fullwidth Latin
        {"ß", "SS", false},         // no full case folding
        {"Ͱ", "Ͳ", false},
        {"ґ", "г", false},
        {"ϐ", "ϑ", false},
        {"ӏ", "І", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.same);
        CaseInsensitiveMap<int> map;
        map.Set(c.a, 1);
        map.Set(c.b, 2);
        EXPECT_EQ(map.size(), c.same ? 1u : 2u);
    }
}
