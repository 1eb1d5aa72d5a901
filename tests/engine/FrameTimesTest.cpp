// The frame-time record: one line per frame under its header, the phase a system's time lands
// in, the drawing's own work, presents and labels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/FrameTimes.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Each test writes its own record file and reads it back through Read(). The record is shared
// state of FrameTimes and not a member here, so every test has to leave it closed.
class FrameTimesTest : public testsupport::EngineTest {
protected:
    // The process id keeps test processes that run side by side from writing to the same file.
    std::string path = (std::filesystem::temp_directory_path() / ("nr-frametimes-" + std::to_string(getpid()))).string();
    void TearDown() override {
        // The record is closed before its file is removed, even when a failed ASSERT ended the
        // test before Read().
        FrameTimes::Close();
        std::filesystem::remove(path);
        EngineTest::TearDown();
    }
    // The record's lines as columns by header name.
    std::vector<std::map<std::string, std::string>> Read() {
        // Closing first means the whole record is read, but frames run after Read() are no longer
        // recorded.
        FrameTimes::Close();
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        std::vector<std::string> head = Split(line);
        std::vector<std::map<std::string, std::string>> rows;
        while (std::getline(in, line)) {
            auto cells = Split(line);
            EXPECT_EQ(cells.size(), head.size()) << line;
            std::map<std::string, std::string> row;
            for (std::size_t i = 0; i < head.size() && i < cells.size(); ++i) row[head[i]] = cells[i];
            rows.push_back(row);
        }
        return rows;
    }
    // Splits at tabs. An empty cell in the middle is kept, but one at the very end is lost: "a\t"
    // gives one cell, which the column count in Read() would report.
    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> out;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, '\t');) out.push_back(cell);
        return out;
    }
    static void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

TEST_F(FrameTimesTest, EachFrameIsALineWithItsPhasesWorkPresentAndLabel) {
    std::string error;
    ASSERT_TRUE(FrameTimes::Open(path, error)) << error;
    // The timer lives until the lambda returns, so the same 6 ms of sleep must show up both in the
    // draw phase and in the scale work.
    int draw = Engine::AddSystem(FramePhase::Draw, [] {
        FrameWorkTimer scale(FrameWork::Scale);
        Sleep(6);
        FrameTimes::Presented();
    });
    int update = Engine::AddSystem(FramePhase::Update, [] { Sleep(4); });
    Frames(1);
    Engine::RemoveSystem(draw);
    // A raw tab would split the label into two columns, so it is expected back as a space.
    FrameTimes::Mark("page\tturn");
    Frames(1);
    Engine::RemoveSystem(update);

    auto rows = Read();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["frame"], "0");
    EXPECT_EQ(rows[0]["scene"], "TestScene");
    EXPECT_EQ(rows[0]["presented"], "1");
    EXPECT_GE(std::stod(rows[0]["draw"]), 6.0);
    EXPECT_GE(std::stod(rows[0]["scale"]), 6.0);
    EXPECT_GE(std::stod(rows[0]["update"]), 4.0);
    // The shorter sleep is 4 ms, so a value below that shows neither sleep was charged to this
    // phase.
    EXPECT_LT(std::stod(rows[0]["routines"]), 4.0);
    EXPECT_EQ(rows[0]["mark"], "-");
    // Nothing presented: the frame's end stands for its time; work is counted per frame.
    EXPECT_EQ(rows[1]["presented"], "0");
    EXPECT_EQ(std::stod(rows[1]["scale"]), 0.0);
    EXPECT_LT(std::stod(rows[1]["draw"]), 4.0);
    EXPECT_EQ(rows[1]["mark"], "page turn");
    // The first time is taken at the present and the second at the end of the next frame, with the
    // 4 ms update sleep between them.
    EXPECT_GE(std::stod(rows[1]["time_ms"]) - std::stod(rows[0]["time_ms"]), 4.0);
}

TEST_F(FrameTimesTest, ClosedItRecordsNothingAndAnUnwritablePathIsAnError) {
    Frames(2);
    EXPECT_FALSE(std::filesystem::exists(path));
    std::string error;
    EXPECT_FALSE(FrameTimes::Open("/nonexistent-folder/times.tsv", error));
    EXPECT_NE(error.find("/nonexistent-folder/times.tsv"), std::string::npos);
    EXPECT_FALSE(FrameTimes::enabled());
}
