// Fuzzes the HTTP client's response reader with header lines and body chunks as a transport
// hands them over: the body kept never passes the limit, a refused response keeps nothing, and a
// body that fits is kept byte for byte.
//
// Input: one byte choosing the limit (0..255 x 64 bytes), then header lines up to an empty line,
// then body chunks, each one length byte followed by that many bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/HttpResponseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::size_t limit = std::size_t(data[0]) * 64;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::HttpResponseReader reader(limit);
    bool ok = true;
    while (!rest.empty()) {
        auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
        rest.remove_prefix(line.size());
        if (line == "\n" || line == "\r\n") break;
        ok = reader.OnHeaderLine(line) && ok;
    }
    std::string sent;
    while (!rest.empty()) {
        std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(rest[0]), rest.size() - 1);
        std::string_view chunk = rest.substr(1, n);
        rest.remove_prefix(1 + n);
        sent += chunk;
        ok = reader.OnBody(chunk.data(), chunk.size()) && ok;
    }
    const auto& body = reader.body();
    if (body.size() > limit) std::abort();
    if (reader.refused() != !ok) std::abort();
    if (reader.refused() && !body.empty()) std::abort();
    if (!reader.refused() && std::string(body.begin(), body.end()) != sent) std::abort();
    if (reader.status() != 0 && (reader.status() < 100 || reader.status() > 999)) std::abort();
    return 0;
}
