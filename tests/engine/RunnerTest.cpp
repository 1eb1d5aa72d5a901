// The runner as a program: scripts' exit codes and summary lines, and the data-folder lock.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Automation.h"
#include "engine/Sprite.h"

namespace {

// The status is the program's exit code, or -1 if it could not be started or did not exit
// normally, so a crash is not mistaken for any expected code.
struct RunResult {
    int status;
    std::string output;
};

// Runs the built program through the shell, which splits args into its options. Only standard
// output is collected; what goes to standard error is dropped.
RunResult RunGame(const std::string& args) {
    std::string cmd = std::string(NR_BINARY_DIR) + "/ninerooms --headless " + args + " 2>/dev/null";
    RunResult r{-1, ""};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    // A line longer than the buffer arrives in several pieces, which are joined again in output.
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.output += buf;
    // Waits for the program to end and gives its wait status, from which the exit code has to be
    // taken out.
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Scripts and data folders live in this build tree, so that test runs of other build trees on the
// same machine never share (and lock) a data folder.
std::string Scratch() {
    std::string dir = std::string(NR_BINARY_DIR) + "/runner-test/";
    std::filesystem::create_directories(dir);
    return dir;
}

// Replaces any script of that name and returns its path. The stream is a temporary, so the file is
// flushed and closed before the runner can be started on it.
std::string WriteScript(const std::string& name, const std::string& text) {
    std::string path = Scratch() + name;
    std::ofstream(path) << text;
    return path;
}

// Only forms the path; the folder itself is not made here.
std::string DataDir(const std::string& name) { return Scratch() + "runner-" + name; }

}  // namespace

// The exit status is 0 when no expectation failed and 1 when at least one did. Cases without a
// failure have no failLine, and that check is then left out.
TEST(RunnerTest, ScriptPassAndFailSetTheExitStatus) {
    struct Case {
        const char* name;
        const char* script;
        int status;
        const char* summary;
        const char* failLine;
    };
    const Case cases[] = {
        {"pass", "wait 5\nexpect-scene TitleScene\n", 0, "1 passed, 0 failed", nullptr},
        {"fail", "# comment\nwait 5\nexpect-scene GameScene\nexpect-active TitleManager true\n", 1, "1 passed, 1 failed",
         "FAIL line 3: expected scene GameScene, active scene is TitleScene"},
        {"waitscene", "wait-scene NoScene 10\n", 1, "0 passed, 1 failed", "FAIL line 1: scene NoScene not reached in 10 frames"},
        {"pref", "expect-pref GameStart 1\n", 1, "0 passed, 1 failed", "FAIL line 1: preference GameStart is not set"},
        {"quit", "quit\nexpect-scene Nowhere\n", 0, "0 passed, 0 failed", nullptr},
    };
    for (const Case& c : cases) {
        // Every case has its own folder and asks for fresh data, so a preference stored by an
        // earlier run cannot change the result.
        RunResult r = RunGame("--fresh-data --data-dir " + DataDir(c.name) + " --script " + WriteScript(c.name, c.script));
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.summary), std::string::npos) << c.name << "\n" << r.output;
        if (c.failLine) {
            EXPECT_NE(r.output.find(c.failLine), std::string::npos) << c.name << "\n" << r.output;
        }
    }
}

// Status 2 sets a bad command line or script apart from a failed expectation, which gives 1. Tried
// are an unknown command, a count that is no number, an option without its value and an unknown
// option.
TEST(RunnerTest, MalformedScriptsAndOptionsAreRefusedBeforeRunning) {
    EXPECT_EQ(RunGame("--data-dir " + DataDir("bad") + " --script " + WriteScript("bad", "jump 3\n")).status, 2);
    EXPECT_EQ(RunGame("--data-dir " + DataDir("bad") + " --script " + WriteScript("bad2", "wait many\n")).status, 2);
    EXPECT_EQ(RunGame("--frames").status, 2);
    EXPECT_EQ(RunGame("--no-such-option").status, 2);
    // The same option with its value runs normally, so the refusal above was for the missing
    // number.
    EXPECT_EQ(RunGame("--data-dir " + DataDir("frames") + " --frames 120").status, 0);
}

TEST(RunnerTest, TwoProcessesNeverShareADataFolder) {
    std::string dir = DataDir("locked");
    std::string error;
    // The test process takes the lock itself and still holds it while the runner starts. Without
    // the lock the status below would say nothing, so a failure ends the test here.
    ASSERT_TRUE(engine::Application::LockDataFolder(dir, error)) << error;
    RunResult r = RunGame("--data-dir " + dir + " --frames 1");
    // A folder in use has a status of its own, apart from failed and malformed scripts.
    EXPECT_EQ(r.status, 3);
}

