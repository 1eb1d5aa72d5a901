#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SynthTestSupport.h"
#include "tools/synth/Dsp.h"
#include "tools/synth/Wav.h"

namespace synth {
namespace {

using testing::RenderJson;
using testing::Steps;
using testing::StepSizes;

// Recipes that push the level: stacked loud oscillators, a spiky transient, a dense loop, a
// clip whose target is out of reach without crushing it.
struct LevelCase {
    const char* label;
    bool needsLimiter;  // the loudness target puts its peaks over the ceiling
    const char* json;
};

const LevelCase kLevelCases[] = {
    {"loud square chord", false, R"({"type": "effect", "voices": [
        {"osc": "square", "gain": 24, "env": {"sustain": 1},
         "notes": "C4+E4+G4+C5:1"}]})"},
    {"click with a huge crest", true, R"({"type": "effect", "voices": [
        {"osc": "noise", "env": {"attack": 0, "decay": 0.004, "sustain": 0, "release": 0.003}},
        {"osc": "sine", "pitch": "A2", "gain": -30, "duration": 0.8, "env": {"sustain": 1}}]})"},
    {"quiet sine far under the target", false, R"({"type": "effect", "voices": [
        {"osc": "sine", "pitch": "A4", "gain": -50, "duration": 0.5, "env": {"sustain": 1}}]})"},
    {"loop with a click on the loop point", true, R"({"type": "music", "bars": 1, "tempo": 120,
        "voices": [
        {"osc": "noise", "env": {"attack": 0, "decay": 0.004, "sustain": 0}, "notes": "C4:4"},
        {"osc": "sine", "gain": -30, "legato": 1, "env": {"sustain": 1}, "notes": "A3:4"}]})"},
    {"dense stereo loop", false, R"({"type": "music", "bars": 1, "tempo": 120, "sampleRate": 22050,
        "reverb": {"decay": 2}, "voices": [
        {"osc": "saw", "gain": 20, "unison": {"count": 4, "detune": 20, "spread": 1}, "reverb": 1,
         "legato": 1.5, "notes": "C3+G3+C4+E4:2 F3+A3+C4+F4:2"}]})"},
};

TEST(Level, PeaksStayUnderMinus3DbfsAndNothingClips) {
    const int ceiling = static_cast<int>(std::floor(32768.0 * DbToGain(-3.0)));
    for (const LevelCase& c : kLevelCases) {
        SCOPED_TRACE(c.label);
        Recipe recipe = ParseRecipe(c.json);
        RenderStats stats;
        Audio rendered = Render(recipe, &stats);
        Audio decoded = DecodeWav(EncodeWav(rendered, 7));
        int peak = 0;
        for (float s : decoded.samples) peak = std::max(peak, static_cast<int>(std::lround(std::fabs(s) * 32768.0)));
        EXPECT_LE(peak, ceiling);
        EXPECT_EQ(stats.limitDb > 0, c.needsLimiter);
        if (!stats.peakLimited) {
            EXPECT_NEAR(MeasureLoudnessDb(decoded, recipe.type == ClipType::Music), recipe.loudness, 0.1);
        }
    }
}

TEST(Level, LoudnessIsMatchedAcrossDifferentSounds) {
    // A soft pad, a bright chime and a noise burst land on the same weighted level.
    const char* recipes[] = {
        R"({"type": "effect", "voices": [{"osc": "saw", "soft": 0.8, "pitch": "C3", "duration": 1,
            "env": {"attack": 0.2, "sustain": 1}, "filter": {"cutoff": 600}}]})",
        R"({"type": "effect", "voices": [{"osc": "additive", "partials": [[1, 1, 0.6], [2.76, 0.4, 0.2]],
            "pitch": "E6", "env": {"decay": 0.8, "sustain": 0}}]})",
        R"({"type": "effect", "voices": [{"osc": "noise", "duration": 0.4, "env": {"sustain": 1},
            "filter": {"type": "bandpass", "cutoff": 2000}}]})",
    };
    for (const char* json : recipes) {
        RenderStats stats;
        RenderJson(json, &stats);
        EXPECT_NEAR(stats.loudnessDb, -18.0, 0.1) << json;
    }
}

constexpr const char* kNoisyRecipe = R"({"type": "effect", "seed": 5, "reverb": {"decay": 0.6},
    "voices": [
      {"osc": "noise", "duration": 0.3, "env": {"sustain": 1}, "reverb": 0.5},
      {"osc": "sine", "pitch": "C6", "env": {"decay": 0.05, "sustain": 0},
       "scatter": {"count": 12, "to": 0.5, "pitch": 6, "gain": 4}},
      {"osc": "saw", "pitch": "A2", "unison": {"count": 3, "detune": 20}, "duration": 0.4}]})";

