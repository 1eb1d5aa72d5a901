/*
 * Implements the random numbers, level conversions, filters and delay effects a render is built
 * from, one sample per call. Filter coefficients are worked out when a filter is set and then
 * reused for each sample, while the delay effects size their lines once, in the constructor. The
 * reverb and echo return only the delayed signal, so the caller has to mix in the dry input. Their
 * lines and filters carry state between calls, so samples must be fed in time order.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace synth {

uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The largest
    // result is 1 - 2^-53, so 1.0 is never returned.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

uint64_t MixSeed(uint64_t a, uint64_t b) {
    // The two inputs are altered differently before they are combined, so their order matters:
    // callers must keep it fixed to get the same seed again.
    Rng r(a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull));
    return r.Next();
}

// Decibels of amplitude, not power: 20 dB is a factor of 10 and -6 dB about 0.5.
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

double GainToDb(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -std::numeric_limits<double>::infinity();
}

double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

void Biquad::Set(BiquadType type, double freq, double q, double sampleRate, double gainDb) {
    // The upper limit stays below half the sample rate, where sin(w) and so alpha would reach
    // zero; the floor on q keeps the division for alpha finite.
    freq = std::clamp(freq, 5.0, sampleRate * 0.45);
    q = std::max(q, 0.05);
    double w = 2.0 * kPi * freq / sampleRate;
    double cw = std::cos(w), sw = std::sin(w);
    double alpha = sw / (2.0 * q);
    double b0, b1, b2, a0, a1, a2;
    switch (type) {
        case BiquadType::Lowpass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case BiquadType::Highpass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case BiquadType::Bandpass:  // 0 dB at the centre
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case BiquadType::HighShelf:
        default: {
            // Dividing by 40 rather than 20 makes A the square root of the linear gain, since the
            // shelf's full boost is A squared. At 0 dB A is 1 and both halves of the filter match,
            // leaving the signal unchanged.
            double A = std::pow(10.0, gainDb / 40.0);
            double sq = 2.0 * std::sqrt(A) * alpha;
            b0 = A * ((A + 1) + (A - 1) * cw + sq);
            b1 = -2 * A * ((A - 1) + (A + 1) * cw);
            b2 = A * ((A + 1) + (A - 1) * cw - sq);
            a0 = (A + 1) - (A - 1) * cw + sq;
            a1 = 2 * ((A - 1) - (A + 1) * cw);
            a2 = (A + 1) - (A - 1) * cw - sq;
            break;
        }
    }
    // Dividing by a0 here spares Process a division per sample. z1_ and z2_ are left alone, so a
    // filter can be retuned while it runs without losing its memory.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

double Biquad::Process(double x) {
    double y = b0_ * x + z1_;
    // z1_ needs the old z2_, so these two updates can't be swapped.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

void OnePole::SetCutoff(double freq, double sampleRate) {
    freq = std::clamp(freq, 1.0, sampleRate * 0.49);
    a_ = 1.0 - std::exp(-2.0 * kPi * freq / sampleRate);
}

namespace {
// Comb and all-pass lengths in samples at 44.1 kHz, chosen mutually prime.
constexpr int kCombLengths[8] = {1307, 1361, 1427, 1493, 1559, 1613, 1693, 1753};
constexpr int kAllpassLengths[4] = {563, 439, 347, 227};
constexpr int kStereoSpread = 29;
constexpr double kAllpassGain = 0.5;

// Keeps a length's duration at other sample rates, with a floor of one sample: 1307 at 48 kHz and
// size 1 becomes 1423.
size_t Scaled(int samples44k, double sampleRate, double size) {
    return static_cast<size_t>(std::max(1.0, std::round(samples44k * size * sampleRate / 44100.0)));
}
}  // namespace

Reverb::Reverb(double sampleRate, double decaySeconds, double damp, double size, double predelaySeconds)
    : damp_(std::clamp(damp, 0.0, 0.95)),
      predelay_(static_cast<size_t>(std::max(1.0, std::round(predelaySeconds * sampleRate)))) {
    auto makeComb = [&](int len) {
        Comb c{DelayLine(Scaled(len, sampleRate, size))};
        // Uses the rounded length, so the feedback fits the real delay. For 1307 samples at 44.1
        // kHz and a 1 s decay it is about 0.81.
        double delay = Scaled(len, sampleRate, size) / sampleRate;
        // Each pass through the comb loses delay/decay of the 60 dB decay.
        c.feedback = std::pow(10.0, -3.0 * delay / std::max(decaySeconds, 0.05));
        return c;
    };
    for (int len : kCombLengths) {
        combsL_.push_back(makeComb(len));
        combsR_.push_back(makeComb(len + kStereoSpread));
    }
    for (int len : kAllpassLengths) {
        // The all-passes ignore the size setting; only the combs grow with it.
        allpassL_.push_back({DelayLine(Scaled(len, sampleRate, 1.0))});
        allpassR_.push_back({DelayLine(Scaled(len + kStereoSpread, sampleRate, 1.0))});
    }
}

void Reverb::Process(double in, double& outL, double& outR) {
    // Read comes before Write because both use the same cell: the oldest sample has to be taken
    // before it is overwritten.
    double x = predelay_.Read();
    predelay_.Write(in);
    auto side = [&](std::vector<Comb>& combs, std::vector<Allpass>& allpasses) {
        double sum = 0;
        for (auto& c : combs) {
            double y = c.line.Read();
            // A low-pass inside the loop, so high frequencies fade faster with each pass. The
            // comb's output y is taken before this damping.
            c.store = y * (1.0 - damp_) + c.store * damp_;
            c.line.Write(x + c.store * c.feedback);
            sum += y;
        }
        sum *= 1.0 / static_cast<double>(combs.size());
        for (auto& a : allpasses) {
            double delayed = a.line.Read();
            double v = sum + delayed * kAllpassGain;
            a.line.Write(v);
            sum = delayed - v * kAllpassGain;
        }
        return sum;
    };
    outL = side(combsL_, allpassL_);
    outR = side(combsR_, allpassR_);
}

Echo::Echo(double sampleRate, double delaySeconds, double feedback, double damp, bool pingPong)
    : left_(static_cast<size_t>(std::max(1.0, std::round(delaySeconds * sampleRate)))),
      right_(static_cast<size_t>(std::max(1.0, std::round(delaySeconds * sampleRate)))),
      feedback_(feedback),
      pingPong_(pingPong) {
    // damp 0 keeps the repeats bright, 1 makes them very dark.
    double cutoff = 16000.0 * std::pow(1.0 - std::clamp(damp, 0.0, 0.99), 2.0) + 300.0;
    // Damp 0.5 gives 16000 * 0.25 + 300 = 4300 Hz. SetCutoff lowers the value further where the
    // sample rate can't carry it.
    dampL_.SetCutoff(cutoff, sampleRate);
    dampR_.SetCutoff(cutoff, sampleRate);
}

void Echo::Process(double in, double& outL, double& outR) {
    // Both lines are read before either is written, as ping-pong feeds each from the other's
    // output.
    double l = left_.Read();
    double r = right_.Read();
    if (pingPong_) {
        // Input enters the left line; each repeat crosses to the other side.
        left_.Write(in + dampR_.Lowpass(r) * feedback_);
        right_.Write(dampL_.Lowpass(l) * feedback_);
    } else {
        left_.Write(in + dampL_.Lowpass(l) * feedback_);
        // Without ping-pong only the left line is fed, and both sides get its output.
        r = l;
    }
    outL = l;
    outR = r;
}

}  // namespace synth
