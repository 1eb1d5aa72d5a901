#pragma once
// SHA-256 of a byte string (FIPS 180-4), for identifiers derived from local material. Not for
// secrets that need a constant-time implementation.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

std::array<std::uint8_t, 32> Sha256(std::string_view bytes);

}  // namespace engine
