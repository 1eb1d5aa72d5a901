/*
 * Turns a parsed recipe into a finished clip. Render sizes a bus and lets an EventRenderer for
 * each event add its samples to the dry mix and to the mono echo and reverb sends. For music it
 * then folds whatever rings past the loop back onto the start, which must happen before MixDown so
 * that the effects hear the complete loop. Normalize comes last, because the effects change both
 * loudness and peak. Samples stay in double until the end, except for the float copies on which
 * level is measured.
 */
#include "tools/synth/Render.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "tools/synth/Dsp.h"

namespace synth {

namespace {

constexpr double kMinAttack = 0.001;  // no note starts with a click
constexpr double kMinRelease = 0.003;
// Pitch follows the same interval. At 44100 Hz, 16 samples are about 0.36 ms, so sweeps and
// vibrato move in steps of that length.
constexpr int kControlInterval = 16;  // samples between filter coefficient updates
constexpr double kMaxTailSeconds = 30;

// The 0..1 shape that falls from 1 to 0 over `span` with steepness `curve` (0: straight line).
double FallShape(double t, double span, double curve) {
    if (span <= 0 || t >= span) return 0;
    // With curve 4.6 the fall is halfway through its time at about 0.09, while a straight line
    // would be at 0.5. Subtracting the floor and rescaling makes the exponential start at exactly
    // 1 and reach exactly 0 at `span`.
    double u = t / span;
    // Near zero the exponential form becomes 0/0, so tiny curves take the straight line.
    if (curve < 1e-3) return 1 - u;
    double floor = std::exp(-curve);
    return (std::exp(-curve * u) - floor) / (1 - floor);
}

// A voice's envelope with its shortest times enforced. Rendering and length calculation both go
// through it, so they agree on when a note ends even where the recipe asks for a shorter attack or
// release.
struct EnvShape {
    double attack, decay, sustain, release, curve;

    explicit EnvShape(const Envelope& e)
        : attack(std::max(e.attack, kMinAttack)),
          decay(e.decay),
          sustain(e.sustain),
          release(std::max(e.release, kMinRelease)),
          curve(e.curve) {}

    // Level while the gate is open: a half cosine from 0 to 1, then a fall towards the sustain
    // level, which holds from there on.
    double Held(double t) const {
        if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
        double d = t - attack;
        if (d >= decay) return sustain;
        return sustain + (1 - sustain) * FallShape(d, decay, curve);
    }
    double At(double t, double gate) const {
        if (t < gate) return Held(t);
        // The release starts from whatever level the note had reached. A gate that closes halfway
        // through the attack therefore fades from 0.5 and does not jump to the sustain level
        // first.
        return Held(gate) * FallShape(t - gate, release, curve);
    }
    // Seconds after which the note is silent.
    double Length(double gate) const {
        // With no sustain the note is already silent after attack and decay, so a long gate need
        // not be rendered. Attack 0.005, decay 0.1, release 0.05 and a gate of 2 s give 0.155 s,
        // not 2.05 s.
        double held = sustain <= 0 ? std::min(gate, attack + decay) : gate;
        return held + release;
    }
};

// Accumulators that the events add into. The dry part has one value per channel and frame, while
// the sends are mono with one value per frame whatever the channel count.
struct Bus {
    int channels = 1;
    size_t frames = 0;
    std::vector<double> dry;  // interleaved
    std::vector<double> echo, reverb;

    Bus(int ch, size_t n) : channels(ch), frames(n), dry(n * ch, 0.0), echo(n, 0.0), reverb(n, 0.0) {}
};

// One oscillator (one unison copy) of one event.
struct Copy {
    // Phases are in cycles, 0..1, and are multiplied by 2 pi only where a sine is taken.
    double phase = 0, modPhase = 0;
    std::vector<double> partialPhase;
    double ratio = 1;  // unison detune
    double panL = 1, panR = 1;
    OnePole soft;
    // Running value of the brown noise integrator, carried from sample to sample.
    double brown = 0;
    Rng noise{0};
    std::vector<Biquad> biquads;
    std::vector<OnePole> onePoles;
};

// Renders one event of one voice. It keeps references to the recipe, voice and event, so these
// must outlive it; oscillator and filter state lives in the copies made for each call of Into.
class EventRenderer {
public:
    EventRenderer(const Recipe& r, const Voice& v, const Event& e) : r_(r), v_(v), e_(e), env_(v.env) {}

