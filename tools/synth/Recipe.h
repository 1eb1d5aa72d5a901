#pragma once
// A sound recipe: the parsed, validated form of a *.synth.json file. The README next to this file
// describes the JSON format field by field.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/Notes.h"

namespace synth {

enum class ClipType { Effect, Music };
enum class Osc { Sine, Triangle, Saw, Square, Pulse, Noise, Brown, Additive };
enum class FilterType { Lowpass, Highpass, Bandpass, Lowpass1, Highpass1 };

struct Envelope {
    double attack = 0.005;  // raised-cosine rise, seconds
    double decay = 0.1;     // to the sustain level, seconds
    double sustain = 1.0;   // 0..1
    double release = 0.05;  // to silence after the gate closes, seconds
    double curve = 4.6;     // steepness of decay and release; 0 is linear
};

struct Filter {
    FilterType type = FilterType::Lowpass;
    double cutoff = 1000;      // Hz, at the start of each note
    std::optional<double> to;  // Hz reached after `time` (an exponential sweep)
    double time = 0;           // seconds
    double q = 0.707;
    double keytrack = 0;  // 1 moves the cutoff with the pitch, relative to C4
};

struct Bend {
    double from = 0;  // semitones at note start
    double to = 0;    // semitones after `time`
    double time = 0;
};

struct Lfo {
    double rate = 0;   // Hz
    double depth = 0;  // cents for vibrato, 0..1 for tremolo
    double delay = 0;  // seconds before it fades in
};

struct Partial {
    double ratio = 1;
    double amp = 1;
    double decay = 0;  // seconds to fall 40 dB; 0 keeps the note envelope only
};

struct Fm {
    double ratio = 1;
    double index = 0;
    double to = 0;  // index reached after `time`
    double time = 0;
};

struct Unison {
    int count = 1;
    double detune = 0;  // total spread in cents
    double spread = 0;  // stereo width 0..1
};

struct Scatter {
    int count = 0;
    double from = 0, to = 0;  // seconds
    double pitch = 0;         // ± semitones of random transposition
    double gain = 0;          // ± dB of random level
    double fade = 0;          // dB lost from `from` to `to`
    uint64_t seed = 1;
};

// One sounding event of a voice, after the note list or scatter has been expanded.
struct Event {
    double start = 0;  // seconds
    double gate = 0;   // seconds the note is held before its release
    double midi = 0;   // pitch as a (fractional) MIDI number; unused by noise
    double velocity = 1;
    std::optional<double> glideFrom;  // pitch the note slides from (portamento)
    uint64_t seed = 0;
};

struct Voice {
    std::string label;  // "voices[3]" or "voices[3] (bass)", for messages
    Osc osc = Osc::Sine;
    double width = 0.5;
    double soft = 0;
    std::vector<Partial> partials;
    std::optional<Fm> fm;
    Unison unison;
    double detune = 0;  // cents
    double gain = 1;    // linear
    double pan = 0;
    Envelope env;
    std::vector<Filter> filters;
    std::optional<Bend> bend;
    std::optional<Lfo> vibrato, tremolo;
    double portamento = 0;  // seconds of glide from the previous note of the list
    double echoSend = 0, reverbSend = 0;
    std::vector<Event> events;
};

struct ReverbSettings {
    double decay = 1.5;  // RT60, seconds
    double damp = 0.4;
    double size = 1.0;
    double predelay = 0.01;
    double gain = 1.0;  // linear, return level
};

struct EchoSettings {
    double delay = 0.25;  // seconds
    double feedback = 0.3;
    double damp = 0.3;
    bool pingPong = false;
    double gain = 1.0;
};

struct Recipe {
    std::string name;
    ClipType type = ClipType::Effect;
    int sampleRate = 44100;
    int channels = 1;
    uint64_t seed = 1;
    double tempo = 120;
    int meter = 4;
    int bars = 0;                  // music: loop length
    std::optional<double> length;  // effects: fixed length in seconds (else automatic)
    double loudness = -18;         // target gated, weighted level in dB (music: -21)
    double peak = -3;              // ceiling in dBFS
    double limit = 6;              // most dB the limiter may take off a peak
    std::optional<ReverbSettings> reverb;
    std::optional<EchoSettings> echo;
    std::vector<Voice> voices;

    double BeatSeconds() const { return 60.0 / tempo; }
    double LoopSeconds() const { return bars * meter * BeatSeconds(); }
};

// Parses recipe text. Throws RecipeError naming the JSON path of the faulty field.
Recipe ParseRecipe(std::string_view jsonText, const std::string& name = "");

// Reads and parses a file. Throws RecipeError; the file name itself is added by the caller.
Recipe LoadRecipe(const std::filesystem::path& path);

}  // namespace synth
