// The preference store on disk: restart, damage, and a kill in the middle of a write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// Gives each test a folder of its own, named after the process and the test, so that kept copies
// and blocked paths from one test cannot change what another finds. The store and the captured log
// are shared by the whole process, so both are put back around each test.
class PlayerPrefsTest : public ::testing::Test {
protected:
    std::string dir, file;
    void SetUp() override {
        dir = ::testing::TempDir() + "prefs-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A folder left by an earlier process with the same id would bring its old files into this
        // test.
        std::filesystem::remove_all(dir);
        fs::MakeDirs(dir);
        file = dir + "/prefs.json";
        logging::ClearCaptured();
    }
    // Background writing is stopped and the store closed before the folder goes, so that no write
    // is still aimed at it. The clock is reset because some tests move it on by many frames.
    void TearDown() override {
        PlayerPrefs::SetBackgroundWrites(false);
        PlayerPrefs::Close();
        PlayerPrefs::Open("");
        Time::Reset();
        // Owner rights are added back first, since a folder without them could not be emptied.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }
};

}  // namespace

TEST_F(PlayerPrefsTest, EntriesSurviveARestartWithTheirTypes) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("GameStart", 1);
    PlayerPrefs::SetFloat("Volume", 0.75f);
    PlayerPrefs::SetString("Name", "ネコ");
    PlayerPrefs::SetInt("Gone", 3);
    // Set and deleted before the same save, so the entry must not turn up in the file.
    PlayerPrefs::DeleteKey("Gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    // Opening again reads everything from disk; the values below cannot be left over from the
    // first session.
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("GameStart"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "ネコ");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 9), 9);
    // The entry exists, yet the caller's default comes back, because the lookup goes by type as
    // well as by name.
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), -1) << "a float entry is not an int";
    EXPECT_FALSE(PlayerPrefs::IsDirty());

    // Deleting everything has to reach the disk too, so the empty store is saved and read back.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("GameStart"));
}

// Three kinds of damage: JSON cut off in the middle, valid JSON whose top level is an array and
// not an object, and bytes that are no JSON at all. In each case the whole content is set aside
// and no entry is taken from it.
TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    for (std::string damaged :
         {std::string("{\"int\": {\"GameStart\": 1"), std::string("[1,2]"), std::string("\xff\xfe garbage")}) {
        // The folder is emptied each round so that the name ending in .damaged is free again; with
        // the last copy still there the new one would get a numbered name.
        std::filesystem::remove_all(dir);
        fs::MakeDirs(dir);
        ASSERT_TRUE(fs::WriteAtomic(file, damaged));
        PlayerPrefs::Open(file);
        EXPECT_FALSE(PlayerPrefs::HasKey("GameStart"));
        EXPECT_EQ(fs::ReadText(file + ".damaged"), damaged) << "the damaged content is kept";
        EXPECT_TRUE(logging::Contains("damaged"));
        PlayerPrefs::SetInt("New", 1);
        PlayerPrefs::Save();
        EXPECT_EQ(fs::ReadText(file + ".damaged"), damaged) << "saving does not touch the kept copy";
        PlayerPrefs::Close();
    }
}

// The first copy takes the name ending in .damaged; when that is taken, the next one gets
// .damaged.1, so both contents remain readable.
TEST_F(PlayerPrefsTest, SecondDamageDoesNotOverwriteTheFirstKeptCopy) {
    fs::WriteAtomic(file, std::string("first damage"));
    PlayerPrefs::Open(file);
    PlayerPrefs::Close();
    fs::WriteAtomic(file, std::string("second damage"));
    PlayerPrefs::Open(file);
    EXPECT_EQ(fs::ReadText(file + ".damaged"), "first damage");
    EXPECT_EQ(fs::ReadText(file + ".damaged.1"), "second damage");
}

