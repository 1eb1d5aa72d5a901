/*
 * Follows written notes through to sound: names become MIDI numbers, note lists become beats, and
 * rendered clips are measured for pitch and timing. The first two tests call the parsers directly;
 * the last two render JSON recipes and read the samples.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SynthTestSupport.h"
#include "tools/synth/Notes.h"

namespace synth {
namespace {

using testing::RenderJson;
using testing::RmsBetween;

// The octave belongs to the letter and accidentals shift afterwards, so B#3 is 59 + 1 = 60, the
// same as C4. Results outside 0 to 127 are refused: C10 would be 132 and Cb-1 would be -1.
TEST(NoteNames, MapToMidiNumbers) {
    struct Case {
        const char* name;
        std::optional<int> midi;
    };
    const Case cases[] = {
        {"A4", 69},
        {"C4", 60},
        {"C#4", 61},
        {"Db4", 61},
        {"Bb2", 46},
        {"B#3", 60},
        {"Cb4", 59},
        {"F##3", 55},
        {"C-1", 0},
        {"G9", 127},
        {"c5", 72},
        {"H4", std::nullopt},
        {"C", std::nullopt},
        {"C10", std::nullopt},
        {"Cb-1", std::nullopt},
        {"C#b#4", std::nullopt},
        {"4", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseNoteName(c.name), c.midi) << c.name;
    EXPECT_DOUBLE_EQ(MidiToHz(69), 440.0);
    EXPECT_NEAR(MidiToHz(60), 261.6256, 1e-3);
}

TEST(NoteLists, PlaceNotesChordsAndRestsOnTheBeat) {
    // The first bar adds up to 1/2 + 1/2 + 3 = 4 beats, so the chord starts on beat 4 and A4 on 4
    // + 3 = 7. The rest keeps its own entry, with no MIDI numbers.
    Sequence s = ParseSequence("C4:1/2 E4@0.5:1/2 r:3 | G3+B3+D4:3 A4 |", 4, "notes");
    ASSERT_EQ(s.notes.size(), 5u);
    EXPECT_DOUBLE_EQ(s.totalBeats, 8);
    EXPECT_DOUBLE_EQ(s.notes[1].beat, 0.5);
    EXPECT_DOUBLE_EQ(s.notes[1].velocity, 0.5);
    EXPECT_TRUE(s.notes[2].midi.empty());
    EXPECT_DOUBLE_EQ(s.notes[3].beat, 4);
    EXPECT_EQ(s.notes[3].midi, (std::vector<int>{55, 59, 62}));
    EXPECT_DOUBLE_EQ(s.notes[4].beat, 7);
    // Velocity and length may come in either order.
    EXPECT_DOUBLE_EQ(ParseSequence("A4:2@0.25", 4, "n").notes[0].velocity, 0.25);
    EXPECT_DOUBLE_EQ(ParseSequence("A4@0.25:2", 4, "n").notes[0].beats, 2);
}

// Counts sign changes of the steady middle of a clip to read its fundamental.
double MeasuredHz(const Audio& a, double from, double to) {
    // Indexes samples directly, so the clip must be mono.
    size_t first = static_cast<size_t>(from * a.sampleRate), last = static_cast<size_t>(to * a.sampleRate);
    int crossings = 0;
    for (size_t i = first + 1; i < last; ++i) {
        if ((a.samples[i - 1] < 0) != (a.samples[i] < 0)) ++crossings;
    }
    // Each cycle crosses zero twice: 352 crossings in 0.4 s give 440 Hz.
    return crossings / 2.0 / (to - from);
}

TEST(Pitch, OscillatorsSoundAtTheWrittenPitch) {
    struct Case {
        const char* voice;
        double hz;
    };
    // A detune of 1200 cents is one octave, 440 to 880. The bend settles 7 semitones above A4
    // after 0.05 s, before measuring starts at 0.1 s.
    const Case cases[] = {
        {R"("osc": "sine", "pitch": "A4")", 440},
        {R"("osc": "sine", "pitch": 1000)", 1000},
        {R"("osc": "triangle", "pitch": "A3")", 220},
        {R"("osc": "square", "soft": 0.5, "pitch": "C5")", 523.25},
        {R"("osc": "saw", "pitch": "A4", "detune": 1200)", 880},
        {R"("osc": "sine", "pitch": "A4", "bend": { "from": -12, "to": 7, "time": 0.05 })", 659.26},
        {R"("osc": "additive", "partials": [[1, 1], [2, 0.3]], "pitch": "E4")", 329.63},
    };
    for (const Case& c : cases) {
        Audio a = RenderJson(std::string(R"({"type": "effect", "voices": [{)") + c.voice +
                             R"(, "duration": 0.6, "env": {"attack": 0.01, "sustain": 1}}]})");
        EXPECT_NEAR(MeasuredHz(a, 0.1, 0.5), c.hz, c.hz * 0.01) << c.voice;
    }
}

TEST(Timing, NoteListsFollowTheTempo) {
    // At 120 BPM a beat is 0.5 s: sound, silence, sound.
    Audio a = RenderJson(R"({"type": "effect", "tempo": 120, "voices": [{"legato": 0.9,
        "env": {"attack": 0.005, "sustain": 1, "release": 0.02}, "notes": "A4 r A4"}]})");
    double loud = RmsBetween(a, 0.05, 0.4);
    EXPECT_GT(loud, 0.1);
    EXPECT_LT(RmsBetween(a, 0.5, 0.95), loud * 1e-3);
    EXPECT_NEAR(RmsBetween(a, 1.05, 1.4), loud, loud * 0.05);
    // The last note starts at 1 s, is held for 0.9 * 0.5 = 0.45 s and releases for 0.02 s.
    EXPECT_NEAR(a.Seconds(), 1.47, 0.03);
}

}  // namespace
}  // namespace synth