    // Adds to the bus and never overwrites it, so events may overlap and the order of voices
    // affects no more than rounding.
    void Into(Bus& bus) {
        const double fs = r_.sampleRate;
        size_t first = static_cast<size_t>(std::llround(e_.start * fs));
        size_t count = static_cast<size_t>(std::ceil(env_.Length(e_.gate) * fs)) + 1;
        // This test must precede the subtraction below, which would wrap around for an event
        // starting past the end. Events that merely run over the end are cut there.
        if (first >= bus.frames) return;
        count = std::min(count, bus.frames - first);

        std::vector<Copy> copies = MakeCopies(bus.channels);
        bool varyingPitch = v_.bend || v_.vibrato || e_.glideFrom;
        // A moving pitch matters to the filters only if one of them tracks it. Filters that
        // neither sweep nor track keep the coefficients set at the first sample, which saves
        // recomputing them.
        bool varyingFilter = varyingPitch && std::any_of(v_.filters.begin(), v_.filters.end(),
                                                         [](const Filter& f) { return f.keytrack > 0; });
        varyingFilter = varyingFilter || std::any_of(v_.filters.begin(), v_.filters.end(),
                                                     [](const Filter& f) { return f.to.has_value(); });
        double midi = e_.midi, hz = MidiToHz(midi);
        for (size_t i = 0; i < count; ++i) {
            double t = i / fs;
            bool control = i % kControlInterval == 0;
            if (varyingPitch && control) {
                midi = PitchAt(t);
                hz = MidiToHz(midi);
            } else if (i == 0) {
                midi = PitchAt(0);
                hz = MidiToHz(midi);
            }
            // A moving pitch brings the code here even with fixed filters, because the `soft`
            // low-pass follows the note. The last argument tells UpdateFilters whether the listed
            // filters need new coefficients as well.
            if (control && (i == 0 || varyingFilter || varyingPitch)) {
                for (Copy& c : copies) UpdateFilters(c, t, hz * c.ratio, i == 0 || varyingFilter);
            }
            double amp = env_.At(t, e_.gate) * e_.velocity * v_.gain * Tremolo(t);
            double mono = 0, left = 0, right = 0;
            for (Copy& c : copies) {
                double s = Filtered(c, Oscillate(c, t, hz * c.ratio)) * amp;
                mono += s;
                left += s * c.panL;
                right += s * c.panR;
            }
            size_t frame = first + i;
            if (bus.channels == 1) {
                bus.dry[frame] += mono;
            } else {
                bus.dry[frame * 2] += left;
                bus.dry[frame * 2 + 1] += right;
            }
            // The sends are taken after envelope, velocity, gain and tremolo but before panning,
            // so a voice's pan does not reach the effects.
            bus.echo[frame] += mono * v_.echoSend;
            bus.reverb[frame] += mono * v_.reverbSend;
        }
    }

private:
    std::vector<Copy> MakeCopies(int channels) const {
        const Unison& u = v_.unison;
        // Phases depend on the pitch only, so a note sounds the same each time it is played and a
        // repeated passage renders as an exact repetition.
        Rng rng(MixSeed(static_cast<uint64_t>(std::llround(e_.midi * 1000.0) + 1000000), 0x9A5E));
        // `count` must be at least 1: the copies are the note's only sound source, and the level
        // factor below divides by the root of their number.
        std::vector<Copy> copies(static_cast<size_t>(u.count));
        double norm = 1.0 / std::sqrt(static_cast<double>(u.count));
        for (int k = 0; k < u.count; ++k) {
            Copy& c = copies[k];
            // Spreads the copies evenly: three sit at -1, 0 and 1, and a single one stays in the
            // centre. As `detune` is the total spread, 20 cents puts the outer copies 10 cents
            // below and above the note.
            double spreadPos = u.count > 1 ? 2.0 * k / (u.count - 1) - 1.0 : 0.0;  // -1..1
            c.ratio = std::pow(2.0, spreadPos * u.detune / 2.0 / 1200.0);
            // Random starting phases keep chords, unison copies and partials from adding up into
            // one loud spike at the onset; the attack ramp keeps any phase click-free.
            c.phase = rng.Uniform();
            c.modPhase = 0;
            c.partialPhase.resize(v_.partials.size());
            // Drawn from the same stream as the main phase, copy after copy. Changing the number
            // or order of draws alters the starting phases of everything drawn later.
            for (double& p : c.partialPhase) p = rng.Uniform();
            // Noise takes the event's own seed, not the pitch, and each copy gets a separate
            // stream; identical streams would just add up to one louder noise.
            c.noise = Rng(MixSeed(e_.seed, static_cast<uint64_t>(k) + 17));
            double pan = std::clamp(v_.pan + spreadPos * u.spread, -1.0, 1.0);
            // Equal-power panning: -1..1 maps to 0..90 degrees, so the centre gives 0.707 on both
            // sides and the squares of the two gains have the same sum at every position.
            double angle = (pan + 1.0) * kPi / 4.0;
            c.panL = channels == 1 ? 1.0 : std::cos(angle) * norm;
            c.panR = channels == 1 ? 1.0 : std::sin(angle) * norm;
            if (channels == 1) c.panL = c.panR = norm;
            // Both vectors have one slot per filter, so a filter's index finds its state in
            // either. The slot of the kind that is not used stays idle.
            c.biquads.resize(v_.filters.size());
            c.onePoles.resize(v_.filters.size());
        }
        return copies;
    }

