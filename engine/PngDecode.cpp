/*
 * Turns an 8-bit RGB or RGBA PNG into a tightly packed RGBA buffer, and returns false for what it
 * does not handle. DecodeRgba walks the chunks, checks the header against the caller's size, joins
 * the compressed data and inflates it in one call. Rows then goes from top to bottom, since each
 * row's filter may refer to the finished row above it, and writes the pixels out. Without
 * libdeflate, a stub that returns false takes its place.
 */
#include "engine/PngDecode.h"

#if __has_include(<libdeflate.h>)
#include <libdeflate.h>
#define NR_HAVE_LIBDEFLATE 1
#endif

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine::png {
#if NR_HAVE_LIBDEFLATE
namespace {

// PNG integers are big-endian. The bytes are widened before the shift, so a top byte of 0x80 or
// more does not reach the sign bit of an int.
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One decompressor per thread, made on first use and freed when the thread ends, because a
// libdeflate decompressor must not be used by two threads at once. Null when the allocation
// failed, which DecodeRgba checks.
libdeflate_decompressor* Decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, FreeDecompressor> d(libdeflate_alloc_decompressor());
    return d.get();
}

// Picks whichever of left, above and upper left is nearest to a + b - c; ties go to a, then b.
// With a=10, b=20, c=15 the distances are 5, 5 and 0, so the result is 15.
int Paeth(int a, int b, int c) {
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes one row's filter in place; PREV is the row above, already unfiltered (zeros for the first).
template <int Bpp>
bool Unfilter(int filter, std::uint8_t* row, const std::uint8_t* prev, std::size_t n) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = Bpp; i < n; ++i) row[i] = std::uint8_t(row[i] + row[i - Bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) row[i] = std::uint8_t(row[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < Bpp; ++i) row[i] = std::uint8_t(row[i] + (prev[i] >> 1));
            // The sum is made in int, so it keeps its ninth bit: 200 and 100 average to 150.
            for (std::size_t i = Bpp; i < n; ++i) row[i] = std::uint8_t(row[i] + ((row[i - Bpp] + prev[i]) >> 1));
            return true;
        case 4:
            // The first pixel has no left neighbours; with those as zero, the Paeth predictor is
            // always the byte above.
            for (std::size_t i = 0; i < Bpp; ++i) row[i] = std::uint8_t(row[i] + prev[i]);
            for (std::size_t i = Bpp; i < n; ++i) row[i] = std::uint8_t(row[i] + Paeth(row[i - Bpp], prev[i], prev[i - Bpp]));
            return true;
        default:
            return false;
    }
}

template <int Bpp>
bool Rows(std::uint8_t* raw, int width, int height, std::uint8_t* rgba) {
    const std::size_t n = std::size_t(width) * Bpp;
    std::vector<std::uint8_t> zeros(n, 0);
    const std::uint8_t* prev = zeros.data();
    for (int y = 0; y < height; ++y) {
        // Each line is one filter byte followed by n pixel bytes, hence the stride of n + 1.
        std::uint8_t* line = raw + std::size_t(y) * (n + 1);
        std::uint8_t* row = line + 1;
        if (!Unfilter<Bpp>(line[0], row, prev, n)) return false;
        std::uint8_t* out = rgba + std::size_t(y) * std::size_t(width) * 4;
        if constexpr (Bpp == 4) {
            std::memcpy(out, row, n);
        } else {
            for (int x = 0; x < width; ++x, out += 4) {
                out[0] = row[3 * x];
                out[1] = row[3 * x + 1];
                out[2] = row[3 * x + 2];
                out[3] = 255;
            }
        }
        // Unfiltering was done in place, so this row now holds the final bytes the next one needs.
        prev = row;
    }
    return true;
}

}  // namespace

bool DecodeRgba(const std::uint8_t* data, std::size_t size, int width, int height, std::uint8_t* rgba) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the signature plus a whole IHDR chunk (4 length, 4 type, 13 body, 4 CRC).
    if (size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0 || width <= 0 || height <= 0) return false;
    std::size_t at = 8;
    int bpp = 0;
    std::vector<std::uint8_t> compressed;
    bool header = false, end = false;
    while (!end) {
        if (size - at < 12) return false;
        const std::uint32_t length = Be32(data + at);
        const std::uint8_t* type = data + at + 4;
        const std::uint8_t* body = data + at + 8;
        // Compared by subtraction, which cannot wrap after the check for 12 bytes above; it also
        // keeps the read position from passing the end.
        if (length > size - at - 12) return false;
        if (!header) {
            // IHDR first: 8-bit RGB (2) or RGBA (6), standard compression and filters, not interlaced.
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
            if (Be32(body) != std::uint32_t(width) || Be32(body + 4) != std::uint32_t(height)) return false;
            if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return false;
            bpp = body[9] == 6 ? 4 : 3;
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The IDAT chunks together form one zlib stream, so they are joined before inflating.
            compressed.insert(compressed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            end = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "CgBI", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0) {
            return false;  // transparency by colour, or a variant only the general decoder knows
        }
        at += 12 + length;
    }
    // A 2 x 2 RGB picture needs (2 * 3 + 1) * 2 = 14 bytes; a stream that inflates to any other
    // length is refused below.
    const std::size_t rawSize = (std::size_t(width) * std::size_t(bpp) + 1) * std::size_t(height);
    std::vector<std::uint8_t> raw(rawSize);
    libdeflate_decompressor* d = Decompressor();
    std::size_t got = 0;
    if (!d || libdeflate_zlib_decompress(d, compressed.data(), compressed.size(), raw.data(), raw.size(), &got) !=
                  LIBDEFLATE_SUCCESS ||
        got != rawSize)
        return false;
    // Choosing the pixel size here makes it a compile-time constant in the row loops. An unknown
    // filter byte can still make this false after some rows were written.
    return bpp == 4 ? Rows<4>(raw.data(), width, height, rgba) : Rows<3>(raw.data(), width, height, rgba);
}

#else
// A build without libdeflate (the browser's) decodes every picture the general way.
bool DecodeRgba(const std::uint8_t*, std::size_t, int, int, std::uint8_t*) {
    return false;
}
#endif

}  // namespace engine::png