TEST(Determinism, TheSameRecipeGivesTheSameBytes) {
    auto bytes = [](const std::string& json) {
        Recipe r = ParseRecipe(json);
        return EncodeWav(Render(r), MixSeed(r.seed, 1));
    };
    auto first = bytes(kNoisyRecipe);
    EXPECT_EQ(first, bytes(kNoisyRecipe));
    std::string reseeded = kNoisyRecipe;
    reseeded.replace(reseeded.find("\"seed\": 5"), 9, "\"seed\": 6");
    EXPECT_NE(first, bytes(reseeded)) << "the seed should drive the noise";
}

// Music whose sound crosses the loop point in every way: a chord held over the end, a release
// that rings past it, echo repeats and a long reverb.
std::string LoopRecipe(int bars, int repeat) {
    return R"({"type": "music", "tempo": 100, "bars": )" + std::to_string(bars) + R"(, "sampleRate": 22050,
      "reverb": {"decay": 3.0}, "echo": {"beats": 0.75, "feedback": 0.5, "pingpong": true},
      "voices": [
        {"osc": "saw", "soft": 0.5, "unison": {"count": 2, "detune": 10, "spread": 0.5},
         "env": {"attack": 0.3, "sustain": 0.8, "release": 1.5}, "reverb": 0.6, "legato": 1,
         "repeat": )" +
           std::to_string(repeat) + R"(, "notes": "r:4 C3+G3+E4:4"},
        {"osc": "sine", "fm": {"ratio": 2, "index": 1}, "env": {"decay": 1.2, "sustain": 0},
         "echo": 0.6, "repeat": )" +
           std::to_string(repeat) + R"(, "notes": "E5 G5 C6 r:4 B5"}]})";
}

TEST(Loops, TheSeamIsAsSmoothAsTheRest) {
    // A smooth chord held across the loop point (its gate runs past the end), with reverb and
    // echo: any part of it missing at the start would show as a jump far larger than the
    // neighbouring steps.
    Audio loop = RenderJson(R"({"type": "music", "tempo": 120, "bars": 2, "sampleRate": 22050,
        "reverb": {"decay": 2.0}, "echo": {"beats": 0.5, "feedback": 0.4},
        "voices": [{"osc": "sine", "env": {"attack": 0.2, "sustain": 1, "release": 0.8}, "legato": 1.5,
                    "reverb": 0.5, "echo": 0.3, "notes": "r:4 C4+E4+G4:4"}]})");
    for (int c = 0; c < 2; ++c) {
        Steps s = StepSizes(loop, c);
        EXPECT_LE(s.seam, 1.5 * s.nearby) << "channel " << c;
    }
    EXPECT_GT(std::fabs(loop.samples[0]) + std::fabs(loop.samples[1]), 1e-2) << "the chord should sound at the seam";
}

TEST(Loops, ALoopEqualsItsOwnRepetition) {
    // Rendered twice over, the loop must come out as two identical copies of the single loop:
    // what rings past the end (release, echo, reverb) is exactly what the next pass begins with.
    Audio once = RenderJson(LoopRecipe(2, 1));
    Audio twice = RenderJson(LoopRecipe(4, 2));
    ASSERT_EQ(twice.Frames(), 2 * once.Frames());
    auto peak = [](const Audio& a) {
        double p = 0;
        for (float s : a.samples) p = std::max(p, static_cast<double>(std::fabs(s)));
        return p;
    };
    double scale = peak(twice) / peak(once);
    double worst = 0;
    for (size_t i = 0; i < twice.samples.size(); ++i) {
        double expected = once.samples[i % once.samples.size()] * scale;
        worst = std::max(worst, std::fabs(twice.samples[i] - expected));
    }
    EXPECT_LT(worst, 1e-4);
}

TEST(Loops, MusicLastsExactlyItsBars) {
    Audio a = RenderJson(R"({"type": "music", "tempo": 90, "meter": 3, "bars": 4, "sampleRate": 22050,
        "voices": [{"notes": "C4:3 | E4:3 | G4:3 | C5:3 |"}]})");
    EXPECT_EQ(a.Frames(), static_cast<size_t>(4 * 3 * (60.0 / 90) * 22050 + 0.5));
    EXPECT_EQ(a.channels, 2);
}

}  // namespace
}  // namespace synth
