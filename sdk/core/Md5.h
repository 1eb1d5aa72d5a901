#pragma once
// The MD5 digest of a byte string (RFC 1321), for the SDK's hashed identifiers.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace com::vettle::larkspurs {

std::array<std::uint8_t, 16> Md5(std::string_view data);
// The digest as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view data);

}  // namespace com::vettle::larkspurs