    // Pitch in fractional MIDI numbers at `t` seconds into the note. Glide, bend and vibrato are
    // offsets that add up, so they can be combined freely.
    double PitchAt(double t) const {
        double m = e_.midi;
        if (e_.glideFrom && v_.portamento > 0) {
            // The offset shrinks linearly to nothing: gliding from 55 to 60, the note is at 57.5
            // halfway through the portamento time and stays at 60 afterwards.
            m += (*e_.glideFrom - e_.midi) * std::max(0.0, 1.0 - t / v_.portamento);
        }
        if (v_.bend) {
            double u = std::min(1.0, t / v_.bend->time);
            // Fast at first and slowing towards the end: three quarters of the bend is done at
            // half its time.
            double eased = 1 - (1 - u) * (1 - u);
            m += v_.bend->from + (v_.bend->to - v_.bend->from) * eased;
        }
        // The depth is in cents, hence the division by 100 to get semitones. The sine swings to
        // both sides, so a depth of 50 moves the pitch half a semitone up and down.
        if (v_.vibrato)
            m += v_.vibrato->depth / 100.0 * Lfo01(*v_.vibrato, t) * std::sin(2 * kPi * v_.vibrato->rate * t);
        return m;
    }

    // 0 before the LFO's delay, rising to 1 over 0.3 s after it.
    static double Lfo01(const Lfo& l, double t) {
        if (t < l.delay) return 0;
        return std::min(1.0, (t - l.delay) / 0.3);
    }

    double Tremolo(double t) const {
        if (!v_.tremolo) return 1;
        double depth = v_.tremolo->depth * Lfo01(*v_.tremolo, t);
        // Only takes level away: the factor moves between 1 and 1 - depth, so a depth of 0.4
        // swings between 1 and 0.6 and cannot push the note above its set gain.
        return 1 - depth * (0.5 - 0.5 * std::cos(2 * kPi * v_.tremolo->rate * t));
    }

    void UpdateFilters(Copy& c, double t, double hz, bool retune) {
        const double fs = r_.sampleRate;
        // The cutoff lies up to six octaves above the note and comes down as `soft` grows: at 0.5
        // it is 8 times the note's frequency, at 1 the frequency itself.
        if (v_.soft > 0) c.soft.SetCutoff(hz * std::pow(2.0, 6.0 * (1.0 - v_.soft)), fs);
        if (!retune) return;
        for (size_t k = 0; k < v_.filters.size(); ++k) {
            const Filter& f = v_.filters[k];
            double cutoff = f.cutoff;
            // An equal time covers an equal ratio. From 1000 Hz to 250 Hz the sweep passes 500 Hz
            // at half time, then stays at the target.
            if (f.to) cutoff *= std::pow(*f.to / f.cutoff, std::min(1.0, t / f.time));
            // `hz` includes the copy's detune. With full tracking, a note one octave above C4
            // doubles the cutoff; 0.5 would raise it by a factor of 1.41.
            if (f.keytrack > 0) cutoff *= std::pow(hz / MidiToHz(60), f.keytrack);
            switch (f.type) {
                case FilterType::Lowpass:
                    c.biquads[k].Set(BiquadType::Lowpass, cutoff, f.q, fs);
                    break;
                case FilterType::Highpass:
                    c.biquads[k].Set(BiquadType::Highpass, cutoff, f.q, fs);
                    break;
                case FilterType::Bandpass:
                    c.biquads[k].Set(BiquadType::Bandpass, cutoff, f.q, fs);
                    break;
                case FilterType::Lowpass1:
                case FilterType::Highpass1:
                    c.onePoles[k].SetCutoff(cutoff, fs);
                    break;
            }
        }
    }

