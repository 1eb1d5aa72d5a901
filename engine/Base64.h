#pragma once
// Standard Base64 (RFC 4648 alphabet, padded with "=").
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
// The bytes of TEXT; empty when it is not Base64. Blanks and line breaks are skipped.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace engine::base64
