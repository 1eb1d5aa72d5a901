/*
 * Converts audio to and from little-endian 16-bit PCM bytes in memory, and separately puts
 * finished bytes on disk. Encoding appends header and samples to one growing vector, while
 * decoding walks the chunks by offset and returns at the first data chunk. The byte helpers do no
 * bounds checks, so callers must check sizes before reading. Failures these functions detect
 * themselves are thrown as WavError.
 */
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "tools/synth/Dsp.h"

namespace synth {

namespace {

// Low byte first, so 0x1234 is stored as 34 12; bits above the low 16 are dropped.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters, so the tag must have at least that many.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

uint32_t Get16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return Get16(b, at) | (Get16(b, at + 2) << 16);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Audio& audio, uint64_t ditherSeed) {
    if (audio.channels < 1 || audio.channels > 2 || audio.sampleRate <= 0) throw WavError("unsupported audio layout");
    const uint64_t dataBytes = static_cast<uint64_t>(audio.samples.size()) * 2;
    // The RIFF size field is 32 bits and also counts the 36 header bytes that follow it, so the
    // samples must leave room for those.
    if (dataBytes > 0xFFFFFFFFull - 36) throw WavError("audio too long for a WAV file");
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    Put32(b, static_cast<uint32_t>(36 + dataBytes));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<uint32_t>(audio.channels));
    Put32(b, static_cast<uint32_t>(audio.sampleRate));
    Put32(b, static_cast<uint32_t>(audio.sampleRate * audio.channels * 2));
    Put16(b, static_cast<uint32_t>(audio.channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(dataBytes));
    Rng dither(ditherSeed);
    for (float s : audio.samples) {
        double v = static_cast<double>(s) * 32767.0 + (dither.Uniform() - dither.Uniform());
        // Clamping after the dither keeps a full-scale sample from wrapping to the opposite sign;
        // -32768 is never written.
        long q = std::lround(std::clamp(v, -32767.0, 32767.0));
        Put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
    }
    return b;
}

Audio DecodeWav(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        throw WavError("not a RIFF/WAVE file");
    }
    Audio a;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = Get32(b, at + 4);
        size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap, as
        // adding a huge size to an offset might.
        if (size > b.size() - body) throw WavError("chunk runs past the end of the file");
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            if (size < 16) throw WavError("format chunk too short");
            if (Get16(b, body) != 1) throw WavError("not PCM");
            a.channels = static_cast<int>(Get16(b, body + 2));
            a.sampleRate = static_cast<int>(Get32(b, body + 4));
            if (Get16(b, body + 14) != 16) throw WavError("not 16-bit");
            if (a.channels < 1) throw WavError("no channels");
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (!haveFormat) throw WavError("data before format");
            // A trailing odd byte is ignored: size 5 gives 2 samples.
            size_t n = size / 2;
            a.samples.resize(n);
            for (size_t i = 0; i < n; ++i) {
                // The int16_t cast restores the sign: 0xFFFF becomes -1, and 0x8000 becomes
                // exactly -1.0.
                a.samples[i] = static_cast<float>(static_cast<int16_t>(Get16(b, body + 2 * i)) / 32768.0);
            }
            return a;
        }
        // Chunks are padded to even length, and the pad byte is not counted in size: a 5-byte body
        // at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    throw WavError("no data chunk");
}

void WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) throw WavError("cannot create folder " + path.parent_path().string() + ": " + ec.message());
    }
    // Staying in the target's folder lets the rename replace the file without copying across
    // volumes.
    fs::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw WavError("cannot write " + temp.string());
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered data, so a late write error shows up in the check below, before
        // the rename.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            throw WavError("cannot write " + temp.string());
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        // A separate code keeps the rename's error intact for the message.
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw WavError("cannot move " + temp.string() + " to " + path.string() + ": " + ec.message());
    }
}

}  // namespace synth