    // Runs the sample through the filters in series, in the order of the recipe. It relies on
    // UpdateFilters having set the coefficients at the note's first sample.
    double Filtered(Copy& c, double s) const {
        for (size_t k = 0; k < v_.filters.size(); ++k) {
            switch (v_.filters[k].type) {
                case FilterType::Lowpass1:
                    s = c.onePoles[k].Lowpass(s);
                    break;
                case FilterType::Highpass1:
                    s = c.onePoles[k].Highpass(s);
                    break;
                default:
                    s = c.biquads[k].Process(s);
                    break;
            }
        }
        return s;
    }

    static void Advance(double& phase, double dt) {
        phase += dt;
        // Using floor and not a single subtraction keeps the phase in range even when a high ratio
        // advances it by more than one cycle per sample.
        phase -= std::floor(phase);
    }

    // Computes one raw sample of one copy and moves its phases on. `t` drives the slow changes of
    // FM index and partial decay, while the phases carry the pitch, so a changing `hz` causes no
    // jump in the waveform.
    double Oscillate(Copy& c, double t, double hz) const {
        const double fs = r_.sampleRate;
        double dt = hz / fs;
        double s = 0;
        switch (v_.osc) {
            case Osc::Sine:
                if (v_.fm) {
                    const Fm& fm = *v_.fm;
                    // An exponential approach: at `time` the index has covered 99% of the way,
                    // since exp(-4.6) is about 0.01. With no time given it stays at its starting
                    // value.
                    double index = fm.time > 0 ? fm.to + (fm.index - fm.to) * std::exp(-4.6 * t / fm.time) : fm.index;
                    s = std::sin(2 * kPi * c.phase + index * std::sin(2 * kPi * c.modPhase));
                    Advance(c.modPhase, dt * fm.ratio);
                } else {
                    s = std::sin(2 * kPi * c.phase);
                }
                break;
            case Osc::Triangle:  // phase 0 is the rising zero crossing
                s = c.phase < 0.25 ? 4 * c.phase : (c.phase < 0.75 ? 2 - 4 * c.phase : 4 * c.phase - 4);
                break;
            case Osc::Saw:
                // PolyBlep rounds the jump at the wrap over the neighbouring samples, which
                // reduces aliasing. It is subtracted here because the saw drops at that point.
                s = 2.0 * c.phase - 1.0 - PolyBlep(c.phase, dt);
                break;
            case Osc::Square:
            case Osc::Pulse: {
                double w = v_.osc == Osc::Square ? 0.5 : v_.width;
                // The rising edge at phase 0 gets a positive correction and the falling edge at
                // `w` a negative one. The fmod shifts the phase so that the falling edge also
                // appears at 0, where PolyBlep expects a jump.
                s = (c.phase < w ? 1.0 : -1.0) + PolyBlep(c.phase, dt) -
                    PolyBlep(std::fmod(c.phase + 1.0 - w, 1.0), dt);
                // A width of 0.25 spends a quarter of the cycle at 1 and the rest at -1, a mean of
                // -0.5, which is what 2w - 1 gives.
                s -= 2.0 * w - 1.0;  // remove the DC of an uneven pulse
                break;
            }
            case Osc::Noise:
                s = c.noise.Bipolar();
                break;
            case Osc::Brown:
                // A leaky sum of white noise. The factor just under 1 lets old values fade,
                // without which the sum would wander ever further from zero.
                c.brown = c.brown * 0.995 + c.noise.Bipolar() * 0.05;
                s = c.brown * 3.0;
                break;
            case Osc::Additive:
                for (size_t k = 0; k < v_.partials.size(); ++k) {
                    const Partial& p = v_.partials[k];
                    double f = hz * p.ratio;
                    // Partials near or above half the sample rate would fold back as wrong
                    // pitches, so they are left silent; at 44100 Hz the border is 19845 Hz. Their
                    // phase still advances, keeping them in step if a bend brings them back below
                    // it.
                    if (f < fs * 0.45) {
                        double a = p.amp;
                        if (p.decay > 0) a *= std::exp(-4.6 * t / p.decay);
                        s += a * std::sin(2 * kPi * c.partialPhase[k]);
                    }
                    Advance(c.partialPhase[k], f / fs);
                }
                break;
        }
        // The softening comes before the voice's own filters and applies to every oscillator type,
        // noise included.
        if (v_.soft > 0) s = c.soft.Lowpass(s);
        Advance(c.phase, dt);
        return s;
    }

