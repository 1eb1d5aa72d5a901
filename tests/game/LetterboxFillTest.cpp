// The bars around the letterboxed design area show the scene's backdrop running on, mirrored and
// darkening towards the screen's edges (the comic's paper on the story screen), dimmed with a
// popup's shade; the design area and what a tap hits stay exactly as without the fill.
#include <gtest/gtest.h>

#include <cmath>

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
