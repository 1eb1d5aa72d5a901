/*
 * Turns an argument list into one rendered sound file. Arguments are sorted into options and two
 * paths first; then the recipe is loaded, rendered, encoded and written, in that order, so a bad
 * recipe stops the run before the output path is touched. Failures in those steps arrive as
 * exceptions and become one message and exit status 1, while usage mistakes return 2 before any
 * work starts.
 */
#include "tools/synth/Cli.h"

#include <cmath>
#include <cstdio>

#include "tools/synth/Dsp.h"
#include "tools/synth/Recipe.h"
#include "tools/synth/Render.h"
#include "tools/synth/Wav.h"

namespace synth {

namespace {

constexpr const char* kUsage =
    "usage: nrsynth [--verbose] RECIPE.synth.json OUTPUT.wav\n"
    "Renders a sound recipe to a 16-bit PCM WAV file (see tools/synth/README.md).\n";

std::string Fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool verbose = false;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--verbose" || a == "-v") {
            verbose = true;
        } else if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            // Arguments are handled left to right, so an unknown option ahead of --help ends the
            // run with status 2. A lone "-" counts as an option too.
            err << "nrsynth: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        err << kUsage;
        return 2;
    }
    const std::string& recipePath = files[0];
    const std::string& outputPath = files[1];
    try {
        Recipe recipe = LoadRecipe(recipePath);
        RenderStats stats;
        Audio audio = Render(recipe, &stats);
        // The encoder's seed is derived from the recipe's, so the same recipe hands it the same
        // value on each run.
        WriteFileAtomically(outputPath, EncodeWav(audio, MixSeed(recipe.seed, 0xD1CE)));
        // Positive when the clip is quieter than asked: a target of -18 dB measured at -19.5 dB
        // gives 1.5 and a warning if the peak limit was reached. The run still succeeds.
        double shortfall = recipe.loudness - stats.loudnessDb;
        if (stats.peakLimited && shortfall > 1.0) {
            err << "nrsynth: warning: " << recipePath << ": loudness " << Fixed(stats.loudnessDb, 1) << " dB stays "
                << Fixed(shortfall, 1) << " dB under the target " << Fixed(recipe.loudness, 1)
                << " dB, held back by the peak ceiling\n";
        }
        if (verbose) {
            out << outputPath << ": " << Fixed(audio.Seconds(), 3) << " s, " << audio.sampleRate << " Hz, "
                << (audio.channels == 1 ? "mono" : "stereo") << ", peak " << Fixed(stats.peakDb, 2)
                << " dBFS, loudness " << Fixed(stats.loudnessDb, 2) << " dB, gain " << Fixed(stats.gainDb, 1)
                << " dB, limiter " << Fixed(stats.limitDb, 1) << " dB" << (stats.peakLimited ? " (peak-limited)" : "")
                << "\n";
        }
        return 0;
    } catch (const RecipeError& e) {
        // RecipeError derives from std::runtime_error, so its handler must stay ahead of the
        // std::exception one.
        err << "nrsynth: error: " << recipePath << ": " << e.what() << "\n";
    } catch (const WavError& e) {
        err << "nrsynth: error: " << outputPath << ": " << e.what() << "\n";
    } catch (const std::exception& e) {
        err << "nrsynth: error: " << recipePath << ": " << e.what() << "\n";
    }
    return 1;
}

}  // namespace synth
