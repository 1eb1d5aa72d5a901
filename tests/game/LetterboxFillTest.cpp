// The bars around the letterboxed design area show the scene's backdrop running on, mirrored and
// darkening towards the screen's edges (the comic's paper on the story screen), dimmed with a
// popup's shade; the design area and what a tap hits stay exactly as without the fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/flow/TitleManager.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/LetterboxFill.h"
#include "game/presentation/Sound.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float Luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

// The mean colour of rows Y0..Y1-1 (from the top) of IMAGE.
Rgb Mean(const Texture& image, int y0, int y1) {
    Rgb sum;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width(); ++x) {
            Color c = image.GetPixel(x, y);
            sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
        }
    return {sum.r / float(n) * 255, sum.g / float(n) * 255, sum.b / float(n) * 255};
}

long Differing(const Texture& a, const Texture& b, int y0, int y1) {
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) > 0.01f || std::abs(p.g - q.g) > 0.01f || std::abs(p.b - q.b) > 0.01f) ++n;
        }
    return n;
}

class LetterboxFillTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        Screen::SetSize(640, 1136);
        EngineTest::TearDown();
    }
    void Start(int w, int h, const char* scene) {
        Engine::Reset();
        BlackOutController::ForceDisable();
        SceneManager::ResetToEmpty("TestScene");
        Initializer::SetLanguage("English");
        Screen::SetSize(w, h);
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        Frames(200);
    }
    static void SetFill(bool on) {
        GameObject* o = GameObject::Find("LetterboxFill");
        ASSERT_NE(o, nullptr);
        o->GetComponent<LetterboxFill>()->SetEnabled(on);
        Frames(1);
    }
    // The design area's rows, from the top of the window.
    static std::pair<int, int> DesignRows() {
        Rect px = Camera::main()->pixelRect();
        int top = Screen::height() - int(std::lround(px.y + px.h));
        return {top, top + int(std::lround(px.h))};
    }
};

}  // namespace

