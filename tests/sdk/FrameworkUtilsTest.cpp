// The SDK's JSON writer and reader, the random user id, the MD5 digest and the reader-writer
// lock helpers.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <regex>
#include <thread>

#include "engine/PlayerPrefs.h"
#include "sdk/core/FrameworkUtils.h"
#include "sdk/core/LSCoreUtils.h"
#include "sdk/core/ReadWriteLockSlimExtend.h"
#include "tests/sdk/SdkFixture.h"

using namespace com::vettle::larkspurs;

namespace {

// JsonMembers pairs each JSON name with a member pointer; the writer follows the order of the
// tuple, so changing it changes the output. The int and the float show how the two kinds of number
// are written.
struct Point {
    int x = 0;
    float y = 0;
    static auto JsonMembers() { return std::make_tuple(JsonField("x", &Point::x), JsonField("y", &Point::y)); }
};

// Members start with values that are not empty, so a test can tell whether reading replaced a
// value, added to it or left it alone.
struct Config {
    std::string Name = "default";
    bool enabled = false;
    double ratio = 0.5;
    Point origin;
    std::vector<std::string> tags{"preset"};
    std::map<std::string, std::string> ids{{"kept", "yes"}};
    // Computed from origin and const, so it is written to JSON but there is nothing to store when
    // it is read.
    int Doubled() const { return origin.x * 2; }
    static auto JsonMembers() {
        return std::make_tuple(JsonField("Name", &Config::Name), JsonField("enabled", &Config::enabled),
                               JsonField("ratio", &Config::ratio), JsonField("origin", &Config::origin),
                               JsonField("tags", &Config::tags), JsonField("ids", &Config::ids),
                               JsonProperty("Doubled", &Config::Doubled));
    }
};

class FrameworkUtilsTest : public sdktest::SdkTest {};

}  // namespace

TEST_F(FrameworkUtilsTest, SerialisesFieldsInOrderThenProperties) {
    Config c;
    // With x at 3, Doubled is written as 6. The fractions 1.5 and 0.5 are exact in binary, so no
    // rounding digits appear in the text.
    c.origin = {3, 1.5f};
    EXPECT_EQ(
        FrameworkUtils::JsonSerialize(c, false),
        R"({"Name":"default","enabled":false,"ratio":0.5,"origin":{"x":3,"y":1.5},"tags":["preset"],"ids":{"kept":"yes"},"Doubled":6})");
    // Indented output uses two spaces a level. A float with a whole value keeps its ".0" while the
    // int does not, and an empty list stays on one line.
    EXPECT_EQ(FrameworkUtils::JsonSerialize(Point{1, 2}, true), "{\n  \"x\": 1,\n  \"y\": 2.0\n}");
    EXPECT_EQ(FrameworkUtils::JsonSerialize(std::vector<int>{}, true), "[]");
}

TEST_F(FrameworkUtilsTest, ReadsMembersWithoutCaseAndFillsWhatTheTypeMade) {
    // Has a byte order mark at both ends, names in other cases, a name given twice, an unknown
    // member and a value for the computed property; none of these is an error.
    auto c = FrameworkUtils::JsonDeserialize<Config>(
        "\xEF\xBB\xBF"
        R"({"name":"first","NAME":"second","Enabled":true,"ORIGIN":{"X":4},"tags":["a"],"ids":{"new":"1"},"unknown":[{}],"Doubled":99})"
        "\xEF\xBB\xBF");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Name, "second") << "the later of two case-insensitive matches wins";
    EXPECT_TRUE(c->enabled);
    EXPECT_EQ(c->ratio, 0.5) << "a member the text lacks keeps the constructor's value";
    EXPECT_EQ(c->origin.x, 4);
    EXPECT_EQ(c->tags, (std::vector<std::string>{"preset", "a"})) << "a list the constructor made is filled";
    // Maps are merged like lists: the entry made by the constructor stays beside the one that was
    // read.
    EXPECT_EQ(c->ids, (std::map<std::string, std::string>{{"kept", "yes"}, {"new", "1"}}));

    // The exact spelling "Name" gets no preference; it is overwritten because "name" comes after
    // it.
    auto exact = FrameworkUtils::JsonDeserialize<Config>(R"({"NAME":"upper","Name":"exact","name":"lower"})");
    EXPECT_EQ(exact->Name, "lower") << "members are read in document order";

    auto ids = FrameworkUtils::JsonDeserialize<std::map<std::string, std::string>>(R"({"banner":"ca-1","count":3})");
    EXPECT_EQ(ids->at("count"), "3") << "numbers read into strings as their text";
}

