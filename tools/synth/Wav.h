#pragma once
// 16-bit PCM WAV encoding and decoding, and all-or-nothing file writing.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/synth/Render.h"

namespace synth {

class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A canonical 44-byte header followed by the samples, rounded to 16 bits with triangular dither
// drawn from `ditherSeed` (so the bytes depend only on the audio and the seed).
std::vector<uint8_t> EncodeWav(const Audio& audio, uint64_t ditherSeed);

// Reads a 16-bit PCM WAV (any chunk order, unknown chunks skipped). Throws WavError.
Audio DecodeWav(const std::vector<uint8_t>& bytes);

// Writes `bytes` to a temporary file beside `path` and renames it into place, creating missing
// folders first. On any failure nothing is left at `path` that was not there before, and the
// temporary file is removed. Throws WavError.
void WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace synth
