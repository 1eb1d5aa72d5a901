/*
 * Runs the command line entry point in-process and checks its exit code, its two text streams and
 * the files it leaves on disk. Each test writes recipes into its own TempDir, passes the paths
 * through Synth, then reads the folder back. Exit code 0 goes with a written clip, 1 with a recipe
 * or file that fails, and 2 with wrong arguments. Failing runs are also checked for what they must
 * not leave behind: a new clip, a .part file or a change to an earlier clip.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "SynthTestSupport.h"
#include "tools/synth/Cli.h"
#include "tools/synth/Wav.h"

namespace synth {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteText;
namespace fs = std::filesystem;

struct CliResult {
    int code;
    std::string out, err;
};

// The arguments start after the program name. Both streams are read only once RunCli has returned,
// so the result holds the complete text.
CliResult Synth(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

// Reads four bytes, lowest first, as WAV headers store them. The top byte is cast before its shift
// because a uint8_t promotes to int, and 0x80 or more shifted by 24 would not fit. There is no
// bounds check, so callers must know that at + 3 lies inside the buffer.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The first recipe names no sample rate and must come out mono at 44100 Hz; the second is stereo
// music at the 22050 Hz it asks for. Both go to the same paths, so the second run also has to
// replace an existing clip.
TEST(Cli, WritesACanonicalPcmWav) {
    struct Case {
        const char* json;
        uint16_t channels;
        uint32_t rate;
    };
    const Case cases[] = {
        {R"({"type": "effect", "voices": [{"pitch": "A4", "env": {"decay": 0.1, "sustain": 0}}]})", 1, 44100},
        {R"({"type": "music", "bars": 1, "sampleRate": 22050, "voices": [{"notes": "C4:4"}]})", 2, 22050},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteText(dir / "clip.synth.json", c.json);
        // Nothing here creates the "out" folder, so the first run has to make it.
        CliResult run = Synth({"--verbose", (dir / "clip.synth.json").string(), (dir / "out/clip.wav").string()});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("peak"), std::string::npos);
        auto b = ReadBytes(dir / "out/clip.wav");
        // 44 header bytes plus at least one 16-bit sample. This must be an ASSERT, since the reads
        // below index without checking.
        ASSERT_GE(b.size(), 46u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        // The RIFF size leaves out the 4-byte tag and the size field itself, hence 8 less than the
        // file.
        EXPECT_EQ(U32(b, 4), b.size() - 8);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(U32(b, 16), 16u);
        EXPECT_EQ(U16(b, 20), 1);  // PCM
        EXPECT_EQ(U16(b, 22), c.channels);
        EXPECT_EQ(U32(b, 24), c.rate);
        // Bytes per second: the stereo case gives 22050 * 2 * 2 = 88200.
        EXPECT_EQ(U32(b, 28), c.rate * c.channels * 2);
        EXPECT_EQ(U16(b, 32), c.channels * 2);
        EXPECT_EQ(U16(b, 34), 16);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        EXPECT_EQ(U32(b, 40), b.size() - 44);
        // The samples must end on a whole frame, which is 2 bytes in mono and 4 in stereo.
        EXPECT_EQ((b.size() - 44) % (c.channels * 2), 0u);
        EXPECT_FALSE(fs::exists(dir / "out/clip.wav.part"));
    }
}

// Noise and scatter are the parts that draw on randomness. Both runs share one process, so
// generator state carried over from the first would show up as differing bytes.
TEST(Cli, SameRecipeSameFile) {
    TempDir dir;
    WriteText(dir / "a.synth.json", R"({"type": "effect", "voices": [
        {"osc": "noise", "duration": 0.2, "env": {"sustain": 1}},
        {"osc": "sine", "pitch": "G5", "scatter": {"count": 5, "to": 0.3, "pitch": 3}}]})");
    ASSERT_EQ(Synth({(dir / "a.synth.json").string(), (dir / "1.wav").string()}).code, 0);
    ASSERT_EQ(Synth({(dir / "a.synth.json").string(), (dir / "2.wav").string()}).code, 0);
    EXPECT_EQ(ReadBytes(dir / "1.wav"), ReadBytes(dir / "2.wav"));
}

// One failing recipe and two pieces of text its error must contain. They are searched for
// separately, so a case does not fix the whole wording.
struct BadRecipe {
    const char* json;
    const char* field;  // expected in the message, with the file name
    const char* problem;
};

class BadRecipes : public ::testing::TestWithParam<BadRecipe> {};

// The target sits in folders that do not exist yet, and the error has to open its complaint with
// the full recipe path so that the user can tell which file failed.
TEST_P(BadRecipes, FailWithAClearMessageAndWriteNothing) {
    const BadRecipe& c = GetParam();
    TempDir dir;
    fs::path recipe = dir / "broken.synth.json";
    fs::path wav = dir / "Sounds/SE/broken.wav";
    WriteText(recipe, c.json);
    CliResult run = Synth({recipe.string(), wav.string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(recipe.string() + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.field), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(wav));
    EXPECT_FALSE(fs::exists(dir / "Sounds/SE/broken.wav.part"));
}

// The beat cases work out as follows: "C4:3 D4:2 |" puts 3 + 2 = 5 beats before the bar line,
// "C4:4 D4" runs to 5 in a 4-beat loop, and startBeats 4 is refused because that loop covers beats
// 0 up to, but not including, 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecipes,
    ::testing::Values(
        BadRecipe{R"({"type": "effect", "voices": [{"pitch": "A4",}]})", "not valid JSON", "line 1"},
        BadRecipe{R"({"voices": [{"pitch": "A4"}]})", "type: ", "is required"},
        BadRecipe{R"({"type": "effect", "voices": [{"pitch": "A4", "env": {"atack": 0.01}}]})",
                  "voices[0].env.atack: ", "unknown field"},
        BadRecipe{R"({"type": "effect", "voices": [{"pitch": "A4"}, {"osc": "bell", "pitch": "A4"}]})",
                  "voices[1].osc: ", "unknown value \"bell\""},
        BadRecipe{R"({"type": "effect", "voices": [{"pitch": "H4"}]})", "voices[0].pitch: ", "not a note name"},
        BadRecipe{R"({"type": "effect", "voices": [{"pitch": "A4", "env": {"attack": -1}}]})",
                  "voices[0].env.attack: ", "must be from 0"},
        BadRecipe{R"({"type": "effect", "voices": [{"pitch": "A4", "gain": "loud"}]})",
                  "voices[0].gain: ", "must be a number"},
        BadRecipe{R"({"type": "effect", "voices": [{"notes": "C4:x"}]})", "voices[0].notes: ", "length in 'C4:x'"},
        BadRecipe{R"({"type": "effect", "voices": [{"pitch": "A4", "reverb": 0.3}]})",
                  "voices[0].reverb: ", "no \"reverb\""},
        BadRecipe{R"({"type": "effect", "channels": 2, "voices": [{"pitch": "A4"}]})", "channels: ", "mono"},
        BadRecipe{R"({"type": "effect", "voices": []})", "voices: ", "non-empty"},
        BadRecipe{R"({"type": "music", "voices": [{"notes": "C4"}]})", "bars: ", "is required"},
        BadRecipe{R"({"type": "music", "bars": 1, "voices": [{"notes": "C4:3 D4:2 |"}]})",
                  "voices[0].notes: ", "bar 1 holds 5 beats"},
        BadRecipe{R"({"type": "music", "bars": 1, "voices": [{"notes": "C4:4 D4"}]})",
                  "voices[0].notes: ", "the loop is 4 beats"},
        BadRecipe{R"({"type": "music", "bars": 1, "voices": [{"pitch": "A4", "startBeats": 4}]})",
                  "voices[0].startBeats: ", "past the end of the loop"},
        BadRecipe{R"({"type": "effect", "loudness": 0, "voices": [{"pitch": "A4"}]})",
                  "loudness: ", "must be from -40 to -6"},
        BadRecipe{R"({"type": "effect", "voices": [{"osc": "additive", "partials": [[1, 0]], "pitch": "A4"}]})",
                  "voices: ", "renders silence"}));

// The first run must succeed, or the comparison at the end would prove nothing.
TEST(Cli, AFailedRunLeavesAnEarlierClipUntouched) {
    TempDir dir;
    fs::path recipe = dir / "clip.synth.json";
    fs::path wav = dir / "clip.wav";
    WriteText(recipe, R"({"type": "effect", "voices": [{"pitch": "A4"}]})");
    ASSERT_EQ(Synth({recipe.string(), wav.string()}).code, 0);
    auto before = ReadBytes(wav);
    // With the key misspelt, cutoff itself is absent, and the error expected is the missing field
    // rather than the unknown one.
    WriteText(recipe, R"({"type": "effect", "voices": [{"pitch": "A4", "filter": {"cutof": 300}}]})");
    CliResult run = Synth({recipe.string(), wav.string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("voices[0].filter.cutoff: is required"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(wav), before);
}

TEST(Cli, ReportsMissingInputsUnwritableOutputsAndBadUsage) {
    TempDir dir;
    CliResult missing = Synth({(dir / "nope.synth.json").string(), (dir / "x.wav").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("nope.synth.json: cannot open"), std::string::npos) << missing.err;

    WriteText(dir / "ok.synth.json", R"({"type": "effect", "voices": [{"pitch": "A4"}]})");
    // A file cannot take the place of a folder, so the recipe is fine and only the writing of the
    // output can fail.
    fs::create_directories(dir / "taken.wav");  // a folder where the clip should go
    CliResult unwritable = Synth({(dir / "ok.synth.json").string(), (dir / "taken.wav").string()});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("taken.wav"), std::string::npos) << unwritable.err;
    EXPECT_FALSE(fs::exists(dir / "taken.wav.part"));

    // Usage errors have their own code: here the output path is missing, and below an unknown
    // option precedes two paths.
    EXPECT_EQ(Synth({(dir / "ok.synth.json").string()}).code, 2);
    EXPECT_EQ(Synth({"--loud", "a", "b"}).code, 2);
}

}  // namespace
}  // namespace synth
