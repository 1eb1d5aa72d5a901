/*
 * Takes in an HTTP response piece by piece, header lines first and then body chunks, and holds it
 * to size limits. Both entry points return false once the response is refused, so the caller can
 * stop the transfer. The first refusal's reason is kept and the body is thrown away.
 */
#include "engine/HttpResponseReader.h"

#include <cctype>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "HTTP/1.1 200 OK", "HTTP/2 404": the three-digit code, or 0 when LINE is no status line.
int StatusOf(std::string_view line) {
    if (line.size() < 5 || line.substr(0, 5) != "HTTP/") return 0;
    auto space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    // In "HTTP/1.1 200 OK" the space is at 8, the code at 9 to 11, and position 12 must be a
    // separator or the end, so "2000" is no status.
    std::string_view code = line.substr(space + 1, 3);
    if (code.size() != 3) return 0;
    int value = 0;
    for (char c : code) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    if (line.size() > space + 4 && line[space + 4] != ' ' && line[space + 4] != '\r' && line[space + 4] != '\n') return 0;
    return value >= 100 ? value : 0;
}

// A decimal length without sign (kHuge when it does not fit), or -1 when the text is not one.
constexpr long long kHuge = 1LL << 62;
long long LengthOf(std::string_view text) {
    if (text.empty()) return -1;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        // Tested before multiplying, so the value cannot overflow; once at kHuge it stays there,
        // as long as digits follow.
        value = value > kHuge / 10 ? kHuge : value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

bool HttpResponseReader::Refuse(std::string why) {
    // Keeps the first reason; later ones would only hide the cause.
    if (error_.empty()) error_ = std::move(why);
    body_.clear();
    body_.shrink_to_fit();
    return false;
}

bool HttpResponseReader::OnHeaderLine(std::string_view line) {
    if (refused()) return false;
    // A status line starts a new response, as after a redirect or an interim 100, so what the
    // previous one left is dropped and the last response counts.
    if (int code = StatusOf(line)) {
        status_ = code;
        headerBytes_ = 0;
        contentLength_ = -1;
        contentType_.clear();
        body_.clear();
    }
    headerBytes_ += line.size();
    if (headerBytes_ > kMaxHeaderBytes) return Refuse("the response headers are longer than 64 KB");
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return true;
    std::string_view name = Trim(line.substr(0, colon));
    std::string_view value = Trim(line.substr(colon + 1));
    if (SameName(name, "Content-Length")) {
        contentLength_ = LengthOf(value);
        // A missing or malformed length is -1 and passes; OnBody then enforces the limit on the
        // bytes that arrive.
        if (contentLength_ > static_cast<long long>(maxBody_))
            return Refuse("the body is longer than " + std::to_string(maxBody_) + " bytes (Content-Length " +
                          std::string(value.substr(0, 32)) + ")");
    } else if (SameName(name, "Content-Type")) {
        contentType_ = std::string(value.substr(0, 256));
    }
    return true;
}

bool HttpResponseReader::OnBody(const char* data, std::size_t size) {
    if (refused()) return false;
    // The body never exceeds maxBody_, so the subtraction cannot wrap, while adding the sizes
    // could. With a limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 refuses the
    // response.
    if (size > maxBody_ - body_.size())
        return Refuse("the body is longer than " + std::to_string(maxBody_) + " bytes");
    body_.insert(body_.end(), reinterpret_cast<const std::uint8_t*>(data),
                 reinterpret_cast<const std::uint8_t*>(data) + size);
    return true;
}

}  // namespace engine
