// The fixture scene driven by a script, in this process and through the runner.
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/Automation.h"
#include "engine/FileSystem.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "tests/engine_presentation/PresentationTest.h"

namespace prestest {
namespace {

using FixtureSceneTest = PresentationTest;

// Plays the fixture scene from a script and judges it by the script's pass and fail counts and by
// the screenshot it leaves. One test ticks the script itself, a frame at a time, and checks the
// picture's colours region by region. The other starts the built runner as a separate process and
// reads back its output and its picture.
const Color kYellowText{1, 1, 0.5f, 1};

// Pixels of IMAGE inside the screen rectangle R that are close to COLOUR.
int Count(const Texture& image, Rect r, Color colour, float tolerance = 0.1f) {
    int n = 0;
    // The right and bottom edges are left out, so a rectangle of 90 by 90 holds at most 8100
    // pixels.
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x) n += Near(PixelAt(image, x, y), colour, tolerance);
    return n;
}

// The fixture's layout on a 640 x 1136 screen (world and canvas units are pixels there).
void CheckPicture(const Texture& shot) {
    // A wrong size ends this helper before pixels are read at places that may not exist. It does
    // not end the calling test.
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 1136);
    // The label's middle lies 420 from the centre line at 568, and the rectangle reaches 40 to
    // either side, from 948 to 1028. Only a minimum of text pixels is asked for, so exact glyph
    // shapes do not matter.
    EXPECT_GT(Count(shot, {20, 568 + 420 - 40, 600, 80}, {1, 1, 1, 1}), 1500) << "Japanese label";
    EXPECT_GT(Count(shot, {20, 568 + 320 - 40, 600, 80}, {1, 1, 1, 1}), 1500) << "Chinese label";
    EXPECT_GT(Count(shot, {20, 568 - 120 - 30, 600, 60}, kYellowText), 300) << "status label";
    // Nearly the whole 90 by 90 square must be red: 8000 of 8100 pixels.
    EXPECT_GT(Count(shot, {320 - 150 - 45, 568 + 100 - 45, 90, 90}, {220 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1}), 8000);
    EXPECT_GT(Count(shot, {320 - 110, 568 - 260 - 30, 220, 60}, {70 / 255.0f, 180 / 255.0f, 90 / 255.0f, 1}), 5000)
        << "button";
}

TEST_F(FixtureSceneTest, AScriptTapsTheButtonChecksTheLabelAndTakesAPicture) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("BootScene"));
    std::string shot = ::testing::TempDir() + "/fixture-" + std::to_string(::getpid()) + "/inprocess.png";
    Automation script;
    std::string error;
    ASSERT_TRUE(script.LoadText("wait 2\n"
                                "expect-text Status まだ押していません\n"
                                "tap Caption\n"  // the caption is no raycast target: nothing to tap
                                "tap StartButton\n"
                                "expect-text Status 押しました\n"
                                "expect-text Status \"something else\"\n"
                                "screenshot " + shot + "\n",
                                error))
        << error;
    // One tick per frame, so a tap is handled before the next command looks at its effect. The
    // limit of 30 turns a stuck script into a failed summary instead of a hang.
    for (int i = 0; i < 30 && !script.Finished(); ++i) {
        script.Tick();
        Frames(1);
    }
    // Waiting and the screenshot are not counted. The tap on StartButton and the first two text
    // checks pass. The tap on Caption and the check for "something else" fail, and the script
    // carries on after both.
    EXPECT_EQ(script.Summary(), "3 passed, 2 failed");
    auto image = Texture::LoadFromFile(shot);
    ASSERT_NE(image, nullptr);
    CheckPicture(*image);
}

TEST_F(FixtureSceneTest, TheRunnerPlaysTheFixtureScriptHeadlessAtTheGivenSize) {
    const std::string runner = std::string(NR_BINARY_DIR) + "/ninerooms";
    if (!fs::Exists(runner)) GTEST_SKIP() << "the runner is not built";
    const std::string dir = ::testing::TempDir() + "/fixture-runner-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    // Changes into the new directory first, so that the picture the script saves under a relative
    // name lands there. Both output streams go to runner.out, which the checks below read.
    const std::string command = "cd '" + dir + "' && '" + runner + "' --headless --assets '" + FixtureRoot() +
                                "' --script '" + FixtureRoot() + "/fixture.nrs' --data-dir '" + dir +
                                "/data' --fresh-data --window 450x800 > runner.out 2>&1";
    // A failing run shows the runner's own output as the message.
    ASSERT_EQ(std::system(command.c_str()), 0) << fs::ReadText(dir + "/runner.out").value_or("");
    EXPECT_NE(fs::ReadText(dir + "/runner.out").value_or("").find("4 passed, 0 failed"), std::string::npos);
    auto image = Texture::LoadFromFile(dir + "/presentation-fixture.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 450);
    EXPECT_EQ(image->height(), 800);
}

}  // namespace
}  // namespace prestest
