/*
 * Serves an ad list and its images over HTTP on the loopback address, answering as the current
 * mode says. Start() binds the port, then either runs the HTTP server on a thread of its own or,
 * for slowConnect, leaves a bare listening socket with its queue filled. ServeList() and
 * ServeImage() record the request, then read the mode under the mutex that SetMode() and the
 * request getters also take. Stop() raises a flag that the long-running bodies poll, and must
 * raise it before it joins the thread.
 */
#include "tools/houseads/HouseAdService.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace houseads {
namespace {

constexpr std::size_t kOversizedBytes = 100u * 1024 * 1024;

struct ModeName {
    const char* name;
    Mode mode;
};
// ParseMode() matches these names exactly, case included. ModeNames() repeats them by hand, so a
// new mode has to be added in both places.
constexpr ModeName kModes[] = {
    {"normal", Mode::Normal},     {"html", Mode::Html},         {"junk", Mode::TrailingJunk},
    {"empty", Mode::EmptyList},   {"status", Mode::Status},     {"slow-body", Mode::SlowBody},
    {"oversized", Mode::Oversized}, {"endless", Mode::Endless}, {"broken-images", Mode::BrokenImages},
};

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string. Binary
// mode keeps image bytes as they are.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a TO that contains FROM is not replaced
    // again. FROM must not be empty: an empty string is found at every position and the loop would
    // not end.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// A plain file name: no folders, nothing hidden.
bool IsPlainName(const std::string& name) {
    // The leading-dot test turns away ".." and the loop turns away "/", so an accepted name is a
    // single path component.
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

std::string ContentTypeOf(const std::string& name) {
    // The last dot decides and case counts: "a.b.png" is image/png, while "a.PNG" falls through to
    // the general type.
    auto dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    return "application/octet-stream";
}

}  // namespace

std::optional<Mode> ParseMode(const std::string& name) {
    for (auto& m : kModes)
        if (name == m.name) return m.mode;
    return std::nullopt;
}

const char* ModeNames() { return "normal, html, junk, empty, status, slow-body, oversized, endless, broken-images"; }

struct HouseAdService::Impl {
    Options options;
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<bool> listenEnded{false};
    // Guards mode, status and requests, which the server's threads and the owner's thread both
    // use. The options are not changed once the constructor has filled them, so handlers read them
    // without it.
    mutable std::mutex mutex;
    Mode mode = Mode::Normal;
    int status = 500;
    std::vector<std::string> requests;
    int rawSocket = -1;  // slowConnect: a listening socket that never accepts
    int fillerSocket = -1;

    // Both values are taken under one lock, so a SetMode() in between cannot pair a new mode with
    // an old status.
    std::pair<Mode, int> CurrentMode() const {
        std::lock_guard lock(mutex);
        return {mode, status};
    }
    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        requests.push_back(req.target.empty() ? req.path : req.target);
    }
    // Sleeps up to SECONDS, waking early when the service stops. False when stopping.
    bool Nap(double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Sleeping in 20 ms steps bounds how long Stop() waits for a napping body.
        while (std::chrono::steady_clock::now() < until) {
            if (stopping) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return !stopping;
    }

    void ServeList(const httplib::Request& req, httplib::Response& res, const std::string& base) {
        Record(req);
        auto [m, code] = CurrentMode();
        // Read anew for each request, so an edited ads.json shows without a restart. A file that
        // cannot be opened becomes an empty list, not an error.
        auto list = ReadFile(options.folder + "/ads.json");
        std::string json = list ? ReplaceAll(*list, "{base}", base) : R"({"Items": [], "cfg_show_rate": "0"})";
        switch (m) {
            case Mode::Normal:
            case Mode::BrokenImages:
                res.set_content(json, "application/json");
                break;
            case Mode::Html:
                res.set_content("<!DOCTYPE html><html><head><title>Maintenance</title></head>"
                                "<body><p>The service is resting.</p></body></html>\n",
                                "text/html");
                break;
            case Mode::TrailingJunk:
                res.set_content(json + ";\r\n, ;;\n", "application/json");
                break;
            case Mode::EmptyList:
                res.set_content(R"({"Items": [], "Layout": "layout_normal", "cfg_show_rate": "0"})", "application/json");
                break;
            case Mode::Status:
                res.status = code;
                res.set_content(R"({"error": "unavailable"})", "application/json");
                break;
            case Mode::SlowBody: {
                // The provider runs after this handler has returned, so it shares ownership of the
                // text instead of referring to the local string.
                auto text = std::make_shared<std::string>(json);
                res.set_content_provider(text->size(), "application/json",
                                         [this, text](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             // One byte for each one-second nap: a list of 300
                                             // bytes takes about five minutes. Returning false
                                             // breaks off the response when the service stops.
                                             if (!Nap(1.0)) return false;
                                             return sink.write(text->data() + offset, 1);
                                         });
                break;
            }
            case Mode::Oversized:
                res.set_content_provider(kOversizedBytes, "application/json",
                                         [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                             if (stopping) return false;
                                             static const std::string block(64 * 1024, ' ');
                                             // LENGTH is what remains of the declared size, so the
                                             // last block is cut to fit: after the single "{" come
                                             // 1599 full blocks and one of 65535 bytes, 104857600
                                             // in all.
                                             std::size_t n = std::min(length, block.size());
                                             if (offset == 0) return sink.write("{", 1);
                                             return sink.write(block.data(), n);
                                         });
                break;
            case Mode::Endless:
                res.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
                    if (stopping) return false;
                    static const std::string block = "{" + std::string(64 * 1024 - 1, ' ');
                    // Only the first chunk carries the "{"; later ones skip it and send 65535
                    // spaces. The sink is never told that the body is done.
                    return offset == 0 ? sink.write(block.data(), block.size()) : sink.write(block.data() + 1, block.size() - 1);
                });
                break;
        }
    }

    void ServeImage(const httplib::Request& req, httplib::Response& res) {
        Record(req);
        std::string name = req.matches.size() > 1 ? std::string(req.matches[1]) : "";
        // Tested before the name is looked up, so even a name with no file behind it gets the junk
        // instead of a 404. The other modes leave images alone.
        if (CurrentMode().first == Mode::BrokenImages) {
            res.set_content("\x89PNG\r\n\x1a\n broken", "image/png");
            return;
        }
        auto bytes = IsPlainName(name) ? ReadFile(options.folder + "/images/" + name) : std::nullopt;
        if (!bytes) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(*bytes, ContentTypeOf(name));
    }
};

