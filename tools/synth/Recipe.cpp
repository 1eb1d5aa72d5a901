/*
 * Reads a JSON recipe into the structures the renderer uses, checking types, ranges and
 * combinations of fields on the way. Each JSON object is wrapped in an Obj that records which
 * fields were asked for, and a closing Finish rejects the rest, so it must come after the last
 * read. Top-level timing, seed, reverb and echo are read before the voices, because ReadVoice
 * relies on them. Notes, single pitches and scatters all end up as a voice's list of events in
 * seconds. The first problem found throws a RecipeError carrying the path of the value.
 */
#include "tools/synth/Recipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tools/synth/Dsp.h"

namespace synth {

namespace {

using json = nlohmann::json;

std::string Describe(const json& j) {
    std::string text = j.dump();
    // Long values are cut to 37 characters plus the dots, so a message quotes at most 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Stream formatting drops trailing zeros: 120 prints as "120", where std::to_string would give
// "120.000000".
std::string FormatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A JSON object being read. Every field read is remembered, so that a field nobody reads (most
// often a misspelt one) is reported instead of silently ignored.
class Obj {
public:
    // Only a reference to the JSON is kept, so the parsed document must outlive this object. The
    // path is empty for the root, whose fields then go by their bare names.
    Obj(const json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw RecipeError(path_, "expected an object { ... }, got " + Describe(j_));
    }

    std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    const std::string& Path() const { return path_; }

    const json* Get(const std::string& key) {
        // Marked even when the field is absent, which does no harm: Finish looks only at fields
        // that exist.
        seen_.insert(key);
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    // Does not mark the field as read, so a field that is merely tested here is still reported by
    // Finish unless something also reads it.
    bool Has(const std::string& key) const { return j_.contains(key); }

    // The default is returned without a range check, so callers may pass one outside lo..hi. A
    // field that is present but null is not absent: it fails as a non-number.
    double Number(const std::string& key, double def, double lo, double hi) {
        const json* v = Get(key);
        return v ? CheckNumber(*v, Path(key), lo, hi) : def;
    }
    double RequiredNumber(const std::string& key, double lo, double hi) {
        const json* v = Get(key);
        if (!v) throw RecipeError(Path(key), "is required");
        return CheckNumber(*v, Path(key), lo, hi);
    }
    int Int(const std::string& key, int def, int lo, int hi) {
        const json* v = Get(key);
        if (!v) return def;
        // A number written with a decimal point, such as 2.0, is refused here even though its
        // value is whole.
        if (!v->is_number_integer()) {
            throw RecipeError(Path(key), "must be a whole number from " + std::to_string(lo) + " to " +
                                             std::to_string(hi) + ", got " + Describe(*v));
        }
        auto n = v->get<long long>();
        // Compared as long long, before narrowing, so that a value too big for int can't wrap into
        // the allowed range.
        if (n < lo || n > hi) {
            throw RecipeError(Path(key), "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                                             std::to_string(n));
        }
        return static_cast<int>(n);
    }
    bool Bool(const std::string& key, bool def) {
        const json* v = Get(key);
        if (!v) return def;
        if (!v->is_boolean()) throw RecipeError(Path(key), "must be true or false, got " + Describe(*v));
        return v->get<bool>();
    }
    std::optional<std::string> String(const std::string& key) {
        const json* v = Get(key);
        if (!v) return std::nullopt;
        if (!v->is_string()) throw RecipeError(Path(key), "must be a string, got " + Describe(*v));
        return v->get<std::string>();
    }
    template <class E>
    E Enum(const std::string& key, E def, const std::vector<std::pair<std::string, E>>& names) {
        auto text = String(key);
        if (!text) return def;
        for (auto& [name, value] : names) {
            if (name == *text) return value;
        }
        std::string list;
        // The message lists the names in the order the caller gave them.
        for (auto& n : names) list += (list.empty() ? "" : ", ") + n.first;
        throw RecipeError(Path(key), "unknown value \"" + *text + "\" (one of: " + list + ")");
    }
    // The child keeps its own record of fields read, so the caller must call Finish on it as well;
    // the parent's Finish doesn't look inside.
    std::optional<Obj> Child(const std::string& key) {
        const json* v = Get(key);
        if (!v) return std::nullopt;
        return Obj(*v, Path(key));
    }

    // Reports the first field that was never read.
    void Finish() const {
        // nlohmann's default object is sorted by key, so with several unknown fields the
        // alphabetically first is named.
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (!seen_.count(it.key())) throw RecipeError(Path(it.key()), "unknown field");
        }
    }

    static double CheckNumber(const json& v, const std::string& path, double lo, double hi) {
        if (!v.is_number()) {
            throw RecipeError(
                path, "must be a number from " + FormatNumber(lo) + " to " + FormatNumber(hi) + ", got " + Describe(v));
        }
        double n = v.get<double>();
        // Both ends are allowed. Phrased as "not inside" so that NaN would fail too.
        if (!(n >= lo && n <= hi)) {
            throw RecipeError(
                path, "must be from " + FormatNumber(lo) + " to " + FormatNumber(hi) + ", got " + FormatNumber(n));
        }
        return n;
    }

private:
    const json& j_;
    std::string path_;
    std::set<std::string> seen_;
};

// Upper limit for start times, durations and scatter windows, and for the length of a music loop.
constexpr double kMaxSeconds = 120;

// A pitch is a note name ("A4") or a frequency in Hz; the result is a fractional MIDI number.
double ReadPitch(const json& v, const std::string& path) {
    if (v.is_string()) {
        auto midi = ParseNoteName(v.get<std::string>());
        if (!midi)
            throw RecipeError(path, "\"" + v.get<std::string>() + "\" is not a note name such as A4, F#3 or Bb2");
        return *midi;
    }
    // Inverse of MidiToHz: 440 Hz gives 69 and 220 Hz gives 57. Low frequencies go below zero, 1
    // Hz being about -36.4, which a note name can't express.
    double hz = Obj::CheckNumber(v, path, 1, 20000);
    return 69.0 + 12.0 * std::log2(hz / 440.0);
}

// Missing fields keep the defaults of the Envelope structure, since each current value is passed
// as its own default.
Envelope ReadEnvelope(Obj o) {
    Envelope e;
    e.attack = o.Number("attack", e.attack, 0, 30);
    e.decay = o.Number("decay", e.decay, 0, 30);
    e.sustain = o.Number("sustain", e.sustain, 0, 1);
    e.release = o.Number("release", e.release, 0, 30);
    e.curve = o.Number("curve", e.curve, 0, 20);
    o.Finish();
    return e;
}

Filter ReadFilter(Obj o) {
    Filter f;
    f.type = o.Enum<FilterType>("type", FilterType::Lowpass,
                                {{"lowpass", FilterType::Lowpass},
                                 {"highpass", FilterType::Highpass},
                                 {"bandpass", FilterType::Bandpass},
                                 {"lowpass1", FilterType::Lowpass1},
                                 {"highpass1", FilterType::Highpass1}});
    f.cutoff = o.RequiredNumber("cutoff", 10, 22000);
    // Read only if present, so that without it f.to keeps its initial state and no sweep time is
    // demanded below. The default of 0 is therefore never used.
    if (o.Has("to")) f.to = o.Number("to", 0, 10, 22000);
    f.time = o.Number("time", 0, 0, 30);
    if (f.to && f.time <= 0) throw RecipeError(o.Path("time"), "is required with \"to\" (seconds of the sweep)");
    f.q = o.Number("q", f.q, 0.1, 30);
    f.keytrack = o.Number("keytrack", 0, 0, 1);
    o.Finish();
    return f;
}

// The depth limit comes from the caller because the units differ: vibrato allows up to 1200,
// tremolo up to 1.
Lfo ReadLfo(Obj o, double maxDepth) {
    Lfo l;
    l.rate = o.RequiredNumber("rate", 0.01, 100);
    l.depth = o.RequiredNumber("depth", 0, maxDepth);
    l.delay = o.Number("delay", 0, 0, 30);
    o.Finish();
    return l;
}

std::vector<Partial> ReadPartials(const json& v, const std::string& path) {
    if (!v.is_array() || v.empty()) {
        throw RecipeError(path, "must be a list of partials such as [[1, 1], [2, 0.5, 0.3]]");
    }
    std::vector<Partial> out;
    for (size_t i = 0; i < v.size(); ++i) {
        // Entries are named by position, so a bad amplitude in the second partial is reported as
        // "voices[0].partials[1][1]".
        std::string p = path + "[" + std::to_string(i) + "]";
        const json& e = v[i];
        if (!e.is_array() || e.size() < 2 || e.size() > 3) {
            throw RecipeError(p, "must be [ratio, amp] or [ratio, amp, decay], got " + Describe(e));
        }
        Partial part;
        part.ratio = Obj::CheckNumber(e[0], p + "[0]", 0.01, 64);
        part.amp = Obj::CheckNumber(e[1], p + "[1]", 0, 1);
        // With only two elements the partial keeps its default decay.
        if (e.size() == 3) part.decay = Obj::CheckNumber(e[2], p + "[2]", 0, 30);
        out.push_back(part);
    }
    return out;
}

std::string ReadNotesText(const json& v, const std::string& path) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_array()) {
        std::string text;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string()) {
                throw RecipeError(path + "[" + std::to_string(i) + "]", "must be a string of notes");
            }
            // The added space keeps the last note of one string apart from the first of the next.
            // The strings form one list, so a bar may run across them; an empty array gives empty
            // text, which ParseSequence rejects.
            text += v[i].get<std::string>() + " ";
        }
        return text;
    }
    throw RecipeError(path, "must be a string of notes (or a list of such strings), got " + Describe(v));
}

// Builds one voice and all its events. The recipe must already hold its seed, tempo, meter, bars,
// echo and reverb, since they are used here for times, limits and send checks. The index feeds the
// voice's seed.
Voice ReadVoice(Obj o, size_t index, const Recipe& r) {
    Voice v;
    v.label = o.Path();
    if (auto name = o.String("name")) v.label += " (" + *name + ")";
    v.osc = o.Enum<Osc>("osc", Osc::Sine,
                        {{"sine", Osc::Sine},
                         {"triangle", Osc::Triangle},
                         {"saw", Osc::Saw},
                         {"square", Osc::Square},
                         {"pulse", Osc::Pulse},
                         {"noise", Osc::Noise},
                         {"brown", Osc::Brown},
                         {"additive", Osc::Additive}});
    bool noise = v.osc == Osc::Noise || v.osc == Osc::Brown;
    // Rejects a field that is present where it has no effect, with a clearer reason than Finish's
    // "unknown field". Passing false for allowed bans the field outright, as the note-list and
    // single-note branches do.
    auto onlyFor = [&](const char* key, bool allowed, const char* which) {
        if (o.Has(key) && !allowed) throw RecipeError(o.Path(key), std::string("applies only to ") + which);
    };
    onlyFor("width", v.osc == Osc::Pulse, "\"osc\": \"pulse\"");
    onlyFor("soft", v.osc == Osc::Saw || v.osc == Osc::Square || v.osc == Osc::Pulse || v.osc == Osc::Triangle,
            "triangle, saw, square and pulse oscillators");
    onlyFor("partials", v.osc == Osc::Additive, "\"osc\": \"additive\"");
    onlyFor("fm", v.osc == Osc::Sine, "\"osc\": \"sine\"");
    // Read for all oscillators; where the field isn't allowed, the check above has already thrown,
    // so the default is what comes back.
    v.width = o.Number("width", v.width, 0.05, 0.95);
    v.soft = o.Number("soft", 0, 0, 1);
    if (v.osc == Osc::Additive) {
        const json* p = o.Get("partials");
        if (!p) throw RecipeError(o.Path("partials"), "is required for \"osc\": \"additive\"");
        v.partials = ReadPartials(*p, o.Path("partials"));
    }
    if (auto fm = o.Child("fm")) {
        Fm f;
        f.ratio = fm->RequiredNumber("ratio", 0.01, 32);
        f.index = fm->RequiredNumber("index", 0, 50);
        // The end value defaults to the starting index, so leaving it out means no change over
        // time.
        f.to = fm->Number("to", f.index, 0, 50);
        f.time = fm->Number("time", 0, 0, 30);
        fm->Finish();
        v.fm = f;
    }
    if (auto u = o.Child("unison")) {
        v.unison.count = u->Int("count", 1, 1, 8);
        v.unison.detune = u->Number("detune", 0, 0, 200);
        v.unison.spread = u->Number("spread", 0, 0, 1);
        u->Finish();
    }
    v.detune = o.Number("detune", 0, -1200, 1200);
    // Given in decibels but stored as a linear factor: 0 becomes 1, and -6 about 0.5.
    v.gain = DbToGain(o.Number("gain", 0, -60, 24));
    v.pan = o.Number("pan", 0, -1, 1);
    if (auto e = o.Child("env")) v.env = ReadEnvelope(std::move(*e));
    if (const json* f = o.Get("filter")) {
        // Accepts one filter object or a list, whose order is kept. An empty list is the same as
        // no filter.
        if (f->is_array()) {
            for (size_t i = 0; i < f->size(); ++i) {
                v.filters.push_back(ReadFilter(Obj((*f)[i], o.Path("filter") + "[" + std::to_string(i) + "]")));
            }
        } else {
            v.filters.push_back(ReadFilter(Obj(*f, o.Path("filter"))));
        }
    }
    if (auto b = o.Child("bend")) {
        Bend bend;
        bend.from = b->Number("from", 0, -96, 96);
        bend.to = b->Number("to", 0, -96, 96);
        bend.time = b->RequiredNumber("time", 0.0001, 30);
        b->Finish();
        v.bend = bend;
    }
    if (auto l = o.Child("vibrato")) v.vibrato = ReadLfo(std::move(*l), 1200);
    if (auto l = o.Child("tremolo")) v.tremolo = ReadLfo(std::move(*l), 1);
    v.portamento = o.Number("portamento", 0, 0, 2);
    v.echoSend = o.Number("echo", 0, 0, 1);
    v.reverbSend = o.Number("reverb", 0, 0, 1);
    // A send of 0 is accepted without an echo in the recipe; only a positive one needs somewhere
    // to go.
    if (v.echoSend > 0 && !r.echo) throw RecipeError(o.Path("echo"), "is a send, but the recipe has no \"echo\"");
    if (v.reverbSend > 0 && !r.reverb) {
        throw RecipeError(o.Path("reverb"), "is a send, but the recipe has no \"reverb\"");
    }

    // When the voice sounds: a note list, a single pitch, or (for noise) just a start.
    double beat = r.BeatSeconds();
    if (o.Has("start") && o.Has("startBeats")) {
        throw RecipeError(o.Path("startBeats"), "give either \"start\" (seconds) or \"startBeats\", not both");
    }
    double start = o.Number("start", 0, 0, kMaxSeconds);
    // Replaces the value in seconds: with a beat of 0.5 s, startBeats 8 gives 4 s.
    if (o.Has("startBeats")) start = o.Number("startBeats", 0, 0, 4096) * beat;
    // The seed depends on the voice's place in the list, so reordering voices changes their random
    // parts even if nothing else is edited.
    uint64_t voiceSeed = MixSeed(r.seed, index + 1);
    if (const json* notes = o.Get("notes")) {
        if (o.Has("pitch")) throw RecipeError(o.Path("pitch"), "give either \"pitch\" or \"notes\", not both");
        onlyFor("duration", false, "single notes (a note list sets its own lengths)");
        onlyFor("scatter", false, "single notes, not note lists");
        std::string field = o.Path("notes");
        Sequence seq = ParseSequence(ReadNotesText(*notes, field), r.meter, field);
        // The share of a note's written length for which it is held. A one-beat note with a 0.5 s
        // beat has a gate of 0.45 s at the default; above 1, notes overlap the next.
        double legato = o.Number("legato", 0.9, 0.05, 16);
        int repeat = o.Int("repeat", 1, 1, 256);
        if (noise) {
            // Applies to the whole list before any event is made. The pitch of a noise note is
            // still kept in its event.
            for (auto& n : seq.notes) {
                if (n.midi.size() > 1) throw RecipeError(field, "noise voices play one note at a time, not chords");
            }
        }
        // The start is converted to beats so that everything is compared in one unit. A 16-beat
        // list repeated twice from 0 takes 32 beats and just fits 8 bars of 4; starting it one
        // beat later fails. Written lengths count here, not the legato gate.
        double listBeats = seq.totalBeats * repeat + start / beat;
        if (r.type == ClipType::Music && listBeats > r.bars * r.meter + 1e-6) {
            throw RecipeError(field, "the notes run " + FormatNumber(listBeats) + " beats, but the loop is " +
                                         std::to_string(r.bars * r.meter) + " beats (" + std::to_string(r.bars) +
                                         " bars)");
        }
        // The pitch a glide would start from. It lives outside the repeat loop, so the first note
        // of a repetition can glide from the last note of the one before.
        std::optional<double> previous;
        for (int rep = 0; rep < repeat; ++rep) {
            for (const SeqNote& n : seq.notes) {
                if (n.midi.empty()) {
                    // A rest breaks the line: the note after it starts on its own pitch.
                    previous.reset();
                    continue;
                }
                for (int m : n.midi) {
                    Event e;
                    // Computed from the beat position instead of added up, so rounding doesn't
                    // build up over repeats. Note at beat 3, third pass of an 8-beat list, 0.5 s
                    // beat: (2 * 8 + 3) * 0.5 = 9.5 s after the start.
                    e.start = start + (rep * seq.totalBeats + n.beat) * beat;
                    e.gate = n.beats * beat * legato;
                    // Detune is in hundredths of a semitone: 50 raises the pitch by 0.5.
                    e.midi = m + v.detune / 100.0;
                    e.velocity = n.velocity;
                    if (v.portamento > 0 && n.midi.size() == 1) e.glideFrom = previous;
                    // The number of events so far serves as the event's index, so it must be taken
                    // before the push. Notes of a chord and repeats of a note thus get different
                    // inputs.
                    e.seed = MixSeed(voiceSeed, v.events.size());
                    v.events.push_back(e);
                }
                // Set after the events are made, so a note never glides from itself. A chord
                // clears it, having no single pitch to glide from.
                previous = n.midi.size() == 1 ? std::optional<double>(n.midi[0] + v.detune / 100.0) : std::nullopt;
            }
        }
    } else {
        onlyFor("legato", false, "note lists");
        onlyFor("repeat", false, "note lists");
        // Used only by noise voices without a pitch; other voices must give one.
        double midi = 60;
        if (const json* p = o.Get("pitch")) {
            midi = ReadPitch(*p, o.Path("pitch"));
        } else if (!noise) {
            throw RecipeError(o.Path(), "needs \"pitch\" or \"notes\"");
        }
        midi += v.detune / 100.0;
        // By default the gate lasts through attack and decay, so the envelope has to be read
        // before this point.
        double duration = o.Number("duration", v.env.attack + v.env.decay, 0, kMaxSeconds);
        if (auto s = o.Child("scatter")) {
            Scatter sc;
            sc.count = s->Int("count", 1, 1, 2000);
            // The voice's start is only the default for the window; an explicit "from" replaces it
            // and is not added to it.
            sc.from = s->Number("from", start, 0, kMaxSeconds);
            sc.to = s->RequiredNumber("to", 0, kMaxSeconds);
            if (sc.to < sc.from) throw RecipeError(s->Path("to"), "must not be before \"from\"");
            sc.pitch = s->Number("pitch", 0, 0, 48);
            sc.gain = s->Number("gain", 0, 0, 40);
            sc.fade = s->Number("fade", 0, 0, 80);
            sc.seed = static_cast<uint64_t>(s->Int("seed", 1, 0, 1 << 30));
            s->Finish();
            // One generator serves the whole scatter, and the draws below happen in a fixed order.
            // Adding, removing or moving a draw changes the sound of existing recipes.
            Rng rng(MixSeed(voiceSeed, sc.seed));
            for (int i = 0; i < sc.count; ++i) {
                Event e;
                e.start = rng.Uniform(sc.from, sc.to);
                // Position in the window, 0 at "from" and 1 at "to". A window of no length would
                // divide zero by zero, so it counts as 0.
                double along = sc.to > sc.from ? (e.start - sc.from) / (sc.to - sc.from) : 0;
                e.gate = duration;
                e.midi = midi + rng.Uniform(-sc.pitch, sc.pitch);
                // Random level and fade are added in decibels before conversion. With gain 0 and
                // fade 12, an event halfway through is 6 dB down, a velocity of about 0.5.
                e.velocity = DbToGain(rng.Uniform(-sc.gain, sc.gain) - sc.fade * along);
                e.seed = rng.Next();
                v.events.push_back(e);
            }
            // Start times were drawn at random, so the events are put in time order. Their pitch,
            // level and seed are already fixed and move with them.
            std::stable_sort(v.events.begin(), v.events.end(),
                             [](const Event& a, const Event& b) { return a.start < b.start; });
        } else {
            // A start exactly at the loop's end is refused too, as that moment belongs to the next
            // pass.
            if (r.type == ClipType::Music && start >= r.LoopSeconds()) {
                throw RecipeError(o.Path(o.Has("startBeats") ? "startBeats" : "start"), "is past the end of the loop");
            }
            Event e;
            e.start = start;
            e.gate = duration;
            e.midi = midi;
            e.seed = voiceSeed;
            v.events.push_back(e);
        }
    }
    // Has to follow both branches, which read different fields.
    o.Finish();
    return v;
}

}  // namespace

