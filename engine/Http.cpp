/*
 * Queues GET requests, hands them to a replaceable backend and runs their callbacks from Poll. Get
 * files a Pending entry under a rising id and StartWaiting passes it on when there is room. Poll
 * drops requests whose owner is gone, gathers aborted and finished responses, and removes each
 * entry before its callback runs. All of it shares one static State without locks, so calls belong
 * on one thread.
 */
#include "engine/Http.h"

#include <algorithm>
#include <map>

#include "engine/Log.h"

namespace engine {
namespace {

// The transport of a build without an HTTP library: every request fails at the next poll.
class NoHttpBackend : public HttpBackend {
public:
    const char* Name() const override { return "none"; }
    void Start(int id, const HttpRequest&) override { started_.push_back(id); }
    void Cancel(int id) override { std::erase(started_, id); }
    void Poll(std::vector<std::pair<int, HttpResponse>>& done) override {
        for (int id : started_) {
            HttpResponse r;
            r.outcome = HttpOutcome::Error;
            r.error = "this build has no HTTP client";
            done.emplace_back(id, std::move(r));
        }
        started_.clear();
    }

private:
    std::vector<int> started_;
};

struct Pending {
    HttpRequest request;
    HttpCallback callback;
    // Tells a request made without an owner from one whose owner has been destroyed; the reference
    // is empty in both cases.
    bool owned = false;
    Ref<Object> owner;
    bool started = false;
};

// Transfers running at once; later ones wait their turn (in request order), as a browser keeps
// to a few connections per server.
constexpr int kMaxRunning = 6;

struct State {
    Http::BackendFactory factory = nullptr;
    std::unique_ptr<HttpBackend> backend;
    std::map<int, Pending> pending;
    std::vector<std::pair<int, HttpResponse>> aborted;  // reported at the next poll
    int nextId = 1;
    // Equals the number of pending entries with STARTED set; the two must change together.
    int running = 0;
};

State& S() {
    static State state;
    return state;
}

// Made on first use: the registered factory's transport, or the failing one when there is no
// factory or it returns null.
HttpBackend& Backend() {
    auto& s = S();
    if (!s.backend) s.backend = s.factory ? s.factory() : nullptr;
    if (!s.backend) s.backend = std::make_unique<NoHttpBackend>();
    return *s.backend;
}

// Starts waiting transfers while there is room (the map is in request order).
void StartWaiting() {
    auto& s = S();
    for (auto& [id, p] : s.pending) {
        // With eight requests, ids 1 to 6 start and 7 and 8 wait for a slot.
        if (s.running >= kMaxRunning) return;
        if (p.started) continue;
        p.started = true;
        ++s.running;
        Backend().Start(id, p.request);
    }
}

// Forgets ID's transfer in the backend when it runs.
void Stop(int id, Pending& p) {
    auto& s = S();
    if (!p.started) return;
    Backend().Cancel(id);
    p.started = false;
    --s.running;
}

}  // namespace

const char* ToString(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Finished: return "finished";
        case HttpOutcome::Error: return "error";
        case HttpOutcome::Aborted: return "aborted";
        case HttpOutcome::ConnectionTimedOut: return "connection timed out";
        case HttpOutcome::ProcessingTimedOut: return "processing timed out";
    }
    return "?";
}

// The callback does not run from here, even for a request that fails at once; its result waits for
// Poll.
int Http::Get(const HttpRequest& request, Object* owner, HttpCallback callback) {
    auto& s = S();
    int id = s.nextId++;
    Pending p;
    p.request = request;
    p.callback = std::move(callback);
    p.owned = owner != nullptr;
    if (owner) p.owner = Ref<Object>(owner);
    s.pending.emplace(id, std::move(p));
    StartWaiting();
    return id;
}

// The entry stays in PENDING so that Poll can still find its callback. An unknown id or a second
// abort does nothing.
void Http::Abort(int id) {
    auto& s = S();
    auto it = s.pending.find(id);
    if (it == s.pending.end()) return;
    if (std::any_of(s.aborted.begin(), s.aborted.end(), [id](auto& a) { return a.first == id; })) return;
    Stop(id, it->second);
    HttpResponse r;
    r.outcome = HttpOutcome::Aborted;
    r.error = "aborted";
    s.aborted.emplace_back(id, std::move(r));
}

std::size_t Http::PendingCount() { return S().pending.size(); }

void Http::Poll() {
    auto& s = S();
    if (s.pending.empty()) return;
    // Owners that are gone take their transfers with them.
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->second.owned && !it->second.owner) {
            Stop(it->first, it->second);
            std::erase_if(s.aborted, [&](auto& a) { return a.first == it->first; });
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    StartWaiting();
    std::vector<std::pair<int, HttpResponse>> done;
    // Aborted responses are reported ahead of finished ones. The swap leaves the list empty, so an
    // Abort from a callback below is kept for the next poll.
    done.swap(s.aborted);
    Backend().Poll(done);
    for (auto& [id, response] : done) {
        auto it = s.pending.find(id);
        // An earlier callback in this loop may have called CancelAll.
        if (it == s.pending.end()) continue;
        // Taken out of the map before the callback runs, so the callback may call Get, Abort or
        // CancelAll without pulling the entry from under it.
        Pending p = std::move(it->second);
        s.pending.erase(it);
        if (p.started) --s.running;
        StartWaiting();
        // Checked again, because a callback earlier in this loop may have destroyed the owner.
        if (p.owned && !p.owner) continue;
        if (!p.callback) continue;
        // A callback that throws loses its own completion only.
        try {
            p.callback(response);
        } catch (const std::exception& e) {
            LogError(std::string("[Http]a completion failed: ") + e.what());
        }
    }
}

// Ids keep counting up afterwards, so an old id cannot hit a new request.
void Http::CancelAll() {
    auto& s = S();
    for (auto& [id, p] : s.pending) Stop(id, p);
    s.pending.clear();
    s.aborted.clear();
    s.running = 0;
}

void Http::SetBackend(std::unique_ptr<HttpBackend> backend) {
    // Comes first, while the old backend is still there to be told of the cancellations.
    CancelAll();
    S().backend = std::move(backend);
}

const char* Http::BackendName() { return Backend().Name(); }

bool Http::RegisterDefaultBackend(BackendFactory factory) {
    // Takes effect when Backend next has to make a transport; one already in use stays.
    S().factory = factory;
    return true;
}

}  // namespace engine