// Each value is one letter repeated 200000 times. A file mixed from two writes would show as a
// second letter, and a file cut short as a wrong length or a copy kept as damaged.
TEST_F(PlayerPrefsTest, KilledWriterLeavesTheOldContentOrTheNewNeverAMix) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetString("Big", std::string(200000, 'a'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    // The kill comes after 3 ms in the first round and 20.5 ms in the last, so it falls at
    // different points of the child's writing.
    for (int round = 0; round < 8; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child loops until it is killed, so it does not return into the test framework and
        // run the remaining tests a second time.
        if (child == 0) {
            PlayerPrefs::Open(file);
            for (int i = 0;; ++i) {
                // The letters run from b to u and then start again. Neighbouring writes differ,
                // and none looks like the first content, which is made of a.
                PlayerPrefs::SetString("Big", std::string(200000, char('b' + i % 20)));
                PlayerPrefs::Save();
            }
        }
        ::usleep(3000 + round * 2500);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        // The child has been waited for by now, so nothing else writes the file while it is read.
        PlayerPrefs::Open(file);
        std::string big = PlayerPrefs::GetString("Big");
        ASSERT_EQ(big.size(), 200000u) << "round " << round;
        // Searching for a character other than the first finds none when the whole value is a
        // single letter. Which letter it is does not matter, as old and new content are both
        // right.
        EXPECT_EQ(big.find_first_not_of(big[0]), std::string::npos) << "one write's content only";
        EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, FailedWriteKeepsTheChangesForTheNextTry) {
    std::string blocked = dir + "/blocked/prefs.json";
    // A plain file stands where the path needs a folder, so the write fails for every user, root
    // included, which permissions alone would not ensure.
    fs::WriteAtomic(dir + "/blocked", std::string("a file where a folder should be"));
    PlayerPrefs::Open(blocked);
    PlayerPrefs::SetInt("Kept", 4);
    EXPECT_FALSE(PlayerPrefs::Save());
    // The store stays dirty after the failure; that is what makes a later save try again.
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    EXPECT_EQ(PlayerPrefs::GetInt("Kept"), 4);
    EXPECT_TRUE(logging::Contains("could not write"));
}

// Each case spoils one entry or one section and leaves its neighbours whole. A file that parses is
// therefore not thrown away over one bad value, yet a copy of it is still kept.
TEST_F(PlayerPrefsTest, DamagedEntriesAreDroppedOneByOneAndTheRestIsKept) {
    struct Case {
        const char* file;
        const char* dropped;  // text of the warning naming the dropped entry
    };
    // The bad values are of the wrong type or out of range. 4294967295 fits 32 bits only without a
    // sign, where an int ends at 2147483647, and 1e300 is far above the largest float, about
    // 3.4e38. In the last case the section itself is a string, so all of it is dropped.
    const Case cases[] = {
        {R"({"int": {"GameStart": 1, "PlayCount": "5"}, "string": {"Name": "Mio"}})", "\"PlayCount\" under \"int\""},
        {R"({"int": {"GameStart": 1, "PlayCount": 5.5}, "string": {"Name": "Mio"}})", "\"PlayCount\" under \"int\""},
        {R"({"int": {"GameStart": 1, "PlayCount": null}, "string": {"Name": "Mio"}})", "\"PlayCount\" under \"int\""},
        {R"({"int": {"GameStart": 1, "PlayCount": 99999999999999}, "string": {"Name": "Mio"}})",
         "\"PlayCount\" under \"int\""},
        {R"({"int": {"GameStart": 1, "PlayCount": 4294967295}, "string": {"Name": "Mio"}})",
         "\"PlayCount\" under \"int\""},
        {R"({"int": {"GameStart": 1}, "float": {"PlayCount": 1e300}, "string": {"Name": "Mio"}})",
         "\"PlayCount\" under \"float\""},
        {R"({"int": {"GameStart": 1}, "string": {"Name": "Mio", "PlayCount": 7}})", "\"PlayCount\" under \"string\""},
        {R"({"int": {"GameStart": 1}, "float": "loud", "string": {"Name": "Mio"}})", "the section \"float\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(dir);
        fs::MakeDirs(dir);
        // Cleared each round, or the warning of an earlier case could satisfy the check for this
        // one.
        logging::ClearCaptured();
        ASSERT_TRUE(fs::WriteAtomic(file, std::string(c.file)));
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::GetInt("GameStart"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("Name"), "Mio");
        EXPECT_FALSE(PlayerPrefs::HasKey("PlayCount"));
        EXPECT_TRUE(logging::Contains(std::string("dropped ") + c.dropped));
        EXPECT_EQ(fs::ReadText(file + ".damaged"), c.file) << "the file as it was is kept";

        // Saving writes the repaired store over the damaged file. The next opening must then find
        // nothing to drop and keep no second copy.
        PlayerPrefs::SetInt("Item1", 3);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        logging::ClearCaptured();
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::GetInt("GameStart"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Item1"), 3);
        EXPECT_FALSE(logging::Contains("dropped")) << "what was written reads back whole";
        EXPECT_FALSE(fs::Exists(file + ".damaged.1"));
        PlayerPrefs::Close();
    }
}

// The store does not read the section "bool", but carries it from the loaded file into the next
// save, so that data it cannot interpret is not lost.
TEST_F(PlayerPrefsTest, SectionsItDoesNotKnowAreWrittenBack) {
    ASSERT_TRUE(fs::WriteAtomic(file, std::string(R"({"bool": {"Sound": true}, "int": {"GameStart": 1}})")));
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("GameStart", 2);
    // Clears the entries of the sections the store does know: GameStart is gone from the file
    // afterwards, while "bool" is unchanged.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("New", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    auto doc = nlohmann::json::parse(*fs::ReadText(file));
    EXPECT_EQ(doc["bool"], nlohmann::json({{"Sound", true}}));
    EXPECT_EQ(doc["int"], nlohmann::json({{"New", 1}}));
    EXPECT_FALSE(fs::Exists(file + ".damaged")) << "nothing was dropped";
}

// JSON has no NaN or infinity and its text must be valid UTF-8. Such floats are refused, and
// invalid bytes in strings are replaced as the value is set, so that memory and file agree.
TEST_F(PlayerPrefsTest, OnlyValuesThatReadBackAreStored) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
        PlayerPrefs::SetFloat("Volume", bad);
    // With no earlier value to fall back on, the refused float must leave no entry at all.
    PlayerPrefs::SetFloat("Fresh", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(logging::Contains("SetFloat(\"Volume\""));
    // The byte E9 opens a three-byte UTF-8 sequence that does not follow, so it becomes one
    // U+FFFD.
    PlayerPrefs::SetString("name", "caf\xe9");
    // The key is repaired like the value. In the value the two valid sequences stay, the encoded
    // surrogate ED A0 80 becomes three U+FFFD, one for each byte, and the C3 cut off at the end
    // becomes one.
    PlayerPrefs::SetString("mixed\xff", "ok \xc3\xa9 \xed\xa0\x80 \xf0\x9f\x90\x88 \xc3");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "caf\uFFFD") << "the value in memory is the one on disk";
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    PlayerPrefs::Open(file);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("Fresh"));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "caf\uFFFD");
    EXPECT_EQ(PlayerPrefs::GetString("mixed\uFFFD"), "ok \u00e9 \uFFFD\uFFFD\uFFFD \U0001F408 \uFFFD");
    // The saved text was valid, so reading it back set nothing aside.
    EXPECT_FALSE(fs::Exists(file + ".damaged"));
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // A folder where the file should be, and (for a user the permissions hold for) a file nobody
    // may read: both exist, neither is a first run.
    std::filesystem::create_directories(file + "/inside");
    // A file inside the folder shows at the end whether the folder was replaced or emptied.
    fs::WriteAtomic(file + "/inside/keep.txt", std::string("mine"));
    std::string locked = dir + "/locked.json";
    fs::WriteAtomic(locked, std::string(R"({"int": {"GameStart": 1}})"));
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    std::vector<std::string> paths{file};
    // Root may read files whatever their permissions say, so for root the locked file would open
    // normally and prove nothing.
    if (::geteuid() != 0) paths.push_back(locked);
    for (auto& path : paths) {
        SCOPED_TRACE(path);
        logging::ClearCaptured();
        PlayerPrefs::Open(path);
        EXPECT_TRUE(logging::Contains("nothing is saved over it"));
        EXPECT_FALSE(PlayerPrefs::HasKey("GameStart"));
        PlayerPrefs::SetInt("GameStart", 5);
        EXPECT_EQ(PlayerPrefs::GetInt("GameStart"), 5) << "play goes on with what is set";
        // The save has to fail even though there are changes to write, because the content that
        // could not be read would be lost.
        EXPECT_FALSE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
    EXPECT_EQ(fs::ReadText(file + "/inside/keep.txt"), "mine");
    // The test needs the right to read the file itself before it can compare the content.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read, std::filesystem::perm_options::add);
    EXPECT_EQ(fs::ReadText(locked), R"({"int": {"GameStart": 1}})");
}

// Simulated frames stand in for real time: the flush made in each frame must not log or retry a
// failing write every time, but must recover by itself once the path is free.
TEST_F(PlayerPrefsTest, ARepeatedWriteFailureIsLoggedOnceAndRetriedLessOften) {
    std::string blocker = dir + "/blocked";
    fs::WriteAtomic(blocker, std::string("a file where a folder should be"));
    PlayerPrefs::Open(blocker + "/prefs.json");
    PlayerPrefs::SetInt("Kept", 4);
    // 3600 frames of a 60th of a second are one minute of engine time, run through without
    // waiting.
    for (int frame = 0; frame < 3600; ++frame) {
        Time::BeginFrame(1.0 / 60);
        PlayerPrefs::Save(PlayerPrefs::SaveWhen::Due);
    }
    EXPECT_FALSE(PlayerPrefs::Save()) << "an explicit save tries at once";
    long failures = 0;
    // Adds 1 for each captured line with the message. The whole minute of flushes and the explicit
    // save together may give only one.
    for (auto& line : logging::Captured()) failures += line.text.find("could not write") != std::string::npos;
    EXPECT_EQ(failures, 1);

    // With the plain file gone, the store can make the missing folder and write its file there.
    fs::Remove(blocker);
    int framesToRecover = 0;
    // The frame limit ends the loop if the store does not recover, so the test fails and does not
    // hang.
    while (PlayerPrefs::IsDirty() && framesToRecover < 3600) {
        Time::BeginFrame(1.0 / 60);
        PlayerPrefs::Save(PlayerPrefs::SaveWhen::Due);
        ++framesToRecover;
    }
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_GT(framesToRecover, 1) << "the frame's flush waits for its next try";
    // The bound is 1921 frames, about 32 seconds of engine time, the longest wait the test accepts
    // between the repair and a successful write.
    EXPECT_LE(framesToRecover, 30 * 64 + 1);
    EXPECT_TRUE(logging::Contains("again after"));
    PlayerPrefs::Close();
    PlayerPrefs::Open(blocker + "/prefs.json");
    EXPECT_EQ(PlayerPrefs::GetInt("Kept"), 4);
}

// Written on a thread of its own (a window's runs): every frame's change reaches the file by the
// next explicit save, and a failing disk is reported and retried as when writing at once.
TEST_F(PlayerPrefsTest, BackgroundWritesKeepTheLastChangeAndReportFailuresOnce) {
    // Fifty changes are flushed in quick succession while writes go on elsewhere. Some may be
    // passed over, but the last one, 49, must be in the file after the explicit save.
    PlayerPrefs::Open(file);
    PlayerPrefs::SetBackgroundWrites(true);
    for (int frame = 0; frame < 50; ++frame) {
        Time::BeginFrame(1.0 / 60);
        PlayerPrefs::SetInt("Frame", frame);
        PlayerPrefs::Save(PlayerPrefs::SaveWhen::Due);
    }
    ASSERT_TRUE(PlayerPrefs::Save()) << "an explicit save waits for the write under way, then writes";
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("Frame"), 49);

    std::string blocker = dir + "/blocked";
    fs::WriteAtomic(blocker, std::string("a file where a folder should be"));
    // Background writing is not switched on again here; the store is only opened on a new path.
    PlayerPrefs::Open(blocker + "/prefs.json");
    PlayerPrefs::SetInt("Kept", 4);
    // Ten seconds of engine time with the path blocked, long enough for several flushes to be due.
    for (int frame = 0; frame < 600; ++frame) {
        Time::BeginFrame(1.0 / 60);
        PlayerPrefs::Save(PlayerPrefs::SaveWhen::Due);
    }
    // The explicit save gives its caller the result of the write itself, so a failure on the other
    // thread is not hidden.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::IsDirty()) << "a failed write leaves the changes to write";
    long failures = 0;
    for (auto& line : logging::Captured()) failures += line.text.find("could not write") != std::string::npos;
    EXPECT_EQ(failures, 1);
    fs::Remove(blocker);
    // Stops as soon as the store is clean, or after 1922 frames. The frames take almost no real
    // time while a background write does, so the loop sets no lower or upper check on them; the
    // explicit save after it decides.
    for (int frame = 0; frame < 30 * 64 + 2 && PlayerPrefs::IsDirty(); ++frame) {
        Time::BeginFrame(1.0 / 60);
        PlayerPrefs::Save(PlayerPrefs::SaveWhen::Due);
    }
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(logging::Contains("again after"));
    PlayerPrefs::Close();
    PlayerPrefs::Open(blocker + "/prefs.json");
    EXPECT_EQ(PlayerPrefs::GetInt("Kept"), 4);
}

// Nesting is limited so that hostile depths cannot exhaust the stack or spoil the rest of the
// file. What is dropped is the entry in a known section, or the whole section when the store does
// not know it.
TEST_F(PlayerPrefsTest, ValuesNestedTooDeepAreDroppedAndTheRestIsKept) {
    // Builds arrays inside each other: nested(3) is [[[]]].
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    struct Case {
        std::string file;
        const char* dropped;
    };
    // 100000 and 5000 levels are far beyond the limit and 300 only just. In the last case the
    // depth lies under "y", but the unknown section "x" is dropped as a whole.
    const Case cases[] = {
        {R"({"x": )" + nested(100000) + R"(, "int": {"GameStart": 1}, "string": {"Name": "Mio"}})", "the section \"x\""},
        {R"({"int": {"GameStart": 1, "Deep": )" + nested(5000) + R"(}, "string": {"Name": "Mio"}})",
         "\"Deep\" under \"int\""},
        {R"({"x": {"y": )" + nested(300) + R"(}, "int": {"GameStart": 1}, "string": {"Name": "Mio"}})",
         "the section \"x\""},
    };
    for (const Case& c : cases) {
        // Traces the name of what is dropped, since the file text can be 200000 brackets long.
        SCOPED_TRACE(c.dropped);
        std::filesystem::remove_all(dir);
        fs::MakeDirs(dir);
        logging::ClearCaptured();
        ASSERT_TRUE(fs::WriteAtomic(file, c.file));
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::GetInt("GameStart"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("Name"), "Mio");
        EXPECT_TRUE(logging::Contains(std::string("dropped ") + c.dropped));
        EXPECT_TRUE(logging::Contains("nested deeper than 256 levels"));
        EXPECT_EQ(fs::ReadText(file + ".damaged"), c.file) << "the file as it was is kept";
        PlayerPrefs::SetInt("Item1", 3);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        logging::ClearCaptured();
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::GetInt("Item1"), 3);
        EXPECT_FALSE(logging::Contains("dropped")) << "what was written reads back whole";
        PlayerPrefs::Close();
    }
    // Nesting the store can hold is kept as it was.
    ASSERT_TRUE(fs::WriteAtomic(file, R"({"x": )" + nested(200) + "}"));
    // The 200 levels written here stay below the limit of 256 even with the object around them, so
    // no warning may follow.
    logging::ClearCaptured();
    PlayerPrefs::Open(file);
    EXPECT_FALSE(logging::Contains("dropped"));
}

