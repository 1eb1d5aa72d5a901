// The SDK's JSON reader refuses what its header says it refuses, and member names match without
// regard to case across every block the case folding names.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "sdk/core/CaseInsensitiveMap.h"
#include "sdk/core/FloatText.h"
#include "sdk/core/Json.h"

using namespace com::vettle::larkspurs;
using namespace std::string_literals;

// Holds the JSON reader, the case folding and the portable float conversion to exact results,
// mostly through tables of inputs. Parsing must accept one value with white space around it and
// throw on anything more. Folding is checked directly and through the map built on it. The float
// routines have no expected results of their own: the standard library's to_chars and from_chars
// run on the same input and serve as the reference, so these tests need a library that has both
// for floating point.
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

// Each pair is tried twice: by comparing the folded texts, and by setting both keys in one map,
// where a matching second key must replace the first entry instead of adding one. The pairs marked
// false guard against folding too much, such as joining two neighbouring letters.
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

// Where the standard library has no floating-point to_chars (the browser build's), numbers are
// written through printf and strtod: the text must be the standard's, byte for byte.
template <class F, class Bits>
void ExpectPortableFloatTextMatches(const std::vector<F>& fixed, std::uint64_t seed) {
    using namespace com::vettle::larkspurs::floattext;
    std::vector<F> values = fixed;
    std::mt19937_64 random(seed);
    for (int i = 0; i < 4000; ++i) {
        // Random bit patterns spread over the whole exponent range, which random numbers between 0
        // and 1 would not. For float only the low 32 bits are used. Patterns that are infinite or
        // NaN are dropped below, and the fixed seed keeps the set the same on every run.
        Bits bits = Bits(random());
        F v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
    }
    for (F v : values) {
        char a[64], b[64];
        auto std_end = std::to_chars(a, a + sizeof a, v).ptr;
        auto [end, ec] = PortableToChars(b, b + sizeof b, v);
        ASSERT_EQ(ec, std::errc());
        // Neither function writes a terminating NUL, so the texts are cut at the returned end
        // pointers.
        std::string text(a, std_end);
        ASSERT_EQ(std::string(b, end), text) << "value bits " << std::hexfloat << v;
        F back{};
        auto read = PortableFromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(read.ec, std::errc()) << text;
        ASSERT_EQ(read.ptr, text.data() + text.size()) << text;
        // This comparison takes -0.0 and 0.0 as equal; the sign of zero is covered by the text
        // comparison above.
        ASSERT_EQ(back, v) << text;
    }
}

TEST(JsonTest, PortableFloatTextIsTheStandardLibrarysText) {
    // The fixed values sit at the edges: the smallest subnormal, the largest finite number, the
    // powers of ten around the switch to exponent form, and 2^53 + 1, which a double cannot hold
    // and rounds to 9007199254740992.
    ExpectPortableFloatTextMatches<double, std::uint64_t>(
        {0.0, -0.0, 0.1, 0.3, 1.0, 100.0, 1e20, 1e21, 1e22, 1e23, 123456789012345678.0, 1.5e-7, 5e-324,
         1.7976931348623157e308, -2.5, 0.001, 1234.5678, 9007199254740993.0},
        27);
    ExpectPortableFloatTextMatches<float, std::uint32_t>({0.0f, 0.1f, 0.3f, 1.0f, 16777216.0f, 1e-45f, 3.4028235e38f, -7.25f},
                                                         28);
}

TEST(JsonTest, PortableFloatReadingRefusesWhatTheStandardRefuses) {
    using namespace com::vettle::larkspurs::floattext;
    for (std::string text : {"", "abc", "+1", " 1", "-", "1e999", "-1e999", "1e-400", "2.5x", "4.9e-324", "0x10", ".5", "1e", "1e+", "-.e1", "7.", "inf", "-Infinity", "nan"}) {
        // Both start at 7, a value that none of the texts contains.
        double mine = 7, standard = 7;
        auto r = PortableFromChars(text.data(), text.data() + text.size(), mine);
        auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
        EXPECT_EQ(r.ec, s.ec) << text;
        // The end pointer matters as much as the error: "2.5x" is read as 2.5 and stops at the x,
        // and "0x10" is read as 0 and stops there too.
        EXPECT_EQ(r.ptr, s.ptr) << text;
        if (s.ec == std::errc()) {
            // NaN never equals itself, so two NaNs are accepted as a match separately.
            EXPECT_TRUE(mine == standard || (std::isnan(mine) && std::isnan(standard))) << text;
        }
    }
}
