// A reader written from the save file's published layout alone (not from the SDK's code)
// accepts what the SDK writes: the header, the checksum, the compact JSON with its members in
// order, floats with a decimal point, and the backup in prefs.json.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/PlayerPrefs.h"
#include "sdk/core/XPlayerPrefs.h"
#include "tests/sdk/SdkFixture.h"

using com::vettle::larkspurs::XPlayerPrefs;

namespace {

// Binary mode keeps line endings untranslated, so sizes and offsets match the file. A file that
// cannot be opened gives an empty string, which the size check in ExpectReadable then reports.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each byte goes through uint8_t first, because a plain char may be signed and would smear its
// sign over the higher bits. The bytes 10 01 00 00 in hex give 16 + 256 = 272. The caller must
// make sure that four bytes exist from the given position.
std::uint32_t LittleEndian(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

// Decodes without the SDK's own decoder, so an error shared by its encoder and decoder cannot
// hide. It expects nothing but alphabet characters before the padding.
std::string FromBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        bits = (bits << 6) | std::uint32_t(alphabet.find(c));
        // Each character adds 6 bits and a byte is taken as soon as 8 are waiting. For "AAEC" the
        // waiting counts are 6, 12, 10 and 8, which yields the bytes 0, 1 and 2 with no bits left
        // over. Bits already used stay in the higher positions and are masked off.
        if ((count += 6) >= 8) {
            count -= 8;
            out += char((bits >> count) & 0xFF);
        }
    }
    return out;
}

// Everything a reader of the layout checks; failures name the rule broken.
void ExpectReadable(const std::string& file) {
    // Fatal, because the header fields below are read by position and the file may be shorter than
    // the 16-byte header.
    ASSERT_GE(file.size(), 16u);
    EXPECT_EQ(file.substr(0, 4), "SAVE");
    EXPECT_EQ(file.substr(4, 4), "DATA");
    std::uint32_t n = LittleEndian(file, 12);
    ASSERT_EQ(n, file.size() - 16) << "the length field covers the payload exactly";
    std::string payload = file.substr(16, n);
    // The checksum covers the payload alone and not the header. It is compared as a signed 32-bit
    // number.
    auto crc =
        static_cast<std::int32_t>(crc32(0, reinterpret_cast<const Bytef*>(payload.data()), uInt(payload.size())));
    EXPECT_EQ(static_cast<std::int32_t>(LittleEndian(file, 8)), crc);
    EXPECT_FALSE(payload.starts_with("\xEF\xBB\xBF")) << "no byte-order mark";

    // Walks the raw text, since a parser would drop the whitespace this looks for. Spaces inside
    // strings are allowed.
    bool inString = false;
    for (std::size_t i = 0; i < payload.size(); ++i) {
        char c = payload[i];
        if (inString && c == '\\') {
            // Skips the escaped character, so an escaped quote inside a value does not count as
            // the end of the string.
            ++i;
        } else if (c == '"') {
            inString = !inString;
        } else if (!inString) {
            EXPECT_FALSE(c == ' ' || c == '\n' || c == '\t' || c == '\r') << "whitespace at " << i;
        }
    }

    // ordered_json keeps members in file order. The default json type sorts them by name, which
    // would make the order checks below meaningless.
    auto doc = nlohmann::ordered_json::parse(payload);
    std::vector<std::string> order;
    for (auto& [k, v] : doc.items()) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"strPool", "floatPool", "intPool", "boolPool", "vector2Pool",
                                               "vector3Pool", "IsLoaded"}));
    EXPECT_TRUE(doc["IsLoaded"].is_boolean());
    auto fields = [](const nlohmann::ordered_json& record) {
        std::vector<std::string> names;
        for (auto& [k, v] : record.items()) names.push_back(k);
        return names;
    };
    for (auto& [key, r] : doc["strPool"].items()) EXPECT_TRUE(r["Value"].is_string()) << key;
    for (auto& [key, r] : doc["intPool"].items()) EXPECT_TRUE(r["Value"].is_number_integer()) << key;
    for (auto& [key, r] : doc["boolPool"].items()) EXPECT_TRUE(r["Value"].is_boolean()) << key;
    for (auto& [key, r] : doc["floatPool"].items())
        EXPECT_EQ(fields(r), (std::vector<std::string>{"Key", "Value"})) << key;
    for (auto& [key, r] : doc["vector2Pool"].items())
        EXPECT_EQ(fields(r), (std::vector<std::string>{"Key", "ValueX", "ValueY"})) << key;
    for (auto& [key, r] : doc["vector3Pool"].items())
        EXPECT_EQ(fields(r), (std::vector<std::string>{"Key", "ValueX", "ValueY", "ValueZ"})) << key;

    // Every float carries a decimal point.
    std::regex floatMember(R"(\"(ValueX|ValueY|ValueZ)\":([^,}]*))");
    // The second group is the number's text up to the next comma or brace, so "ValueX":1.0 yields
    // 1.0. The pattern covers vector members only, because floatPool records use the name Value,
    // which intPool records share.
    for (auto it = std::sregex_iterator(payload.begin(), payload.end(), floatMember); it != std::sregex_iterator();
         ++it)
        EXPECT_NE((*it)[2].str().find('.'), std::string::npos) << (*it)[0].str();
}

class SaveFileReaderTest : public sdktest::SdkTest {};

}  // namespace

TEST_F(SaveFileReaderTest, AReaderOfTheLayoutAcceptsTheSavedFile) {
    engine::PlayerPrefs::Close();
    // Opens the preference store on a known path, so that its file can be read directly at the end
    // of the test.
    engine::PlayerPrefs::Open(Path("prefs.json"));
    XPlayerPrefs::SetInt("APPSTART_TIMES", 12);
    XPlayerPrefs::SetBool("ls_ad_remove", true);
    // Mixes non-ASCII text, spaces, quotes and a tab, which exercises the escape handling in the
    // whitespace scan.
    XPlayerPrefs::SetString("greeting", "こんにちは, \"world\"\t!");
    XPlayerPrefs::SetFloat("whole", 3.0f);
    XPlayerPrefs::SetFloat("fraction", 0.1f);
    XPlayerPrefs::SetVector2("v", {1, -2});
    XPlayerPrefs::SetVector3("w", {0.25f, 100, 1e20f});
    XPlayerPrefs::Save();

    std::string file = ReadAll(XPlayerPrefs::GetSavePath());
    ExpectReadable(file);
    auto doc = nlohmann::ordered_json::parse(file.substr(16));
    EXPECT_EQ(doc["intPool"]["APPSTART_TIMES"]["Value"], 12);
    EXPECT_EQ(doc["strPool"]["greeting"]["Value"], "こんにちは, \"world\"\t!");
    // Compared as float: 0.1f widened to double differs from the double parsed from the decimal
    // text 0.1.
    EXPECT_EQ(doc["floatPool"]["fraction"]["Value"].get<float>(), 0.1f);
    EXPECT_EQ(doc["vector3Pool"]["w"]["ValueZ"].get<float>(), 1e20f);
    std::string payload = file.substr(16);
    EXPECT_NE(payload.find(R"("Value":3.0})"), std::string::npos) << payload;

    // The backup in the preference store's own file is the same bytes.
    auto prefs = nlohmann::json::parse(ReadAll(Path("prefs.json")));
    // The preferences are read from disk without an explicit flush, so this also shows that Save
    // has already written them out. The decoded backup includes the 16-byte header, not just the
    // payload.
    EXPECT_EQ(FromBase64(prefs["string"]["xplayerprefs.sav_bkdata"].get<std::string>()), file);
}