TEST(RunnerTest, TheContentCheckReadsEveryAnimationFileStrictly) {
    std::string dir = DataDir("content");
    RunResult r =
        RunGame("--check-content --fresh-data --data-dir " + dir + " --assets " + NR_TEST_FIXTURES + "/content");
    EXPECT_EQ(r.status, 1) << r.output;
    // All three files are counted although one has errors, so the check does not stop at the first
    // bad file.
    EXPECT_NE(r.output.find("content check: 3 files"), std::string::npos) << r.output;
    // The details are read from the log in the data folder, as the collected output leaves out
    // standard error.
    std::ifstream in(dir + "/log.txt");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both misspelt keys are in the same file and both must be reported. An error at the top level
    // names the file alone; one further down adds its place, here curves[0].
    EXPECT_NE(log.find(R"(Content error in "Animations/Door/Creak": unknown key "lop")"), std::string::npos) << log;
    EXPECT_NE(log.find(R"(Content error in "Animations/Door/Creak" at "curves[0]": unknown key "interpolaton")"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Animations/Door/Door"), std::string::npos) << "the controller and its clip are sound";
}

// A path that names a file in another letter case is found only because lookup ignores case (the
// bulb is loaded under its own spelling first, so the misspelt nested one comes from the cache).
TEST(RunnerTest, TheContentCheckRefusesAPathSpeltInAnotherCase) {
    std::string dir = DataDir("content-case");
    RunResult r =
        RunGame("--check-content --fresh-data --data-dir " + dir + " --assets " + NR_TEST_FIXTURES + "/content-case");
    EXPECT_EQ(r.status, 1) << r.output;
    std::ifstream in(dir + "/log.txt");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string refused = R"(the resource path "prefabs/lamp/Bulb" is spelled "Prefabs/Lamp/Bulb" on disk)";
    auto first = log.find(refused);
    EXPECT_NE(first, std::string::npos) << log;
    // Searches again from just after the start of the first hit, so a second report of the same
    // path would be found.
    EXPECT_EQ(log.find(refused, first + 1), std::string::npos) << "each spelling is reported once";
    // The correctly spelled path was loaded as well and must not be reported.
    EXPECT_EQ(log.find("\"Prefabs/Lamp/Bulb\" is spelled"), std::string::npos) << log;
}

// A picture asked for on the tick a scene has just loaded shows that scene after its set-up, as
// the window draws it: the English title has already hidden the Chinese partner banner.
TEST(RunnerTest, AScreenshotShowsTheFrameAfterItsSetUp) {
    std::string dir = DataDir("screenshot");
    std::string first = dir + "-first.png", later = dir + "-later.png";
    // Two pictures of the same scene, 20 frames apart. The later one shows the settled state and
    // serves as the reference for the first.
    std::string script = "wait-scene TitleScene 300\nscreenshot " + first + "\nwait 20\nscreenshot " + later + "\n";
    RunResult r =
        RunGame("--language English --fresh-data --data-dir " + dir + " --script " + WriteScript("shot", script));
    // Without a successful run there may be no pictures, or old ones, to compare, so the test
    // stops here.
    ASSERT_EQ(r.status, 0) << r.output;
    auto a = engine::Texture::LoadFromFile(first), b = engine::Texture::LoadFromFile(later);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), 640) << "headless pictures are drawn at the design size";
    ASSERT_EQ(a->height(), 1136);
    // Three points near the bottom of the picture, where the banner would be. Only these are
    // compared, so other parts of the scene may change between the two pictures.
    for (auto [x, y] : {std::pair{130, 1120}, std::pair{320, 1080}, std::pair{500, 1100}}) {
        engine::Color p = a->GetPixel(x, y), q = b->GetPixel(x, y);
        EXPECT_NEAR(p.r, q.r, 0.02) << x << "," << y << ": the banner's place shows the floor";
        EXPECT_NEAR(p.g, q.g, 0.02) << x << "," << y;
        EXPECT_NEAR(p.b, q.b, 0.02) << x << "," << y;
    }
}

TEST(RunnerTest, ScriptWordsHonourQuotes) {
    // Quotes keep the two spaces inside one word and are themselves removed.
    EXPECT_EQ(engine::SplitWords(R"(expect-text Label "Hello  world" x)"),
              (std::vector<std::string>{"expect-text", "Label", "Hello  world", "x"}));
    // A backslash before a quote inside quotes gives the quote itself, and an empty pair of quotes
    // is still a word, so a script can pass an empty text.
    EXPECT_EQ(engine::SplitWords(R"(say "a \"b\"" "")"), (std::vector<std::string>{"say", "a \"b\"", ""}));
}
