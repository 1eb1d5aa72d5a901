#pragma once
// The CRC-32 of zlib and ZIP (reflected polynomial 0xEDB88320, initial value and final XOR
// 0xFFFFFFFF), given as the same 32 bits read as a signed integer.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

namespace com::vettle::larkspurs {

class CRC32 {
public:
    static std::int32_t GetCrc32(std::span<const std::uint8_t> data);
    static std::int32_t GetCrc32(std::string_view data);

    // Reads INPUT to its end in blocks of 8192 bytes, copying them to OUTPUT (may be null), and
    // returns the CRC of everything read.
    std::int32_t GetCrc32AndCopy(std::istream& input, std::ostream* output);
    // Adds COUNT bytes of BLOCK from OFFSET on.
    void SlurpBlock(const std::uint8_t* block, std::size_t offset, std::size_t count);
    std::int32_t Crc32Result() const;
    std::int64_t TotalBytesRead() const { return totalBytesRead_; }

    static constexpr std::size_t kBufferSize = 8192;

private:
    std::uint32_t crc_ = 0;
    std::int64_t totalBytesRead_ = 0;
};

// Passes reads and writes through to a stream and keeps the CRC-32 of the bytes that pass.
// Reads stop after LENGTH bytes when a length is given.
class CrcCalculatorStream {
public:
    static constexpr std::int64_t kUnlimited = -1;
    explicit CrcCalculatorStream(std::iostream& stream, std::int64_t length = kUnlimited);

    // Reads up to COUNT bytes into BUFFER; returns how many were read (0 at the end).
    std::size_t Read(std::uint8_t* buffer, std::size_t count);
    void Write(const std::uint8_t* buffer, std::size_t count);
    std::int32_t Crc() const { return crc_.Crc32Result(); }
    std::int64_t TotalBytesSlurped() const { return crc_.TotalBytesRead(); }

private:
    std::iostream& stream_;
    std::int64_t lengthLimit_;
    CRC32 crc_;
};

}  // namespace com::vettle::larkspurs