    const Recipe& r_;
    const Voice& v_;
    const Event& e_;
    EnvShape env_;
};

// Estimates how long the effects ring after their input stops. Echo and reverb run side by side
// and do not feed each other, so the longer of the two decides.
double BusTailSeconds(const Recipe& r) {
    double tail = 0;
    if (r.reverb) tail = std::max(tail, r.reverb->decay * 1.2 + r.reverb->predelay);
    if (r.echo) {
        // Number of repeats until the echo is 80 dB down, for a feedback below 1. A feedback of
        // 0.3 takes about 7.6; with a delay of 0.25 s and one more repeat as margin that is
        // roughly 2.2 s, doubled for ping-pong.
        double repeats = r.echo->feedback > 0 ? std::log(1e-4) / std::log(r.echo->feedback) : 1;
        tail = std::max(tail, r.echo->delay * (repeats + 1) * (r.echo->pingPong ? 2 : 1));
    }
    return std::min(tail, kMaxTailSeconds);
}

// Latest moment at which a voice still sounds, without effects. It is 0 when there are no events.
double VoicesEndSeconds(const Recipe& r) {
    double end = 0;
    for (const Voice& v : r.voices) {
        EnvShape env(v.env);
        for (const Event& e : v.events) end = std::max(end, e.start + env.Length(e.gate));
    }
    return end;
}

// Echo, reverb and a gentle DC-blocking high-pass over the mix. With `passes` > 1 the same input
// is run through repeatedly and only the last pass is kept: the effects then carry the state of
// the previous repetition, as a looping clip does.
std::vector<double> MixDown(const Recipe& r, const Bus& bus, int passes) {
    const int ch = bus.channels;
    const double fs = r.sampleRate;
    std::vector<double> out(bus.frames * ch, 0.0);
    std::optional<Reverb> reverb;
    std::optional<Echo> echo;
    if (r.reverb) reverb.emplace(fs, r.reverb->decay, r.reverb->damp, r.reverb->size, r.reverb->predelay);
    if (r.echo) echo.emplace(fs, r.echo->delay, r.echo->feedback, r.echo->damp, r.echo->pingPong);
    // One filter per channel, as sharing one would leak the left signal's history into the right.
    // Like the effects, they keep their state between passes.
    OnePole dc[2];
    for (auto& f : dc) f.SetCutoff(15.0, fs);
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < bus.frames; ++i) {
            double l = bus.dry[i * ch], rr = ch == 2 ? bus.dry[i * ch + 1] : 0.0;
            if (echo) {
                double el, er;
                echo->Process(bus.echo[i], el, er);
                if (ch == 1) {
                    // In mono both sides of a ping-pong echo are added so that no repeat is lost;
                    // a plain echo needs just one side.
                    l += (r.echo->pingPong ? el + er : el) * r.echo->gain;
                } else {
                    l += el * r.echo->gain;
                    rr += er * r.echo->gain;
                }
            }
            if (reverb) {
                double vl, vr;
                reverb->Process(bus.reverb[i], vl, vr);
                if (ch == 1) {
                    l += 0.5 * (vl + vr) * r.reverb->gain;
                } else {
                    l += vl * r.reverb->gain;
                    rr += vr * r.reverb->gain;
                }
            }
            if (ch == 1) {
                // Assignment, not addition: each pass overwrites the one before, which is how only
                // the last survives.
                out[i] = dc[0].Highpass(l);
            } else {
                out[i * 2] = dc[0].Highpass(l);
                out[i * 2 + 1] = dc[1].Highpass(rr);
            }
        }
    }
    return out;
}

// Cuts the tail where it has fallen 66 dB under the peak, keeping 10 ms beyond.
void TrimTail(std::vector<double>& s, int channels, double fs) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    // Relative to the clip's own peak, about 0.0005 of it, because the clip has not yet been
    // brought to its final level.
    double threshold = peak * DbToGain(-66.0);
    size_t last = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::fabs(s[i]) > threshold) last = i / channels;
    }
    // A silent clip leaves `last` at 0 and keeps the first frame plus 10 ms, so the result does
    // not become empty here. The minimum stops the resize from lengthening a clip that is loud to
    // its end.
    size_t keep = std::min(s.size() / channels, last + 1 + static_cast<size_t>(0.01 * fs));
    s.resize(keep * channels);
}

// Fades the last few milliseconds so that a cut-off never clicks.
void FadeEnd(std::vector<double>& s, int channels, double fs) {
    size_t frames = s.size() / channels;
    size_t n = std::min(frames, static_cast<size_t>(0.005 * fs));
    for (size_t i = 0; i < n; ++i) {
        double g = static_cast<double>(i) / n;
        for (int c = 0; c < channels; ++c) s[(frames - n + i) * channels + c] *= g;
    }
}

