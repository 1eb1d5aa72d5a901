// The software drawing cost of the real title screen in a window of two sizes: one frame of its
// opening logo animation and one frame of a full-screen fade, drawn whole (as a screenshot
// is) and drawn as the window draws it (only what changed since the last frame).
//   for c in logo_whole logo_changes fade_whole fade_changes; do
//     build/release/bench/bench_TitleDrawBench --benchmark_filter=$c; done
// (one case per run: a case left mid-fade changes the next one's figures)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/FrameList.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "tests/support/SoftwareTarget.h"

namespace {

using namespace engine;

enum class Scene { LogoAnimation, Fade };
enum class Drawing { Whole, Changes };

// The title drawn whole (as a screenshot is) or as the window draws it.
void Draw(testsupport::SoftwareTarget& target, Drawing how) {
    auto f = frame::Collect();
    if (how == Drawing::Whole)
        target.frame->Draw(f, Screen::width(), Screen::height());
    else
        target.frame->DrawChanges(f, Screen::width(), Screen::height(), false);
    SDL_RenderFlush(target.renderer);
}

void OpenTitle() {
    Engine::Reset();
    SceneManager::UnloadAll();  // the last run's overlay too
    Tweens::KillAll();
    Input::Reset();
    BlackOutController::ForceDisable();
    SceneManager::ResetToEmpty("Bench");
    Initializer::SetLanguage("English");
    GameObject* overlay = Instantiate("Prefabs/BlackOut");
    SceneManager::DontDestroyOnLoad(overlay);
    SceneManager::LoadSceneNow("TitleScene");
}

void Fade() {
    if (!BlackOutController::isBlackOuting()) BlackOutController::ToBlack([] { BlackOutController::FromBlack(); });
}

void TitleFrame(benchmark::State& state, Scene scene, Drawing how) {
    logging::SetEcho(false);
    const int w = int(state.range(0)), h = int(state.range(1));
    Screen::SetSize(w, h);
    testsupport::SoftwareTarget target(w, h);
    OpenTitle();
    int frames = 0;
    if (scene == Scene::Fade) {
        for (; frames < 200; ++frames) Engine::Frame(1.0 / 60.0);  // the still title, then fades over it
    }
    Draw(target, how);
    for (auto _ : state) {
        if (scene == Scene::LogoAnimation && frames == 90) {  // the animation's first 1.5 s, again
            state.PauseTiming();
            OpenTitle();
            frames = 0;
            Draw(target, how);
            state.ResumeTiming();
        }
        if (scene == Scene::Fade) Fade();
        Engine::Frame(1.0 / 60.0);
        ++frames;
        Draw(target, how);
    }
    Engine::Reset();
    Screen::SetSize(640, 1136);
}

// Whole cycles (the animation's 90 frames, a fade's out, hold and in) so that the mean is the
// mean frame of the sequence. At 60 frames a second, 1 ms per frame is 6 % of one core.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({450, 800})->Args({1125, 2436})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(TitleFrame, logo_whole, Scene::LogoAnimation, Drawing::Whole)->Apply(Sizes)->Iterations(450);
BENCHMARK_CAPTURE(TitleFrame, logo_changes, Scene::LogoAnimation, Drawing::Changes)->Apply(Sizes)->Iterations(450);
BENCHMARK_CAPTURE(TitleFrame, fade_whole, Scene::Fade, Drawing::Whole)->Apply(Sizes)->Iterations(330);
BENCHMARK_CAPTURE(TitleFrame, fade_changes, Scene::Fade, Drawing::Changes)->Apply(Sizes)->Iterations(330);

}  // namespace

BENCHMARK_MAIN();
