// The cost of one headless frame: 2,000 objects, 200 of them running routines, no drawing.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// Never finishes, so the number of running routines stays the same through the run. Its cycle
// mixes a one-frame wait with a timed one of 0.05 s, which is three frames at 1/60 s.
Routine Pulse() {
    for (;;) {
        co_await NextFrame();
        co_await Seconds(0.05f);
    }
}

void BM_HeadlessFrame(benchmark::State& state) {
    logging::SetEcho(false);
    Engine::InstallSubsystems();
    SceneManager::ResetToEmpty("Bench");
    auto* root = GameObject::Create("Root");
    for (int i = 0; i < 2000; ++i) {
        auto* o = GameObject::Create("Object" + std::to_string(i), root->transform());
        auto* s = o->AddComponent<Spinner>();
        if (i % 10 == 0) s->StartCoroutine(Pulse());
    }
    // Ten frames run untimed, so that starting the objects and routines is not measured.
    for (int i = 0; i < 10; ++i) Engine::Frame(1.0 / 60.0);
    for (auto _ : state) Engine::Frame(1.0 / 60.0);
    // Read before Engine::Reset, while the routines are still running.
    state.counters["routines"] = double(Routines::RunningCount());
    Engine::Reset();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