Audio ToAudio(const Recipe& r, const std::vector<double>& s) {
    Audio a;
    a.sampleRate = r.sampleRate;
    a.channels = r.channels;
    a.samples.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) a.samples[i] = static_cast<float>(s[i]);
    return a;
}

// What Normalize did to the mix, passed on to the caller's statistics.
struct Normalization {
    double gainDb = 0;
    // How far the highest peak stands above the ceiling after the gain, thus the deepest cut asked
    // of the limiter; 0 if it was not needed.
    double limitDb = 0;
    // Set when the recipe's `limit` forced the gain down, which leaves the clip quieter than its
    // loudness target.
    bool peakLimited = false;
};

// Largest absolute sample of each frame.
std::vector<double> FramePeaks(const std::vector<double>& s, int channels) {
    std::vector<double> p(s.size() / channels, 0.0);
    for (size_t i = 0; i < p.size(); ++i) {
        for (int c = 0; c < channels; ++c) p[i] = std::max(p[i], std::fabs(s[i * channels + c]));
    }
    return p;
}

// Gain curve that keeps every frame under `ceiling`: the needed reduction, widened by a sliding
// minimum over +-`half` frames and smoothed by a sliding mean over the same span. Each smoothed
// value averages minima that all include the frame itself, so it never lets a peak through, and
// the gain changes over a few milliseconds instead of jumping. Looping clips wrap around.
std::vector<double> LimiterGain(const std::vector<double>& peaks, double ceiling, size_t half, bool looping) {
    const size_t n = peaks.size();
    std::vector<double> need(n);
    // A peak of 0.9 under a ceiling of 0.7 needs a factor of about 0.78; frames at or below the
    // ceiling need none.
    for (size_t i = 0; i < n; ++i) need[i] = peaks[i] > ceiling ? ceiling / peaks[i] : 1.0;
    auto at = [&](const std::vector<double>& v, long long i) {
        if (looping) return v[static_cast<size_t>(((i % static_cast<long long>(n)) + n) % n)];
        return i < 0 || i >= static_cast<long long>(n) ? 1.0 : v[static_cast<size_t>(i)];
    };
    const long long w = static_cast<long long>(half);
    // Sliding minimum with a monotonic deque over the window [i - w, i + w].
    std::vector<double> widened(n);
    // Pairs of frame and needed gain, rising in gain from `head` on, so the entry at `head` is the
    // window's minimum. Expired entries are skipped by moving `head`, and as each frame enters
    // once the total work grows linearly with the window positions.
    std::vector<std::pair<long long, double>> dq;
    size_t head = 0;
    long long next = -w;
    for (long long i = 0; i < static_cast<long long>(n); ++i) {
        for (; next <= i + w; ++next) {
            double v = at(need, next);
            while (dq.size() > head && dq.back().second >= v) dq.pop_back();
            dq.emplace_back(next, v);
        }
        while (dq[head].first < i - w) ++head;
        widened[static_cast<size_t>(i)] = dq[head].second;
    }
    // Running totals give the sum of any stretch inside the clip by one subtraction, so the mean
    // costs the same for any window width.
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + widened[i];
    auto sum = [&](long long from, long long to) {  // [from, to] inclusive
        double total = 0;
        for (long long i = from; i <= to;) {
            if (i < 0 || i >= static_cast<long long>(n)) {
                if (!looping) {
                    total += 1.0;
                    ++i;
                    continue;
                }
                // Takes the longest stretch up to the clip's end, then goes on from its start.
                // With 100 frames, a window from -3 to 3 is summed as 97..99 and then 0..3. A
                // window longer than the loop simply goes round again.
                long long wrapped = ((i % static_cast<long long>(n)) + n) % n;
                long long run = std::min(to - i, static_cast<long long>(n) - 1 - wrapped);
                total += prefix[wrapped + run + 1] - prefix[wrapped];
                i += run + 1;
            } else {
                long long run = std::min(to, static_cast<long long>(n) - 1) - i;
                total += prefix[i + run + 1] - prefix[i];
                i += run + 1;
            }
        }
        return total;
    };
    std::vector<double> gain(n);
    for (long long i = 0; i < static_cast<long long>(n); ++i) {
        // At the ends of a clip that does not loop, frames outside count as 1.0 and would lift the
        // mean too high. If frame 0 needs 0.5 and the window is one frame each way, the mean is
        // 0.67; the minimum brings it back to 0.5.
        gain[static_cast<size_t>(i)] = std::min(sum(i - w, i + w) / (2 * w + 1), widened[static_cast<size_t>(i)]);
    }
    return gain;
}

