#pragma once
// Note names and the compact note-list notation of recipes.
//
//   "C4:1/2 E4:1/2 G4 | C4+E4+G4:4 | r:2 A3:1@0.6 B3"
//
// A token is a pitch (C4, F#3, Bb2), a chord of pitches joined by '+', or 'r' for a rest, with an
// optional length in beats after ':' (a number or a fraction, default 1) and an optional velocity
// after '@' (0..1, default 1), in either order. '|' marks a bar line; the notes before it must
// fill whole bars.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

// A problem in a recipe: `field` is the JSON path of the value ("voices[2].env.attack").
class RecipeError : public std::runtime_error {
public:
    RecipeError(std::string field, const std::string& problem)
        : std::runtime_error(field.empty() ? problem : field + ": " + problem), field_(std::move(field)) {}
    const std::string& Field() const { return field_; }

private:
    std::string field_;
};

// MIDI note number of a name such as "A4" (69), "C#5" or "Bb2"; nullopt when it is not one.
std::optional<int> ParseNoteName(std::string_view name);
double MidiToHz(double midi);

struct SeqNote {
    double beat = 0;        // start, in beats from the start of the list
    double beats = 1;       // written length
    std::vector<int> midi;  // empty for a rest
    double velocity = 1;
};

struct Sequence {
    std::vector<SeqNote> notes;  // rests included
    double totalBeats = 0;
};

// Parses a note list. Errors name `field` and the offending token.
Sequence ParseSequence(std::string_view text, int beatsPerBar, const std::string& field);

}  // namespace synth
