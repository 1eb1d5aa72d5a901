// The frame while HTTP transfers run against a slow-loris server (one byte a second): the frame
// never waits for the network. Reports the mean frame and the longest one seen, with six
// transfers in flight (the client's most at once) and with none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "tools/houseads/HouseAdService.h"

using namespace engine;

namespace {

void BM_FrameWithSlowLorisTransfers(benchmark::State& state) {
    logging::SetEcho(false);
    Engine::InstallSubsystems();
    SceneManager::ResetToEmpty("Bench");
    std::string folder = (std::filesystem::temp_directory_path() / ("nr-bench-houseads-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/ads.json") << R"({"Items": [{"Link": "https://example.com/", "Image": "{base}/images/a.png"}]})";
    houseads::Options options;
    options.folder = folder;
    options.mode = houseads::Mode::SlowBody;
    houseads::HouseAdService service(options);
    std::string error;
    if (!service.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int transfers = int(state.range(0));
    auto restart = [&] {
        while (int(Http::PendingCount()) < transfers)
            Http::Get({service.base() + "/ads/?f=json", 2, 30, 64 * 1024}, nullptr, [](const HttpResponse&) {});
    };
    double longest = 0;
    for (auto _ : state) {
        restart();
        auto begin = std::chrono::steady_clock::now();
        Engine::Frame(1.0 / 60.0);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["transfers"] = transfers;
    Engine::Reset();
    service.Stop();
    std::filesystem::remove_all(folder);
}
// Each run lasts long enough for the server to send several bytes to every transfer.
BENCHMARK(BM_FrameWithSlowLorisTransfers)->Arg(0)->Arg(6)->MinTime(5.0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
