/*
 * Computes CRC-32 checksums over memory and over streams. All paths end in Update: the static
 * GetCrc32 calls start it from zero, while SlurpBlock carries crc_ from block to block.
 * CrcCalculatorStream feeds its own CRC32 with the bytes it reads and writes.
 */
#include "sdk/core/CRC32.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>
#include <vector>

namespace com::vettle::larkspurs {
namespace {
// The bits stay the same: the text "123456789" has the CRC 0xCBF43926, returned as -873187034.
std::int32_t AsSigned(std::uint32_t crc) {
    return static_cast<std::int32_t>(crc);
}

// The reflected CRC-32 of ISO 3309 (polynomial 0xEDB88320), a byte at a time from a table.
constexpr std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // One step for each bit of the index, lowest first; entry 1 becomes 0x77073096.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}();

// The inversion at the end is undone by the one at the start of the next call, so blocks can be
// chained and an empty block changes nothing.
std::uint32_t Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}
}  // namespace

std::int32_t CRC32::GetCrc32(std::span<const std::uint8_t> data) {
    return AsSigned(Update(0, data.data(), data.size()));
}

std::int32_t CRC32::GetCrc32(std::string_view data) {
    return GetCrc32(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

// Continues from the bytes already added, as nothing is reset here.
std::int32_t CRC32::GetCrc32AndCopy(std::istream& input, std::ostream* output) {
    std::vector<char> buffer(kBufferSize);
    while (input) {
        input.read(buffer.data(), std::streamsize(buffer.size()));
        // A short last read ends the loop, but its bytes still count: 10000 bytes come as 8192 and
        // 1808.
        auto got = std::size_t(input.gcount());
        if (got == 0) break;
        SlurpBlock(reinterpret_cast<const std::uint8_t*>(buffer.data()), 0, got);
        if (output) output->write(buffer.data(), std::streamsize(got));
    }
    return Crc32Result();
}

void CRC32::SlurpBlock(const std::uint8_t* block, std::size_t offset, std::size_t count) {
    crc_ = Update(crc_, block + offset, count);
    totalBytesRead_ += std::int64_t(count);
}

std::int32_t CRC32::Crc32Result() const {
    return AsSigned(crc_);
}

CrcCalculatorStream::CrcCalculatorStream(std::iostream& stream, std::int64_t length)
    : stream_(stream), lengthLimit_(length) {}

std::size_t CrcCalculatorStream::Read(std::uint8_t* buffer, std::size_t count) {
    if (lengthLimit_ != kUnlimited) {
        // With a limit of 100 and 90 bytes passed, a request for 50 reads 10. Written bytes count
        // too.
        std::int64_t left = lengthLimit_ - crc_.TotalBytesRead();
        if (left <= 0) return 0;
        count = std::min<std::size_t>(count, std::size_t(left));
    }
    stream_.read(reinterpret_cast<char*>(buffer), std::streamsize(count));
    auto got = std::size_t(stream_.gcount());
    if (got > 0) crc_.SlurpBlock(buffer, 0, got);
    return got;
}

void CrcCalculatorStream::Write(const std::uint8_t* buffer, std::size_t count) {
    if (count > 0) crc_.SlurpBlock(buffer, 0, count);
    stream_.write(reinterpret_cast<const char*>(buffer), std::streamsize(count));
}

}  // namespace com::vettle::larkspurs