HouseAdService::HouseAdService(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    // Mode and status are copied out of the options because SetMode() changes them later.
    impl_->mode = impl_->options.mode;
    impl_->status = impl_->options.status;
}

HouseAdService::~HouseAdService() { Stop(); }

bool HouseAdService::Start(std::string& error) {
    auto& s = *impl_;
    if (s.options.slowConnect) {
        // A backlog of zero holds one finished handshake; the filler takes it, and every later
        // connection waits for an answer that never comes.
        s.rawSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(s.options.port));
        socklen_t len = sizeof addr;
        if (s.rawSocket < 0 || ::bind(s.rawSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(s.rawSocket, 0) != 0 || ::getsockname(s.rawSocket, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            error = "cannot listen on 127.0.0.1";
            return false;
        }
        // With port 0 the system chose the port, so it is read back from the bound socket for
        // port() and base().
        port_ = ntohs(addr.sin_port);
        s.fillerSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(s.fillerSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        return true;
    }
    // Each connection carries one request, so an idle client does not hold a server thread between
    // requests.
    s.server.set_keep_alive_max_count(1);
    s.server.set_read_timeout(5, 0);
    s.server.set_write_timeout(5, 0);
    s.server.Get("/ads/", [this](const httplib::Request& req, httplib::Response& res) {
        impl_->ServeList(req, res, base());
    });
    s.server.Get(R"(/images/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        impl_->ServeImage(req, res);
    });
    // Binding happens here, before the thread starts, so a failure can be returned to the caller
    // and port_ is set before any handler calls base().
    port_ = s.options.port > 0 ? (s.server.bind_to_port("127.0.0.1", s.options.port) ? s.options.port : -1)
                               : s.server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1" + (s.options.port > 0 ? ":" + std::to_string(s.options.port) : "");
        port_ = 0;
        return false;
    }
    // listen_after_bind() blocks while the server runs. The flag set after it lets the wait below
    // end even if listening fails at once.
    s.thread = std::thread([this] {
        impl_->server.listen_after_bind();
        impl_->listenEnded = true;
    });
    // Stop only works on a running server: wait until it runs.
    while (!s.server.is_running() && !s.listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (s.listenEnded) {
        s.thread.join();
        error = "cannot serve on 127.0.0.1:" + std::to_string(port_);
        return false;
    }
    return true;
}

void HouseAdService::Stop() {
    auto& s = *impl_;
    // Raised before the join, which waits for responses still being sent; without it an endless
    // body could hold the join for good.
    s.stopping = true;
    if (s.thread.joinable()) {
        s.server.stop();
        s.thread.join();
    }
    if (s.fillerSocket >= 0) ::close(s.fillerSocket);
    if (s.rawSocket >= 0) ::close(s.rawSocket);
    // With the sockets reset and the thread joined, a second call, such as the destructor's after
    // an explicit Stop(), does nothing more.
    s.fillerSocket = s.rawSocket = -1;
}

// Takes effect from the next request; a list already being sent keeps its mode. Leaving STATUS out
// sets it back to 500, even if the options gave 503.
void HouseAdService::SetMode(Mode mode, int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->mode = mode;
    impl_->status = status;
}

std::vector<std::string> HouseAdService::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::size_t HouseAdService::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

}  // namespace houseads