Recipe ParseRecipe(std::string_view jsonText, const std::string& name) {
    json root;
    try {
        // Passes no callback and leaves exceptions on; the last argument allows comments in recipe
        // files.
        root = json::parse(jsonText.begin(), jsonText.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        // nlohmann's text is "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string what = e.what();
        // Drops the library's bracketed prefix and keeps the line and column. If the phrase isn't
        // found, the full text is used.
        size_t at = what.find("parse error");
        throw RecipeError("", "not valid JSON: " + (at == std::string::npos ? what : what.substr(at)));
    }
    Obj o(root, "");
    Recipe r;
    r.name = name;
    r.type = o.Enum<ClipType>("type", ClipType::Effect, {{"effect", ClipType::Effect}, {"music", ClipType::Music}});
    // The Effect default above only lets the lookup go through; a missing type is refused here.
    if (!o.Has("type")) throw RecipeError("type", "is required (\"effect\" or \"music\")");
    bool music = r.type == ClipType::Music;
    r.sampleRate = o.Int("sampleRate", 44100, 8000, 96000);
    // Int has already refused values outside 8000 to 96000; this narrows the rest, so 16000 passes
    // the first check and fails here.
    if (r.sampleRate != 22050 && r.sampleRate != 32000 && r.sampleRate != 44100 && r.sampleRate != 48000) {
        throw RecipeError("sampleRate", "must be 22050, 32000, 44100 or 48000, got " + std::to_string(r.sampleRate));
    }
    r.channels = o.Int("channels", music ? 2 : 1, 1, 2);
    if (!music && r.channels != 1) throw RecipeError("channels", "effects are mono (1)");
    r.seed = static_cast<uint64_t>(o.Int("seed", 1, 0, 1 << 30));
    r.tempo = o.Number("tempo", 120, 20, 1000);
    r.meter = o.Int("meter", 4, 1, 16);
    if (music) {
        // Checked first because the default of 0 passed below lies outside the range and would be
        // returned without complaint.
        if (!o.Has("bars")) throw RecipeError("bars", "is required for music (the loop length in bars)");
        r.bars = o.Int("bars", 0, 1, 512);
        // The bar count alone doesn't bound the time: 512 bars of 4 beats at 0.5 s each would last
        // 1024 s.
        if (r.LoopSeconds() > kMaxSeconds) {
            throw RecipeError("bars", "the loop would last " + FormatNumber(r.LoopSeconds()) + " s, more than " +
                                          FormatNumber(kMaxSeconds) + " s");
        }
        if (o.Has("length")) throw RecipeError("length", "music is as long as its bars; use \"bars\"");
    } else {
        if (o.Has("bars")) throw RecipeError("bars", "applies only to music");
        // Set only when given, so an effect without it keeps the structure's initial value.
        if (o.Has("length")) r.length = o.Number("length", 0, 0.01, 30);
    }
    r.loudness = o.Number("loudness", music ? -21 : -18, -40, -6);
    r.peak = o.Number("peak", -3, -24, -1);
    r.limit = o.Number("limit", music ? 3 : 6, 0, 12);
    // Read before the voices, since ReadVoice rejects a reverb send when r.reverb is empty; the
    // same goes for the echo below.
    if (auto rv = o.Child("reverb")) {
        ReverbSettings s;
        s.decay = rv->Number("decay", s.decay, 0.1, 10);
        s.damp = rv->Number("damp", s.damp, 0, 0.95);
        s.size = rv->Number("size", s.size, 0.2, 2);
        s.predelay = rv->Number("predelay", s.predelay, 0, 0.5);
        s.gain = DbToGain(rv->Number("gain", 0, -40, 12));
        rv->Finish();
        r.reverb = s;
    }
    if (auto ec = o.Child("echo")) {
        EchoSettings s;
        if (ec->Has("delay") && ec->Has("beats")) {
            throw RecipeError(ec->Path("beats"), "give either \"delay\" (seconds) or \"beats\", not both");
        }
        s.delay = ec->Number("delay", s.delay, 0.01, 4);
        // Overrides the delay in seconds: 0.75 beats of 0.5 s make 0.375 s.
        if (ec->Has("beats")) s.delay = ec->Number("beats", 0, 0.0625, 16) * r.BeatSeconds();
        // The limit stays below 1 so that each repeat is weaker than the last and the echo dies
        // away.
        s.feedback = ec->Number("feedback", s.feedback, 0, 0.9);
        s.damp = ec->Number("damp", s.damp, 0, 0.95);
        s.pingPong = ec->Bool("pingpong", false);
        s.gain = DbToGain(ec->Number("gain", 0, -40, 12));
        ec->Finish();
        r.echo = s;
    }
    const json* voices = o.Get("voices");
    if (!voices) throw RecipeError("voices", "is required (a list of voices)");
    if (!voices->is_array() || voices->empty()) throw RecipeError("voices", "must be a non-empty list of voices");
    for (size_t i = 0; i < voices->size(); ++i) {
        // The position in the list supplies both the path for messages and the voice's seed.
        r.voices.push_back(ReadVoice(Obj((*voices)[i], "voices[" + std::to_string(i) + "]"), i, r));
    }
    // The text is not kept; reading it checks the type and marks the field as known to Finish.
    if (const json* c = o.Get("comment"); c && !c->is_string()) throw RecipeError("comment", "must be a string");
    o.Finish();
    return r;
}

Recipe LoadRecipe(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError("", "cannot open the recipe file");
    std::ostringstream text;
    text << in.rdbuf();
    // Tells a failed read apart from a short file; an empty file gets through here and fails as
    // invalid JSON.
    if (in.bad()) throw RecipeError("", "cannot read the recipe file");
    std::string name = path.filename().string();
    // Cuts at the first dot, not the last, so "coin.synth.json" gives "coin".
    if (auto pos = name.find('.'); pos != std::string::npos) name = name.substr(0, pos);
    return ParseRecipe(text.str(), name);
}

}  // namespace synth
