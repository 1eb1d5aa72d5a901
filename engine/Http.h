#pragma once
// HTTP GET with time-outs, a body limit and completions on the main thread.
//
//   HttpRequest request{url};
//   request.connectTimeout = 2; request.timeout = 2; request.maxBodyBytes = 64 * 1024;
//   Http::Get(request, this, [](const HttpResponse& r) { if (r.IsSuccess()) ... });
//
// A transfer runs without blocking the frame: the client advances every transfer in the Messages
// phase of each frame and runs the callbacks of the finished ones there, in the order they
// finished. A request made with an owner is cancelled without a callback once the owner is
// destroyed. Nothing is cached: every request goes to the server.
//
// The transport is a backend behind HttpBackend (libcurl on the desktop; a browser's fetch can sit
// under the same interface). A build without one answers every request with an error.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

enum class HttpOutcome {
    Finished,            // the server answered; see status
    Error,               // the transfer failed (refused, reset, body over the limit, bad address...)
    Aborted,             // Http::Abort ended it
    ConnectionTimedOut,  // no connection within connectTimeout
    ProcessingTimedOut,  // connected, but the whole exchange took longer than timeout
};
const char* ToString(HttpOutcome outcome);

struct HttpRequest {
    std::string url;
    double connectTimeout = 10;  // seconds to establish the connection
    double timeout = 10;         // seconds for the whole exchange, body included
    std::size_t maxBodyBytes = 1024 * 1024;  // a longer body ends the transfer with an error
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Error;
    int status = 0;  // the final HTTP status when Finished
    std::vector<std::uint8_t> body;
    std::string error;        // what went wrong, for every outcome but Finished
    std::string contentType;  // the Content-Type header, when there was one

    bool IsSuccess() const { return outcome == HttpOutcome::Finished && status >= 200 && status < 300; }
    std::string text() const { return std::string(body.begin(), body.end()); }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// The transport under the client. Called on the main thread only.
class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    virtual const char* Name() const = 0;
    // Starts REQUEST under ID; its response comes back from Poll.
    virtual void Start(int id, const HttpRequest& request) = 0;
    // Forgets ID's transfer; Poll never reports it.
    virtual void Cancel(int id) = 0;
    // Advances every transfer without blocking and appends the finished ones to DONE.
    virtual void Poll(std::vector<std::pair<int, HttpResponse>>& done) = 0;
};

class Http {
public:
    // Starts a GET. OWNER (may be null) ties the request to an object: once it is destroyed the
    // transfer is cancelled and CALLBACK never runs. Returns an id for Abort.
    static int Get(const HttpRequest& request, Object* owner, HttpCallback callback);
    // Ends the transfer ID; its callback runs in the next Messages phase with Aborted.
    static void Abort(int id);
    // Transfers started and not yet reported.
    static std::size_t PendingCount();

    // Engine side: advances the transfers and runs the callbacks of the finished ones (the
    // Messages phase); cancels everything without callbacks (Engine::Reset).
    static void Poll();
    static void CancelAll();
    // Replaces the transport (null: the build's default). Pending transfers are cancelled.
    static void SetBackend(std::unique_ptr<HttpBackend> backend);
    static const char* BackendName();

    // The default transport of this build is made by the factory a backend registers at start-up;
    // without one, requests fail with an error.
    using BackendFactory = std::unique_ptr<HttpBackend> (*)();
    static bool RegisterDefaultBackend(BackendFactory factory);
};

}  // namespace engine
