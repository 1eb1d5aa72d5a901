// What the desktop mobile-ads client costs a frame: an empty headless frame while the client is
// idle (the frame still lets its worker run what is due), and a frame in which the worker raises
// one event that the main thread then handles (a load and its answer).
#include <benchmark/benchmark.h>

#include <atomic>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/desktop/AdSurface.h"
#include "platform/desktop/DesktopMobileAds.h"

using namespace engine;

namespace {

void BM_IdleFrame(benchmark::State& state) {
    logging::SetEcho(false);
    Engine::InstallSubsystems();
    SceneManager::ResetToEmpty("Bench");
    platform::DesktopMobileAds::Install();
    for (auto _ : state) Engine::Frame(1.0 / 60.0);
    Engine::Reset();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithALoadAnswered(benchmark::State& state) {
    logging::SetEcho(false);
    Engine::InstallSubsystems();
    SceneManager::ResetToEmpty("Bench");
    platform::AdSurface::SetBehaviour(platform::AdBehaviour::Succeed);
    auto client = platform::DesktopMobileAds::Install();
    client->Initialize("bench-app");
    auto ad = client->CreateInterstitial("bench/interstitial");
    int answered = 0;
    ad->Subscribe({.loaded = [&] { Engine::PostToMainThread([&] { ++answered; }); }});
    Engine::Frame(1.0 / 60.0);
    for (auto _ : state) {
        ad->Load(AdRequest{});
        Engine::Frame(1.0 / 60.0);
    }
    state.counters["answered"] = double(answered);
    ad->Destroy();
    platform::DesktopMobileAds::Install();
    Engine::Reset();
}
BENCHMARK(BM_FrameWithALoadAnswered)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
