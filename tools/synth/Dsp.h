#pragma once
// Small signal-processing blocks used by the renderer. All state is explicit and all randomness
// comes from seeded generators, so a render depends only on its recipe.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;

// splitmix64: tiny, fast and fully defined, so noise is identical on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform();  // [0, 1)
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Bipolar() { return Uniform(-1.0, 1.0); }

private:
    uint64_t state_;
};

uint64_t MixSeed(uint64_t a, uint64_t b);

double DbToGain(double db);
double GainToDb(double gain);  // -inf for 0

// Band-limited step correction for saw, square and pulse waves (polynomial BLEP).
double PolyBlep(double phase, double dt);

enum class BiquadType { Lowpass, Highpass, Bandpass, HighShelf };

// Biquad in transposed direct form II with the usual audio-cookbook coefficient designs.
class Biquad {
public:
    void Set(BiquadType type, double freq, double q, double sampleRate, double gainDb = 0);
    double Process(double x);
    void Reset() { z1_ = z2_ = 0; }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// One-pole low-pass; the high-pass form is the input minus the low-pass.
class OnePole {
public:
    void SetCutoff(double freq, double sampleRate);
    double Lowpass(double x) { return y_ += a_ * (x - y_); }
    double Highpass(double x) { return x - Lowpass(x); }
    void Reset() { y_ = 0; }

private:
    double a_ = 1, y_ = 0;
};

// Delay line with fractional-free integer taps.
class DelayLine {
public:
    explicit DelayLine(size_t length = 1) : buf_(length ? length : 1) {}
    double Read() const { return buf_[pos_]; }
    void Write(double x) {
        buf_[pos_] = x;
        if (++pos_ == buf_.size()) pos_ = 0;
    }

private:
    std::vector<double> buf_;
    size_t pos_ = 0;
};

// Parallel damped combs into series all-passes. Stereo output uses slightly different comb
// lengths per side, which decorrelates the two channels.
class Reverb {
public:
    Reverb(double sampleRate, double decaySeconds, double damp, double size, double predelaySeconds);
    void Process(double in, double& outL, double& outR);

private:
    struct Comb {
        DelayLine line;
        double feedback = 0;
        double store = 0;
    };
    struct Allpass {
        DelayLine line;
    };
    double damp_;
    DelayLine predelay_;
    std::vector<Comb> combsL_, combsR_;
    std::vector<Allpass> allpassL_, allpassR_;
};

// Feedback echo with a damping low-pass in the loop; ping-pong alternates the repeats between
// the two sides.
class Echo {
public:
    Echo(double sampleRate, double delaySeconds, double feedback, double damp, bool pingPong);
    void Process(double in, double& outL, double& outR);

private:
    DelayLine left_, right_;
    double feedback_;
    bool pingPong_;
    OnePole dampL_, dampR_;
};

}  // namespace synth
