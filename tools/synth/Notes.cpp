/*
 * Turns note names into MIDI numbers and note-list text into a timed sequence. The list is split
 * at white space, and each token is cut into pitch, length and velocity; a running total of beats
 * gives each note its start and lets bar lines be checked as they are met. Name and length parsers
 * return nullopt on bad text, which ParseSequence turns into a RecipeError quoting the token.
 */
#include "tools/synth/Notes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace synth {

std::optional<int> ParseNoteName(std::string_view name) {
    static constexpr int kPitchClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semis = kPitchClass[letter - 'A'];
    size_t i = 1;
    // Starts after the letter, so in "Bb2" the first B is the pitch and only the second is a flat.
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        semis += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i - 1 > 2) return std::nullopt;  // at most a double sharp or double flat
    std::string_view octaveText = name.substr(i);
    bool negative = !octaveText.empty() && octaveText[0] == '-';
    std::string_view digits = negative ? octaveText.substr(1) : octaveText;
    if (digits.size() != 1 || !std::isdigit(static_cast<unsigned char>(digits[0]))) return std::nullopt;
    int octave = (digits[0] - '0') * (negative ? -1 : 1);
    // Octave -1 starts at 0, so C4 is 12 * 5 + 0 = 60. Accidentals may cross the octave: B#4 is
    // 72, the same as C5.
    int midi = 12 * (octave + 1) + semis;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

double MidiToHz(double midi) {
    // Takes fractions, so detuned pitches work: 69 is 440 Hz, 81 is 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

namespace {

// "1", "0.5", "3/2"; nullopt unless it is a positive finite number.
std::optional<double> ParseBeats(std::string_view text) {
    auto number = [](std::string_view s) -> std::optional<double> {
        if (s.empty()) return std::nullopt;
        // strtod needs a terminated string, which a string_view doesn't promise. Comparing the end
        // pointer rejects trailing text such as "1x".
        std::string copy(s);
        char* end = nullptr;
        double v = std::strtod(copy.c_str(), &end);
        if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    };
    std::optional<double> value;
    size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        value = number(text);
    } else {
        auto num = number(text.substr(0, slash));
        auto den = number(text.substr(slash + 1));
        if (num && den && *den > 0) value = *num / *den;
    }
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

std::string FormatBeats(double beats) {
    std::ostringstream out;
    out << beats;
    return out.str();
}

}  // namespace

Sequence ParseSequence(std::string_view text, int beatsPerBar, const std::string& field) {
    Sequence seq;
    std::istringstream in{std::string(text)};
    std::string token;
    double barStart = 0;
    int bar = 1;
    // This always throws, which is why the code below may dereference a result right after
    // checking it.
    auto fail = [&](const std::string& problem) { throw RecipeError(field, problem); };
    while (in >> token) {
        if (token == "|") {
            // The tolerance absorbs rounding from lengths such as 1/3. A bar line with no notes
            // since the last one fails with 0 beats; notes after the final bar line are not
            // measured.
            double inBar = seq.totalBeats - barStart;
            if (std::fabs(inBar - beatsPerBar) > 1e-6) {
                fail("bar " + std::to_string(bar) + " holds " + FormatBeats(inBar) + " beats, expected " +
                     std::to_string(beatsPerBar));
            }
            barStart = seq.totalBeats;
            ++bar;
            continue;
        }
        SeqNote note;
        note.beat = seq.totalBeats;
        // PITCH, then ":LENGTH" and "@VELOCITY" in either order.
        std::string_view whole = token;
        size_t colon = whole.find(':');
        size_t at = whole.find('@');
        auto part = [&](size_t from) {
            size_t end = std::min(whole.find(':', from + 1), whole.find('@', from + 1));
            return whole.substr(from + 1, end == std::string_view::npos ? end : end - from - 1);
        };
        if (at != std::string_view::npos) {
            std::string velText(part(at));
            char* end = nullptr;
            note.velocity = std::strtod(velText.c_str(), &end);
            // Written as a negated comparison so that "nan", which strtod accepts, is refused.
            if (velText.empty() || end != velText.c_str() + velText.size() || !(note.velocity >= 0) ||
                note.velocity > 1) {
                fail("velocity in '" + token + "' must be a number from 0 to 1");
            }
        }
        if (colon != std::string_view::npos) {
            auto beats = ParseBeats(part(colon));
            if (!beats) fail("length in '" + token + "' must be a positive number of beats such as 1, 0.5 or 3/2");
            note.beats = *beats;
        }
        std::string_view rest = whole.substr(0, std::min(colon, at));
        // A rest keeps an empty pitch list but still takes up its beats below.
        if (rest != "r") {
            size_t pos = 0;
            // The loop also runs when pos equals the size, so a trailing plus as in "C4+" leaves
            // an empty name and is reported.
            while (pos <= rest.size()) {
                size_t plus = rest.find('+', pos);
                std::string_view name = rest.substr(pos, plus == std::string_view::npos ? plus : plus - pos);
                auto midi = ParseNoteName(name);
                if (!midi) {
                    fail("'" + std::string(name) + "' in '" + token +
                         "' is not a note (write C4, F#3, Bb2, chords as C4+E4+G4, rests as r)");
                }
                note.midi.push_back(*midi);
                if (plus == std::string_view::npos) break;
                pos = plus + 1;
            }
        }
        // A chord is one note entry, so it moves time on once, whatever its number of pitches.
        seq.totalBeats += note.beats;
        seq.notes.push_back(std::move(note));
    }
    if (seq.notes.empty()) fail("the note list is empty");
    return seq;
}

}  // namespace synth