TEST(BleedTexture, InsideIsTheSpriteOutsideItsMirrorDarkeningOutwards) {
    // A 4 x 3 sprite, each pixel its own colour.
    auto tex = std::make_shared<Texture>(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, {0.2f + 0.2f * float(x), 0.3f + 0.3f * float(y), 0.9f, 1});
    auto sprite = Sprite::Create(tex, "Backdrop");
    // The region from 300 pixels left of the sprite to its right edge, rows 0 to 2.
    auto bleed = BleedTexture(*sprite, -300, 0, 304, 3);
    ASSERT_EQ(bleed->width(), 304);
    ASSERT_EQ(bleed->height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(bleed->GetPixel(300 + x, y), tex->GetPixel(x, y)) << x << "," << y;
    // One pixel out: the mirror of the edge column, barely touched.
    for (int y = 0; y < 3; ++y) {
        Color out = bleed->GetPixel(299, y), edge = tex->GetPixel(0, y);
        EXPECT_NEAR(out.r, edge.r, 0.02f);
        EXPECT_NEAR(out.g, edge.g, 0.02f);
    }
    // Far out: clearly darker than anything in the sprite, and fully opaque still.
    Color far = bleed->GetPixel(0, 1);
    EXPECT_LT(far.b, 0.9f * 0.6f);
    EXPECT_EQ(far.a, 1.0f);
    EXPECT_LT(bleed->GetPixel(0, 1).b, bleed->GetPixel(200, 1).b);
}

// The strips as they were made pixel by pixel before the bleed was made in bands of rows with its
// blur and ink shared between equally distant columns: every strip must stay exactly as it was.
namespace reference {
constexpr float kInk[3] = {0x4a, 0x3b, 0x38};
int Mirror(int u, int n) {
    int period = 2 * n;
    int m = ((u % period) + period) % period;
    return m < n ? m : period - 1 - m;
}
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
std::vector<std::uint8_t> Bleed(const Sprite& source, int u0, int v0, int w, int h, int step) {
    const int ow = std::max((w + step - 1) / step, 1), oh = std::max((h + step - 1) / step, 1);
    std::vector<std::uint8_t> px(std::size_t(ow) * std::size_t(oh) * 4, 0);
    const Texture& tex = *source.texture;
    const auto& in = tex.pixels();
    int sw = int(std::lround(source.rect.w)), sh = int(std::lround(source.rect.h));
    int left = int(std::lround(source.rect.x));
    int top = tex.height() - int(std::lround(source.rect.y)) - sh;
    auto sourceAt = [&](int u, int v) {
        return &in[(std::size_t(top + Mirror(v, sh)) * std::size_t(tex.width()) + std::size_t(left + Mirror(u, sw))) * 4];
    };
    const int cell = 4, pad = 4 * (1 * 2 + 2);
    const int gw = (w + 2 * pad) / cell + 2, gh = (h + 2 * pad) / cell + 2;
    std::vector<float> grid(std::size_t(gw) * std::size_t(gh) * 4, 0.0f);
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            float* q = &grid[(std::size_t(gy) * std::size_t(gw) + std::size_t(gx)) * 4];
            for (int y = 0; y < cell; y += 2)
                for (int x = 0; x < cell; x += 2) {
                    const std::uint8_t* p = sourceAt(u0 - pad + gx * cell + x, v0 - pad + gy * cell + y);
                    for (int c = 0; c < 4; ++c) q[c] += float(p[c]);
                }
            for (int c = 0; c < 4; ++c) q[c] /= float((cell / 2) * (cell / 2));
        }
    std::vector<float> line;
    auto boxPass = [&](int count, int stride, int lines, int lineStride) {
        line.resize(std::size_t(count) * 4);
        for (int l = 0; l < lines; ++l) {
            float* base = &grid[std::size_t(l) * std::size_t(lineStride) * 4];
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < 4; ++c)
                    line[std::size_t(i) * 4 + std::size_t(c)] = base[std::size_t(i) * std::size_t(stride) * 4 + std::size_t(c)];
            for (int i = 0; i < count; ++i) {
                int k0 = std::max(0, i - 1), k1 = std::min(count - 1, i + 1);
                for (int c = 0; c < 4; ++c) {
                    float sum = 0;
                    for (int k = k0; k <= k1; ++k) sum += line[std::size_t(k) * 4 + std::size_t(c)];
                    base[std::size_t(i) * std::size_t(stride) * 4 + std::size_t(c)] = sum / float(k1 - k0 + 1);
                }
            }
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        boxPass(gw, 1, gh, gw);
        boxPass(gh, gw, gw, 1);
    }
    struct Axis {
        int source, cell;
        float outside, t;
    };
    auto axis = [&](int count, int origin, int size, int cells) {
        std::vector<Axis> list(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int at = i * step + step / 2, u = origin + at;
            const float f = float(at + pad) / float(cell) - 0.5f;
            const int c = std::clamp(int(std::floor(f)), 0, cells - 2);
            list[std::size_t(i)] = {Mirror(u, size), c, u < 0 ? float(-u) : u >= size ? float(u - size + 1) : 0.0f,
                                   std::clamp(f - float(c), 0.0f, 1.0f)};
        }
        return list;
    };
    const std::vector<Axis> cols = axis(ow, u0, sw, gw), rows = axis(oh, v0, sh, gh);
    for (int oy = 0; oy < oh; ++oy) {
        const Axis& r = rows[std::size_t(oy)];
        const std::uint8_t* line0 = &in[(std::size_t(top + r.source) * std::size_t(tex.width()) + std::size_t(left)) * 4];
        for (int ox = 0; ox < ow; ++ox) {
            const Axis& c = cols[std::size_t(ox)];
            const float d = std::sqrt(c.outside * c.outside + r.outside * r.outside);
            const float soft = Smooth(d / 48.0f), ink = 0.6f * Smooth(d / 220.0f);
            const std::uint8_t* sharp = line0 + std::size_t(c.source) * 4;
            float value[4];
            for (int k = 0; k < 4; ++k) value[k] = float(sharp[k]);
            if (soft > 0) {
                const float* g00 = &grid[(std::size_t(r.cell) * std::size_t(gw) + std::size_t(c.cell)) * 4];
                const float* g01 = g00 + std::size_t(gw) * 4;
                for (int k = 0; k < 4; ++k) {
                    float blurred = (g00[k] * (1 - c.t) + g00[4 + k] * c.t) * (1 - r.t) +
                                    (g01[k] * (1 - c.t) + g01[4 + k] * c.t) * r.t;
                    value[k] = value[k] * (1 - soft) + blurred * soft;
                }
            }
            std::uint8_t* o = &px[(std::size_t(oy) * std::size_t(ow) + std::size_t(ox)) * 4];
            for (int k = 0; k < 4; ++k) {
                float v = k < 3 ? value[k] * (1 - ink) + kInk[k] * ink : value[k];
                o[k] = std::uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    return px;
}
}  // namespace reference

TEST(BleedTexture, EveryStripIsExactlyTheOnePixelByPixelOne) {
    // A sheet with a 61 x 97 sprite inside it (off its corner), random opaque and translucent pixels.
    auto tex = std::make_shared<Texture>(80, 120);
    std::uint32_t seed = 12345;
    for (auto& b : tex->pixels()) {
        seed = seed * 1664525u + 1013904223u;
        b = std::uint8_t(seed >> 24);
    }
    auto sprite = Sprite::Create(tex, Rect{7, 9, 61, 97}, {0.5f, 0.5f}, "Backdrop");
    struct Case {
        int u0, v0, w, h, step;
    } cases[] = {
        {-32, 0, 33, 97, 1},      // left of the sprite (a narrow window, or one with a banner)
        {60, 0, 33, 97, 1},       // right
        {0, -64, 61, 65, 1},      // above (a tall phone)
        {0, 96, 61, 65, 1},       // below
        {-40, -40, 141, 41, 1},   // above and past both corners
        {-300, 0, 301, 97, 2},    // far out, every second pixel (a landscape window)
        {-97, -50, 255, 197, 3},  // every third pixel, all around: shared out in bands
        {-200, -10, 400, 117, 1}, // more than one band's pixels at full resolution
        {0, 0, 61, 97, 1},        // the sprite itself
    };
    for (const Case& c : cases) {
        auto strip = BleedTexture(*sprite, c.u0, c.v0, c.w, c.h, c.step);
        const auto expected = reference::Bleed(*sprite, c.u0, c.v0, c.w, c.h, c.step);
        ASSERT_EQ(strip->pixels().size(), expected.size()) << c.u0 << "," << c.v0 << " " << c.w << "x" << c.h;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) differing += strip->pixels()[i] != expected[i];
        EXPECT_EQ(differing, 0u) << c.u0 << "," << c.v0 << " " << c.w << "x" << c.h << " step " << c.step;
        // Made on first use: the same pixels, made from the sprite as it was when asked for.
        auto later = BleedTextureOnFirstUse(sprite, c.u0, c.v0, c.w, c.h, c.step);
        EXPECT_FALSE(later->decoded());
        EXPECT_TRUE(later->pixels() == expected);
    }
}

TEST_F(LetterboxFillTest, BarsShowTheBackdropDarkerThanTheDesignAreaWhichStaysAsItWas) {
    struct Case {
        int w, h;
        const char* scene;
    };
    // A tall phone (bars above and below) and a tablet (bars left and right).
    for (Case c : {Case{375, 812, "TitleScene"}, Case{375, 812, "HintScene"}, Case{600, 800, "TitleScene"}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.scene);
        Start(c.w, c.h, c.scene);
        auto filled = OffscreenFrame::Render();
        SetFill(false);
        auto black = OffscreenFrame::Render();
        ASSERT_TRUE(filled && black);
        auto [top, bottom] = DesignRows();
        if (c.w * 1136 < c.h * 640) {
            ASSERT_GT(top, 20);
            EXPECT_EQ(Differing(*filled, *black, top, bottom), 0) << "the design area changed";
            Rgb bar = Mean(*filled, 0, top), design = Mean(*filled, top, top + 60);
            EXPECT_GT(bar.Luma(), 60) << "the bar above is dark";
            // The title's top rows are its wall alone; the bar above them is that wall in shadow.
            if (std::string(c.scene) == "TitleScene") {
                EXPECT_LT(bar.Luma(), design.Luma()) << "the bar is not darker";
            }
            EXPECT_LT(Mean(*black, 0, top).Luma(), 1);
            EXPECT_GT(Mean(*filled, bottom, c.h).Luma(), 60) << "the bar below is dark";
        } else {
            Rect px = Camera::main()->pixelRect();
            ASSERT_GT(px.x, 20);
            Color left = filled->GetPixel(int(px.x) / 2, c.h / 2), right = filled->GetPixel(c.w - int(px.x) / 2, c.h / 2);
            EXPECT_GT(left.r + left.g + left.b, 0.6f);
            EXPECT_GT(right.r + right.g + right.b, 0.6f);
            EXPECT_EQ(black->GetPixel(int(px.x) / 2, c.h / 2), (Color{0, 0, 0, 1}));
        }
        // Nothing in the bars can be tapped.
        SetFill(true);
        Vec2 inBar = c.w * 1136 < c.h * 640 ? Vec2{float(c.w) / 2, float(c.h) - 3} : Vec2{2, float(c.h) / 2};
        EXPECT_EQ(Input::Raycast(inBar), nullptr);
    }
}

TEST_F(LetterboxFillTest, APopupsShadeDimsTheBarsAndTheStoryShowsItsPaper) {
    Start(375, 812, "TitleScene");
    auto [top, bottom] = DesignRows();
    auto before = OffscreenFrame::Render();
    FindObjectOfType<TitleManager>()->OpenPopupReview();
    Frames(30);
    auto shaded = OffscreenFrame::Render();
    ASSERT_TRUE(before && shaded);
    EXPECT_LT(Mean(*shaded, 0, top).Luma(), Mean(*before, 0, top).Luma() * 0.75f);

    Start(375, 812, "MangaScene");
    auto story = OffscreenFrame::Render();
    ASSERT_TRUE(story);
    EXPECT_EQ(story->GetPixel(187, 5), (Color{0xf7 / 255.0f, 0xee / 255.0f, 0xd9 / 255.0f, 1}));
    EXPECT_EQ(story->GetPixel(187, 811), story->GetPixel(187, 5));
}
