#pragma once
// A fast decoder for the PNG files the game ships: 8-bit RGB or RGBA, not interlaced, no
// transparency chunk. The compressed stream is inflated in one call (libdeflate, several times
// faster than a streaming inflater) and the rows are unfiltered in place. Anything else is left to
// the general decoder.
#include <cstddef>
#include <cstdint>

namespace engine::png {

// Decodes DATA (SIZE bytes), a WIDTH x HEIGHT picture, into RGBA (WIDTH * HEIGHT * 4 bytes).
// False when the file is of another kind or damaged; RGBA is then unspecified and the caller
// decodes it the general way.
bool DecodeRgba(const std::uint8_t* data, std::size_t size, int width, int height, std::uint8_t* rgba);

}  // namespace engine::png
