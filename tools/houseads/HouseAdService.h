#pragma once
// A local stand-in for the publisher's house-ad service, on 127.0.0.1 only: it answers
// "/ads/?p=...&b=...&f=json[&v=2]&c=..." with the list in FOLDER/ads.json (every "{base}" in it
// replaced by the service's own address) and "/images/NAME" with FOLDER/images/NAME. Modes make
// it misbehave the ways a real service or network can, for tests and for play.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace houseads {

enum class Mode {
    Normal,        // the list and the images as they are
    Html,          // the list request gets an HTML page
    TrailingJunk,  // the list followed by ";\r\n, ;;\n"
    EmptyList,     // {"Items": [], "cfg_show_rate": "0"}
    Status,        // the list request gets `status` with a small JSON body
    SlowBody,      // headers at once, then the list one byte a second (a slow-loris server)
    Oversized,     // a list declared and sent as 100 MB
    Endless,       // a chunked list that never ends
    BrokenImages,  // the list as it is; every image is a few bytes of junk
};
std::optional<Mode> ParseMode(const std::string& name);
const char* ModeNames();  // for usage lines

struct Options {
    std::string folder;  // holds ads.json and images/
    int port = 0;        // 0: any free port
    Mode mode = Mode::Normal;
    int status = 500;  // for Mode::Status
    // Accepts no connection at all: connections to the port are left waiting for the whole
    // handshake, as with an unreachable server.
    bool slowConnect = false;
};

class HouseAdService {
public:
    explicit HouseAdService(Options options);
    ~HouseAdService();
    HouseAdService(const HouseAdService&) = delete;
    HouseAdService& operator=(const HouseAdService&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own. False (with ERROR) when it cannot bind.
    bool Start(std::string& error);
    void Stop();

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void SetMode(Mode mode, int status = 500);
    // Requests served so far, as "PATH?QUERY".
    std::vector<std::string> Requests() const;
    std::size_t RequestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace houseads
