#pragma once
// Collects one HTTP response as a transport hands it over: header lines (status lines included,
// one per call, with or without their line end) and body chunks of any size. It keeps the body
// within a limit, refusing a response as soon as its declared length or the bytes received pass
// it, so a huge or endless body is never held in memory. Transport-free, so any backend can use it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HttpResponseReader {
public:
    explicit HttpResponseReader(std::size_t maxBodyBytes) : maxBody_(maxBodyBytes) {}

    // One header line. A status line ("HTTP/1.1 301 Moved") starts a new response (after a
    // redirect or a 100 Continue): the headers and the body read so far are dropped. False when
    // the response must be refused (its Content-Length passes the limit, or its headers are too
    // long); error() then says why.
    bool OnHeaderLine(std::string_view line);
    // Body bytes. False (nothing more is kept) once the body passes the limit.
    bool OnBody(const char* data, std::size_t size);

    int status() const { return status_; }  // 0 until a status line was read
    const std::string& contentType() const { return contentType_; }
    long long contentLength() const { return contentLength_; }  // -1 when not declared
    const std::vector<std::uint8_t>& body() const { return body_; }
    std::vector<std::uint8_t> TakeBody() { return std::move(body_); }
    const std::string& error() const { return error_; }
    bool refused() const { return !error_.empty(); }

    // The largest header block kept for one response.
    static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

private:
    bool Refuse(std::string why);

    std::size_t maxBody_;
    std::size_t headerBytes_ = 0;
    int status_ = 0;
    long long contentLength_ = -1;
    std::string contentType_;
    std::vector<std::uint8_t> body_;
    std::string error_;
};

}  // namespace engine
