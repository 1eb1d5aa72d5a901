#pragma once
// WAV files made in memory for audio clips: 16-bit PCM with samples from a function, or silence.
#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// A 16-bit WAV of FRAMES frames whose sample of channel C in frame K is SAMPLE(K, C).
inline std::vector<unsigned char> PcmWav(int rate, int channels, int frames,
                                         const std::function<int(int, int)>& sample) {
    const std::uint32_t data = std::uint32_t(frames) * 2u * std::uint32_t(channels);
    std::vector<unsigned char> b;
    b.reserve(44 + data);
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back((v >> (8 * i)) & 0xff);
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(std::uint32_t(channels), 2);
    put(std::uint32_t(rate), 4);
    put(std::uint32_t(rate * 2 * channels), 4);
    put(std::uint32_t(2 * channels), 2);
    put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(data, 4);
    for (int k = 0; k < frames; ++k)
        for (int c = 0; c < channels; ++c) put(std::uint32_t(std::uint16_t(std::int16_t(sample(k, c)))), 2);
    return b;
}

inline std::vector<unsigned char> SilentWav(int rate, int channels, float seconds) {
    return PcmWav(rate, channels, int(seconds * float(rate)), [](int, int) { return 0; });
}

}  // namespace testsupport
