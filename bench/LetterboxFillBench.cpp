// Building the letterbox fill's strips from a 640 x 1136 backdrop: the two strips of a tall phone
// (1125 x 2436: 124 design px above and below, rounded up to 128), of a tablet (1536 x 2048: 106
// px left and right, rounded to 128) and of a landscape desktop window (800 x 450: 704 px left and
// right, built at every second pixel), and of a small window with a banner's strip (450 x 800). A strip is built once per backdrop and screen size.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/Sprite.h"
#include "game/presentation/LetterboxFill.h"

namespace {

using namespace engine;

std::shared_ptr<Sprite> Backdrop() {
    static auto sprite = [] {
        auto tex = std::make_shared<Texture>(640, 1136);
        for (int y = 0; y < 1136; ++y)
            for (int x = 0; x < 640; ++x)
                tex->SetPixel(x, y, {0.5f + 0.3f * std::sin(float(x) / 37), 0.45f, 0.4f + 0.2f * std::cos(float(y) / 53), 1});
        return Sprite::Create(tex, "Background");
    }();
    return sprite;
}

void BM_TallPhoneStrips(benchmark::State& state) {
    auto sprite = Backdrop();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BleedTexture(*sprite, 0, -128, 640, 129));
        benchmark::DoNotOptimize(BleedTexture(*sprite, 0, 1135, 640, 129));
    }
}
BENCHMARK(BM_TallPhoneStrips)->Unit(benchmark::kMillisecond);

// A 450 x 800 window with a banner's strip below the game: 18 px left and right, rounded to 32.
void BM_SmallWindowWithBannerStrips(benchmark::State& state) {
    auto sprite = Backdrop();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BleedTexture(*sprite, -32, 0, 33, 1136));
        benchmark::DoNotOptimize(BleedTexture(*sprite, 639, 0, 33, 1136));
    }
}
BENCHMARK(BM_SmallWindowWithBannerStrips)->Unit(benchmark::kMillisecond);

void BM_TabletStrips(benchmark::State& state) {
    auto sprite = Backdrop();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BleedTexture(*sprite, -128, 0, 129, 1136));
        benchmark::DoNotOptimize(BleedTexture(*sprite, 639, 0, 129, 1136));
    }
}
BENCHMARK(BM_TabletStrips)->Unit(benchmark::kMillisecond);

void BM_LandscapeWindowStrips(benchmark::State& state) {
    auto sprite = Backdrop();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BleedTexture(*sprite, -704, 0, 705, 1136, 2));
        benchmark::DoNotOptimize(BleedTexture(*sprite, 639, 0, 705, 1136, 2));
    }
}
BENCHMARK(BM_LandscapeWindowStrips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