// Scales the mix to the loudness target. Peaks that would pass the ceiling are first taken down
// by a short look-ahead limiter, by at most the recipe's `limit` dB; beyond that the whole clip
// is made quieter instead.
Normalization Normalize(const Recipe& r, std::vector<double>& mix, bool looping) {
    const double fs = r.sampleRate;
    const double ceiling = DbToGain(r.peak) - 2.0 / 32767.0;  // room for dither and rounding
    Audio probe = ToAudio(r, mix);
    double loudDb = MeasureLoudnessDb(probe, looping);
    double peak = DbToGain(MeasurePeakDb(probe));
    // Must come before the gain is worked out: silence has a loudness of minus infinity and would
    // ask for an infinite gain.
    if (!std::isfinite(loudDb) || peak <= 0) throw RecipeError("voices", "the recipe renders silence");
    Normalization n;
    n.gainDb = r.loudness - loudDb;
    std::vector<double> original = mix;
    const size_t half = static_cast<size_t>(0.004 * fs);
    // Limiting lowers the loudness and raising the gain calls for more limiting, so the two are
    // repeated, for at most four rounds, until the result is within 0.05 dB of the target.
    for (int round = 0; round < 4; ++round) {
        double overshootDb = GainToDb(peak) + n.gainDb - GainToDb(ceiling);
        if (overshootDb > r.limit) {
            // With a peak at -2 dB, a wanted gain of 10 dB and a ceiling near -3 dB, the overshoot
            // is 11 dB. A limit of 6 then lowers the gain to 5 dB and leaves the limiter exactly 6
            // dB to remove.
            n.gainDb -= overshootDb - r.limit;
            n.peakLimited = true;
        }
        double gain = DbToGain(n.gainDb);
        // Starts from the unlimited mix each time; otherwise the cuts of earlier rounds would pile
        // up.
        for (size_t i = 0; i < mix.size(); ++i) mix[i] = original[i] * gain;
        n.limitDb = std::max(0.0, GainToDb(peak) + n.gainDb - GainToDb(ceiling));
        if (n.limitDb <= 0) break;
        std::vector<double> curve = LimiterGain(FramePeaks(mix, r.channels), ceiling, half, looping);
        for (size_t i = 0; i < mix.size(); ++i) mix[i] *= curve[i / r.channels];
        // Limiting takes a little energy away; make it up unless the limit is already reached.
        double after = MeasureLoudnessDb(ToAudio(r, mix), looping);
        if (n.peakLimited || std::fabs(r.loudness - after) < 0.05) break;
        n.gainDb += r.loudness - after;
    }
    // Catches what rounding may leave a hair above the ceiling.
    for (double& s : mix) s = std::clamp(s, -ceiling, ceiling);
    return n;
}

}  // namespace

double MeasurePeakDb(const Audio& audio) {
    double peak = 0;
    for (float s : audio.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return GainToDb(peak);
}

// Loudness as the mean power of the blocks that pass two gates, after weighting by a treble shelf
// and a high-pass. Channel powers are added, so the same signal on both channels reads 3 dB higher
// than on one.
double MeasureLoudnessDb(const Audio& audio, bool looping) {
    const size_t frames = audio.Frames();
    const int ch = audio.channels;
    if (frames == 0) return -std::numeric_limits<double>::infinity();
    const double fs = audio.sampleRate;
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < ch; ++c) {
        Biquad shelf, highpass;
        shelf.Set(BiquadType::HighShelf, 1700, 0.707, fs, 4.0);
        highpass.Set(BiquadType::Highpass, 40, 0.5, fs);
        // For a loop the first pass only brings the filters into the state they would have on a
        // repeat; power is collected in the second.
        for (int pass = 0; pass < (looping ? 2 : 1); ++pass) {
            for (size_t i = 0; i < frames; ++i) {
                double y = highpass.Process(shelf.Process(audio.samples[i * ch + c]));
                if (pass == (looping ? 1 : 0)) power[i] += y * y;
            }
        }
    }
    const size_t block = static_cast<size_t>(0.1 * fs);
    // Neighbouring blocks overlap by three quarters, so a short loud moment is caught whole or
    // nearly so wherever it falls.
    const size_t hop = block / 4;
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + power[i];
    auto sum = [&](size_t from, size_t to) {  // [from, to), wrapping for loops
        if (to <= frames) return prefix[to] - prefix[from];
        return prefix[frames] - prefix[from] + prefix[std::min(to - frames, frames)];
    };
    std::vector<double> blocks;
    if (frames <= block) {
        // Divides by the full block length, as if the clip were padded with silence. A 50 ms sound
        // thus reads 3 dB lower than the same sound held for 100 ms.
        blocks.push_back(prefix[frames] / block);
    } else {
        // Blocks of a loop may start at any hop and wrap round the end; otherwise the last one
        // must fit inside the clip.
        size_t last = looping ? frames : frames - block + 1;
        for (size_t start = 0; start < last; start += hop) blocks.push_back(sum(start, start + block) / block);
    }
    auto gatedMean = [&](double threshold) {
        double total = 0;
        size_t n = 0;
        for (double b : blocks) {
            if (b > threshold) total += b, ++n;
        }
        return n ? total / n : 0.0;
    };
    // The gates are relative to the loudest block, so the measure scales exactly with the gain.
    double loudest = *std::max_element(blocks.begin(), blocks.end());
    // Two stages: blocks 70 dB below the loudest are dropped first, then those 10 dB below the
    // mean of the rest. Pauses between sounds therefore do not pull the reading down.
    double absolute = gatedMean(loudest * std::pow(10.0, -70.0 / 10.0));
    if (loudest <= 0 || absolute <= 0) return -std::numeric_limits<double>::infinity();
    double relative = gatedMean(absolute * std::pow(10.0, -10.0 / 10.0));
    return 10.0 * std::log10(relative);
}

