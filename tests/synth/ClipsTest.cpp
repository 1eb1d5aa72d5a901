// Sweeps the clips the game plays: each sound name has a recipe, and each rendered WAV meets the
// level, length and loop rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SynthTestSupport.h"
#include "tools/synth/Dsp.h"
#include "tools/synth/Wav.h"

namespace synth {
namespace {

namespace fs = std::filesystem;

struct Clip {
    const char* path;  // resource path under Sounds/
    double maxSeconds;
};

// Every music and effect name the screens, rooms, tap texts and animations play.
const Clip kClips[] = {
    {"BGM/Title", 32},    {"BGM/game", 32},    {"BGM/manga", 32},  {"SE/pyoko", 0.15},  // the tap of every button: a
                                                                                        // short pop
    {"SE/Thinking", 4},   {"SE/Owari", 4},     {"SE/item_get", 2}, {"SE/key_open", 2}, {"SE/answer", 2},
    {"SE/hazure", 2},     {"SE/jail", 2.5},    {"SE/mono_in", 1},  {"SE/lever", 1},    {"SE/water_throw", 2},
    {"SE/Metal", 2},      {"SE/explosion", 3}, {"SE/bukubuku", 3}, {"SE/biribiri", 3}, {"SE/stupid", 3},
    {"SE/WaterThrow", 3}, {"SE/Katudon", 3},   {"SE/Dig_in", 1},
};

class ShippedClips : public ::testing::TestWithParam<Clip> {};

TEST_P(ShippedClips, MeetTheLevelLengthAndLoopRules) {
    const Clip& clip = GetParam();
    fs::path recipePath = fs::path(NR_SYNTH_RECIPES) / (std::string(clip.path) + ".synth.json");
    fs::path wavPath = fs::path(NR_SYNTH_OUTPUT) / (std::string(clip.path) + ".wav");
    ASSERT_TRUE(fs::exists(recipePath)) << recipePath;
    ASSERT_TRUE(fs::exists(wavPath)) << wavPath;
    Recipe recipe = LoadRecipe(recipePath);
    Audio a = DecodeWav(testing::ReadBytes(wavPath));
    bool music = recipe.type == ClipType::Music;

    EXPECT_EQ(music, std::string(clip.path).rfind("BGM/", 0) == 0);
    EXPECT_LE(a.Seconds(), clip.maxSeconds);
    EXPECT_LE(MeasurePeakDb(a), -3.0 + 1e-3);
    EXPECT_NEAR(MeasureLoudnessDb(a, music), recipe.loudness, 1.0);
    if (music) {
        EXPECT_GE(a.Seconds(), 16.0);
        EXPECT_EQ(a.Frames(), static_cast<size_t>(std::llround(recipe.LoopSeconds() * a.sampleRate)));
        for (int c = 0; c < a.channels; ++c) {
            testing::Steps s = testing::StepSizes(a, c);
            EXPECT_LE(s.seam, 1.5 * s.nearby + 2.0 / 32768) << "loop point of channel " << c;
        }
    } else {
        EXPECT_EQ(a.channels, 1);
        EXPECT_EQ(a.sampleRate, 44100);
        // Starts from silence and fades out, so it never clicks on or off.
        EXPECT_LT(std::fabs(a.samples.front()), 0.01);
        EXPECT_LT(std::fabs(a.samples.back()), 0.001);
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, ShippedClips, ::testing::ValuesIn(kClips), [](const auto& p) {
    std::string name = p.param.path;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
});

}  // namespace
}  // namespace synth
