/*
 * Writes a 44-byte RIFF header, low byte first, and follows it with zeroed 16-bit PCM samples.
 */
#pragma once
// A WAV file of silence, for audio clips made in memory.
#include <cstdint>
#include <vector>

namespace testsupport {

inline std::vector<unsigned char> SilentWav(int rate, int channels, float seconds) {
    // Whole frames times 2 bytes times channels. A partial frame is dropped first: 0.5 s at 22050
    // Hz mono gives 11025 frames, so 22050 bytes.
    std::uint32_t data = std::uint32_t(seconds * float(rate)) * 2u * std::uint32_t(channels);
    std::vector<unsigned char> b;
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
    b.resize(b.size() + data, 0);
    return b;
}

}  // namespace testsupport