// `stats` may be null. Throws RecipeError if the mix is silent or holds a value that is not
// finite.
Audio Render(const Recipe& r, RenderStats* stats) {
    const double fs = r.sampleRate;
    const bool music = r.type == ClipType::Music;
    const double tail = BusTailSeconds(r);
    size_t frames;
    if (music) {
        frames = static_cast<size_t>(std::llround(r.LoopSeconds() * fs));
    } else if (r.length) {
        frames = static_cast<size_t>(std::llround(*r.length * fs));
    } else {
        // Automatic length: the last voice, the effect tail and a little margin, up to 30 s.
        frames = static_cast<size_t>(std::ceil(std::min(VoicesEndSeconds(r) + tail + 0.02, 30.0) * fs));
    }
    // Keeps at least one frame, so the modulo and the buffers below have something to work on.
    frames = std::max<size_t>(frames, 1);

    // Voices ring on past the loop; for music that overhang is folded back onto the start.
    size_t renderFrames = frames;
    if (music)
        renderFrames = frames + static_cast<size_t>(std::ceil((VoicesEndSeconds(r) - r.LoopSeconds() + 0.01) * fs));
    renderFrames = std::max(renderFrames, frames);
    Bus bus(r.channels, renderFrames);
    for (const Voice& v : r.voices) {
        for (const Event& e : v.events) EventRenderer(r, v, e).Into(bus);
    }
    int passes = 1;
    if (music) {
        Bus loop(r.channels, frames);
        for (size_t i = 0; i < renderFrames; ++i) {
            size_t j = i % frames;
            // A note that rings 1 s past an 8 s loop is added to the loop's first second, where a
            // listener would hear it on the repeat. Dry and send signals are folded alike.
            for (int c = 0; c < r.channels; ++c) loop.dry[j * r.channels + c] += bus.dry[i * r.channels + c];
            loop.echo[j] += bus.echo[i];
            loop.reverb[j] += bus.reverb[i];
        }
        bus = std::move(loop);
        // Enough repeats for the effect tail to build up before the pass that is kept. A loop of 8
        // s with a tail of 2.2 s takes 3 passes; without a tail it still takes 2, which lets the
        // DC filter settle.
        passes = 2 + static_cast<int>(std::ceil(tail / r.LoopSeconds()));
    }
    std::vector<double> mix = MixDown(r, bus, passes);
    // Checked before any level is measured, because std::max passes over NaN and the peak would
    // look normal.
    for (double s : mix) {
        if (!std::isfinite(s))
            throw RecipeError("", "the render produced invalid samples (check filter and gain settings)");
    }

    if (!music) {
        // A length set in the recipe is kept exactly, and a loop must stay a whole number of bars,
        // so neither is trimmed.
        if (!r.length) TrimTail(mix, r.channels, fs);
        FadeEnd(mix, r.channels, fs);
    }

    Normalization n = Normalize(r, mix, music);
    Audio out = ToAudio(r, mix);
    // Measured on the finished float samples, so the figures describe what the caller receives.
    if (stats) {
        stats->peakDb = MeasurePeakDb(out);
        stats->loudnessDb = MeasureLoudnessDb(out, music);
        stats->gainDb = n.gainDb;
        stats->limitDb = n.limitDb;
        stats->peakLimited = n.peakLimited;
    }
    return out;
}

}  // namespace synth
