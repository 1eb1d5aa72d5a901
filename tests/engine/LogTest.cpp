// The log stays bounded however long the game runs: in memory and on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/FileSystem.h"
#include "engine/Log.h"

using namespace engine;

// Writes far more log text than either store may hold, then checks what is left: the captured
// lines in memory and two files on disk, the current one and the one rotated out before it. The
// file is closed before its size and content are read.
TEST(LogTest, MemoryKeepsTheLatestLinesAndTheFileRotatesAtItsSize) {
    std::string dir = ::testing::TempDir() + "log-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    fs::MakeDirs(dir);
    logging::SetEcho(false);
    logging::ClearCaptured();
    logging::OpenFile(dir + "/log.txt");
    const std::string filler(200, '.');
    const int lines = 60000;  // about 12 MB
    for (int i = 0; i < lines; ++i) LogError("could not write " + std::to_string(i) + filler);
    logging::CloseFile();
    logging::SetEcho(true);

    EXPECT_LE(logging::Captured().size(), 20000u);
    EXPECT_GE(logging::Captured().size(), 10000u);
    EXPECT_EQ(logging::Captured().back().text, "could not write " + std::to_string(lines - 1) + filler);
    // The dot is the first character of the filler and ends the number, so a longer number cannot
    // match. This line lies within the newest 10000, the least that memory must keep.
    EXPECT_TRUE(logging::Contains("could not write " + std::to_string(lines - 9000) + "."));

    auto size = [&](const char* name) { return std::filesystem::file_size(dir + "/" + name); };
    ASSERT_TRUE(std::filesystem::exists(dir + "/log.1.txt"));
    EXPECT_LE(size("log.txt"), 4u << 20);
    // A file is rotated out once it has reached 4 MiB, so it may be over by part of its last line;
    // each message is at most 221 characters.
    EXPECT_LE(size("log.1.txt"), (4u << 20) + 300);
    EXPECT_GE(size("log.1.txt"), 4u << 20);
    auto last = fs::ReadText(dir + "/log.txt");
    ASSERT_TRUE(last);
    EXPECT_NE(last->find("could not write " + std::to_string(lines - 1) + filler + "\n"), std::string::npos);
    logging::ClearCaptured();
    std::filesystem::remove_all(dir);
}