TEST_F(FrameworkUtilsTest, TextThatDoesNotDescribeTheTypeIsEmptyOrAnError) {
    // Text without a value, "null" and a lone byte order mark give an empty result and do not
    // throw, so callers have to check for it.
    EXPECT_FALSE(FrameworkUtils::JsonDeserialize<Config>(""));
    EXPECT_FALSE(FrameworkUtils::JsonDeserialize<Config>("null"));
    EXPECT_FALSE(FrameworkUtils::JsonDeserialize<Config>("\xEF\xBB\xBF"));
    // Among these are a fraction for an int, 3000000000, which is above the int limit of
    // 2147483647, an invalid UTF-8 byte, text after the end and an object where a list belongs.
    for (const char* bad :
         {"{", "{oops}", "[1,2]", R"({"enabled":"yes"})", R"({"origin":{"x":1.5}})", R"({"origin":{"x":3000000000}})",
          "{\"Name\":\"\xFF\"}", R"({"a":1} trailing)", R"({"tags":{}})"})
        EXPECT_THROW(FrameworkUtils::JsonDeserialize<Config>(bad), JsonException) << bad;
    std::string deep(300, '[');
    EXPECT_THROW(FrameworkUtils::JsonDeserialize<Config>(deep + std::string(300, ']')), JsonException)
        << "nesting is limited";
}

TEST_F(FrameworkUtilsTest, TheUserIdIsMadeOnceUntilThePreferenceStoreIsErased) {
    std::string id = FrameworkUtils::GetRandomUserId();
    // regex_match needs the whole string to fit: "android" and exactly 32 lowercase hex digits.
    EXPECT_TRUE(std::regex_match(id, std::regex("android[0-9a-f]{32}"))) << id;
    EXPECT_EQ(engine::PlayerPrefs::GetString("player-uuid"), id);
    EXPECT_EQ(FrameworkUtils::GetRandomUserId(), id);
    // After the erase a new id has to be made, so the old one may not be kept anywhere outside the
    // store.
    engine::PlayerPrefs::DeleteAll();
    std::string next = FrameworkUtils::GetRandomUserId();
    EXPECT_NE(next, id);
    EXPECT_TRUE(std::regex_match(next, std::regex("android[0-9a-f]{32}"))) << next;
}

TEST_F(FrameworkUtilsTest, Md5IsLowercaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(LSCoreUtils::GetMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(LSCoreUtils::GetMD5Hash("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // Three characters but nine bytes of UTF-8; the digest is taken over the bytes.
    EXPECT_EQ(LSCoreUtils::GetMD5Hash("日本語"), "00110af8b4393ef3f72c50be5b332bec");
    // Lengths around the 64-byte block and the 56 bytes that leave room for the length.
    const std::pair<std::size_t, const char*> blocks[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"}, {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"}, {1000, "cabe45dcc9ae5b66ba86600cca6b8ba8"}};
    // MD5 adds one marker byte and eight length bytes: 55 + 1 + 8 fills a block of 64 exactly,
    // while 56 spills into a second one.
    for (auto [size, digest] : blocks) EXPECT_EQ(LSCoreUtils::GetMD5Hash(std::string(size, 'a')), digest) << size;
}

TEST_F(FrameworkUtilsTest, LockHelpersReleaseAlsoWhenTheActionThrows) {
    ReaderWriterLock lock;
    EXPECT_EQ(ReadWriteLockSlimExtend::PerformUsingReadLock(lock, [] { return 7; }), 7);
    // A write lock still held after the throw would block the calls that follow. The lambda names
    // its int result because it has no return statement to deduce it from.
    EXPECT_THROW(ReadWriteLockSlimExtend::PerformUsingWriteLock(lock, []() -> int { throw std::runtime_error("x"); }),
                 std::runtime_error);
    ReadWriteLockSlimExtend::PerformUsingUpgradeableReadLock(lock, [&] {
        ReadWriteLockSlimExtend::PerformUsingReadLock(lock, [] {});
        ReadWriteLockSlimExtend::PerformUsingWriteLock(lock, [] {});  // upgraded from the upgradeable mode
    });

    // Writers exclude each other and readers.
    std::atomic<int> inside{0}, worst{0};
    // A plain int on purpose: only the write lock protects it, and lost updates would leave it
    // below 4 x 200 = 800.
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                ReadWriteLockSlimExtend::PerformUsingWriteLock(lock, [&] {
                    worst = std::max(worst.load(), ++inside);
                    ++counter;
                    --inside;
                });
                // A reader that got in beside a writer could see 1 here.
                ReadWriteLockSlimExtend::PerformUsingReadLock(lock, [&] { EXPECT_EQ(inside.load(), 0); });
            }
        });
    // All threads have to end before the totals are read, as counter is not atomic.
    for (auto& th : threads) th.join();
    EXPECT_EQ(counter, 800);
    EXPECT_EQ(worst.load(), 1);
}
