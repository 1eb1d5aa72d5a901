// The preference store on disk: restart, damage, and a kill in the middle of a write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using namespace engine;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    std::string dir, file;
    void SetUp() override {
        dir = ::testing::TempDir() + "prefs-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        fs::MakeDirs(dir);
        file = dir + "/prefs.json";
        logging::ClearCaptured();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        PlayerPrefs::Open("");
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
    PlayerPrefs::DeleteKey("Gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("GameStart"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "ネコ");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), -1) << "a float entry is not an int";
    EXPECT_FALSE(PlayerPrefs::IsDirty());

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("GameStart"));
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    for (std::string damaged : {std::string("{\"int\": {\"GameStart\": 1"), std::string("[1,2]"),
                                std::string("{\"int\": {\"x\": \"not a number\"}}"), std::string("\xff\xfe garbage")}) {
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

TEST_F(PlayerPrefsTest, SecondDamageDoesNotOverwriteTheFirstKeptCopy) {
    fs::WriteAtomic(file, std::string("first damage"));
    PlayerPrefs::Open(file);
    PlayerPrefs::Close();
    fs::WriteAtomic(file, std::string("second damage"));
    PlayerPrefs::Open(file);
    EXPECT_EQ(fs::ReadText(file + ".damaged"), "first damage");
    EXPECT_EQ(fs::ReadText(file + ".damaged.1"), "second damage");
}

TEST_F(PlayerPrefsTest, KilledWriterLeavesTheOldContentOrTheNewNeverAMix) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetString("Big", std::string(200000, 'a'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    for (int round = 0; round < 8; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlayerPrefs::Open(file);
            for (int i = 0;; ++i) {
                PlayerPrefs::SetString("Big", std::string(200000, char('b' + i % 20)));
                PlayerPrefs::Save();
            }
        }
        ::usleep(3000 + round * 2500);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        PlayerPrefs::Open(file);
        std::string big = PlayerPrefs::GetString("Big");
        ASSERT_EQ(big.size(), 200000u) << "round " << round;
        EXPECT_EQ(big.find_first_not_of(big[0]), std::string::npos) << "one write's content only";
        EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, FailedWriteKeepsTheChangesForTheNextTry) {
    std::string blocked = dir + "/blocked/prefs.json";
    fs::WriteAtomic(dir + "/blocked", std::string("a file where a folder should be"));
    PlayerPrefs::Open(blocked);
    PlayerPrefs::SetInt("Kept", 4);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    EXPECT_EQ(PlayerPrefs::GetInt("Kept"), 4);
    EXPECT_TRUE(logging::Contains("could not write"));
}
