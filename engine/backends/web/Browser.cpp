#include "engine/backends/web/Browser.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/backends/web/WebCalls.h"

namespace engine::web {

std::string Language() {
    char* tag = nr_language();
    std::string out = tag ? tag : "";
    std::free(tag);
    return out;
}

bool Online() {
    return nr_online() != 0;
}
bool HoldsDataLock() {
    return nr_holds_data_lock() != 0;
}
void PersistFiles() {
    nr_persist_files();
}
void OpenInNewTab(const std::string& url) {
    nr_open_tab(url.c_str());
}
double Now() {
    return nr_now();
}

namespace {

struct Frames {
    std::function<bool()> step;
    std::function<void()> finished;
    double next = 0;  // when the next frame is due, in milliseconds
};

Frames& F() {
    static Frames frames;
    return frames;
}

// One display refresh: a frame when one is due (every other refresh on a 120 Hz display).
void Refresh() {
    auto& f = F();
    constexpr double kFrameMs = 1000.0 / 60.0;
    const double now = emscripten_get_now();
    if (f.next == 0) f.next = now;
    if (now + 2.0 < f.next) return;
    f.next += kFrameMs;
    if (now - f.next > 6 * kFrameMs) f.next = now;  // far behind (a hidden tab): do not race to catch up
    if (f.step()) return;
    emscripten_cancel_main_loop();
    if (f.finished) f.finished();
}

}  // namespace

void RunFrames(std::function<bool()> step, std::function<void()> finished) {
    F() = Frames{std::move(step), std::move(finished), 0};
    emscripten_set_main_loop(&Refresh, 0, 0);
}

void Stopped(int code) {
    nr_stopped(code);
}

}  // namespace engine::web
