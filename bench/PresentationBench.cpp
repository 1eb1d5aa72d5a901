// Drawing a full frame in software: 300 sprites and 20 labels at 640 x 1136. The sprites are a
// full-screen opaque background and 299 antialiased discs of 32, 64 and 96 pixels (room objects
// and icons), a tenth of them rotated, over five sorting orders; the labels are Japanese and
// Chinese lines.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace {

using namespace engine;

std::shared_ptr<Sprite> Disc(int size, Color c) {
    auto tex = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The distance from the centre, in radii. For size 32, pixel (16, 16) gives 0 and
            // pixel (0, 16) gives exactly 1, which the strict test below makes transparent.
            float d = std::hypot(x - size / 2.0f, y - size / 2.0f) / (size / 2.0f);
            tex->SetPixel(x, y, {c.r, c.g, c.b, d < 1 ? 1.0f : 0.0f});
        }
    return Sprite::Create(tex, "disc");
}

// Builds the same picture on every call, since the library may call a benchmark several times to
// settle its iteration count. The returned pointers are for use before the next Engine::Reset().
std::vector<Text*> BuildScene() {
    Engine::Reset();
    SceneManager::ResetToEmpty("Bench");
    Screen::SetSize(640, 1136);
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto background = std::make_shared<Texture>(640, 1136);
    background->Fill({0.3f, 0.25f, 0.2f, 1});
    GameObject::Create("Background")->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(background, "bg");
    // The 299 discs share these three sprites.
    std::shared_ptr<Sprite> sprites[] = {Disc(32, {1, 0, 0, 1}), Disc(64, {0, 1, 0, 1}), Disc(96, {0, 0, 1, 1})};
    for (int i = 0; i < 299; ++i) {
        GameObject* o = GameObject::Create("Sprite" + std::to_string(i));
        // The multipliers scatter the discs without a random generator, x from -300 to 299 and y
        // from -550 to 549. For i = 17, x is 629 % 600 - 300 = -271 and y is 901 - 550 = 351.
        o->transform()->localPosition = {float((i * 37) % 600 - 300), float((i * 53) % 1100 - 550), 0};
        // Multiples of ten are also multiples of five, so all rotated discs fall in sorting order
        // 0; the first one's angle is 0.
        if (i % 10 == 0) o->transform()->localRotation = float(i);
        auto* sr = o->AddComponent<SpriteRenderer>();
        // The cycles of 3 here and 5 below share no factor, so each sorting order gets all three
        // sizes.
        sr->sprite = sprites[i % 3];
        sr->sortingOrder = i % 5;
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    std::vector<Text*> labels;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = GameObject::Create("Label" + std::to_string(i), canvas->transform());
        // Rows run from -500 to 450, 50 apart and 48 high, so the labels do not overlap.
        o->transform()->localPosition = {0, float(i * 50 - 500), 0};
        o->transform()->sizeDelta = {600, 48};
        auto* t = o->AddComponent<Text>();
        t->text = i % 2 ? "道具栏已满，拿不下了" : "アイテムがいっぱいで入手できません";
        t->language = i % 2 ? TextLanguage::Chinese : TextLanguage::Japanese;
        t->fontSize = 30;
        labels.push_back(t);
    }
    return labels;
}

void DrawFrame(benchmark::State& state) {
    auto labels = BuildScene();
    // One untimed draw lays out the labels, so the loop measures drawing alone.
    OffscreenFrame::DrawOnly();
    for (auto _ : state) OffscreenFrame::DrawOnly();
    int layouts = 0;
    // Read before Engine::Reset() takes the scene down.
    for (Text* t : labels) layouts += t->layoutCount();
    state.counters["layouts"] = layouts;  // 20: one per label, however many frames
    Engine::Reset();
    OffscreenFrame::Release();
}
BENCHMARK(DrawFrame)->Unit(benchmark::kMillisecond);

void LayOutLabel(benchmark::State& state) {
    TextStyle style;
    style.text = "アイテムがいっぱいで\n入手できません";
    style.language = TextLanguage::Japanese;
    style.wrap = true;
    // DoNotOptimize keeps the compiler from dropping a call whose result is unused.
    for (auto _ : state) benchmark::DoNotOptimize(text::Render(style, 300, 1));
}
BENCHMARK(LayOutLabel)->Unit(benchmark::kMillisecond);

// The longest hint as the hint screen lays it out: a wrapped paragraph broken into even lines.
void LayOutHint(benchmark::State& state) {
    TextStyle style;
    style.fontSize = 32;
    style.wrap = true;
    // Arg(0) measures the English hint and Arg(1) the Japanese one. The style is filled outside
    // the loop and is not timed.
    if (state.range(0) == 0) {
        style.language = TextLanguage::English;
        style.text =
            "The square is the C mark left of the pipes, the triangle the U mark on the sack by the board, and the "
            "circle the open side of the iron ball's chain.\nRead them right to left, as the board's arrow shows, "
            "and set the circles to up, down, right.";
    } else {
        style.language = TextLanguage::Japanese;
        style.text = "四角は配管の左のCのマーク、三角は板の袋のUのマーク、丸は鉄球の鎖の開いている向きです。\n"
                     "板の矢印のとおり右から読み\n丸を「上・下・右」にしましょう";
    }
    for (auto _ : state) benchmark::DoNotOptimize(text::Render(style, 480, 1));
}
BENCHMARK(LayOutHint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
