// houseads: the local house-ad service for play and tests (127.0.0.1 only).
//
//   houseads [--folder DIR] [--port N] [--port-file FILE] [--mode MODE] [--status N] [--slow-connect]
//
// Serves DIR/ads.json at /ads/ and DIR/images/NAME at /images/NAME until it is interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tools/houseads/HouseAdService.h"

namespace {

// The handler does nothing but set this flag, because very little else is allowed inside a signal
// handler; main polls it and does the actual shutdown.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

void Usage() {
    std::fprintf(stderr,
                 "usage: houseads [--folder DIR] [--port N] [--port-file FILE] [--mode MODE] [--status N] "
                 "[--slow-connect]\n  modes: %s\n",
                 houseads::ModeNames());
}

// Accepts only text that is entirely a decimal number within low..high. Empty text, "80x" and
// out-of-range values return false and leave `out` untouched, so the caller's default survives.
bool Number(const char* text, int& out, int low, int high) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    houseads::Options options;
    options.folder = NR_HOUSEADS_SAMPLE;
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but comes last fails this test and falls through to the
        // final else, so a lone "--port" prints the usage and exits with 2.
        bool hasValue = i + 1 < argc;
        if (a == "--slow-connect") {
            options.slowConnect = true;
        } else if (a == "--folder" && hasValue) {
            options.folder = argv[++i];
        } else if (a == "--port-file" && hasValue) {
            portFile = argv[++i];
        } else if (a == "--port" && hasValue) {
            if (!Number(argv[++i], options.port, 1, 65535)) return Usage(), 2;
        } else if (a == "--status" && hasValue) {
            if (!Number(argv[++i], options.status, 100, 599)) return Usage(), 2;
        } else if (a == "--mode" && hasValue) {
            auto mode = houseads::ParseMode(argv[++i]);
            if (!mode) return Usage(), 2;
            options.mode = *mode;
        } else {
            Usage();
            return 2;
        }
    }
    houseads::HouseAdService service(options);
    std::string error;
    if (!service.Start(error)) {
        std::fprintf(stderr, "houseads: %s\n", error.c_str());
        return 1;
    }
    // Written only once Start has succeeded, with the port the service itself reports.
    if (!portFile.empty()) {
        std::ofstream(portFile) << service.port() << "\n";
    }
    std::printf("houseads: serving %s on %s\n", options.folder.c_str(), service.base().c_str());
    // Piped stdout is normally block-buffered, so without the flush a parent process would not see
    // this line while the service runs.
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Reached roughly 100 ms at most after SIGINT or SIGTERM, the polling interval of the loop
    // above.
    service.Stop();
    return 0;
}
