#pragma once
// Turns a recipe into audio: voices are rendered into a dry mix and two effect sends, the sends
// go through echo and reverb, and the result is normalized to the recipe's loudness target
// without passing its peak ceiling (a short look-ahead limiter takes the highest peaks down).
// Music is rendered as a seamless loop: whatever rings past the last bar (note releases, echoes,
// reverb) is folded back onto the start, exactly as it sounds when the clip repeats.
#include <cstddef>
#include <vector>

#include "tools/synth/Recipe.h"

namespace synth {

struct Audio {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, full scale ±1

    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    double Seconds() const { return sampleRate ? static_cast<double>(Frames()) / sampleRate : 0; }
};

struct RenderStats {
    double peakDb = 0;         // after normalization
    double loudnessDb = 0;     // after normalization
    double gainDb = 0;         // applied by normalization
    double limitDb = 0;        // largest reduction of a peak by the limiter
    bool peakLimited = false;  // the ceiling, not the loudness target, set the gain
};

Audio Render(const Recipe& recipe, RenderStats* stats = nullptr);

// Highest absolute sample in dBFS (-inf for silence).
double MeasurePeakDb(const Audio& audio);

// Loudness as used for matching clips: the mean square of the signal after a perceptual
// weighting (a high shelf above 1.7 kHz and a high-pass below 40 Hz), over 100 ms blocks, with
// near-silent blocks and blocks 10 dB under the average left out. In dB relative to full scale.
// A looping clip is measured as it repeats (the weighting filters see the end before the start).
double MeasureLoudnessDb(const Audio& audio, bool looping);

}  // namespace synth