TEST_F(PlayerPrefsTest, ALongStoreIsNotWrittenAtEveryFramesFlush) {
    // 50,000 entries (about 900 KB): a write takes far longer than a frame.
    std::string text = R"({"int": {)";
    // Writes "k0": 0, "k1": 1 and so on; the comma goes before every entry but the first.
    for (int i = 0; i < 50000; ++i) text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    text += "}}";
    ASSERT_TRUE(fs::WriteAtomic(file, text));
    PlayerPrefs::Open(file);
    int writes = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // A new value in each frame keeps the store dirty, so every flush has something it could
        // write.
        PlayerPrefs::SetInt("Counter", frame);
        // A flush counts as a write only if it succeeded and left the store clean; one that puts
        // the write off leaves it dirty.
        writes += PlayerPrefs::Save(PlayerPrefs::SaveWhen::Due) && !PlayerPrefs::IsDirty();
        Time::BeginFrame(1.0 / 60);
    }
    EXPECT_EQ(writes, 1) << "one write, then the flush waits";
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    ASSERT_TRUE(PlayerPrefs::Save()) << "a pause or a quit writes at once";
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    // 29 is the value of the last frame, which no flush had written; only the explicit save
    // brought it to disk.
    EXPECT_EQ(PlayerPrefs::GetInt("Counter"), 29);
    EXPECT_EQ(PlayerPrefs::GetInt("k49999"), 49999);
}
