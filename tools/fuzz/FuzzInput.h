#pragma once
// Reading a fuzzer's input script: its lines, and a line's tab-separated parts.
#include <cstddef>
#include <string_view>
#include <vector>

namespace fuzz {

// S cut at each SEP into at most MAX parts; the last part keeps the rest, separators and all.
inline std::vector<std::string_view> Split(std::string_view s, char sep, std::size_t max) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < max) {
        auto at = s.find(sep);
        if (at == std::string_view::npos) break;
        parts.push_back(s.substr(0, at));
        s.remove_prefix(at + 1);
    }
    parts.push_back(s);
    return parts;
}

}  // namespace fuzz
