// Canvas layout, letterboxing and the drawn frame.
#include <SDL.h>

#include <cmath>

#include "engine/Render.h"
#include "engine/Screenshot.h"
#include "tests/engine_presentation/PresentationTest.h"

namespace prestest {
namespace {

using RenderTest = PresentationTest;

// The colours the tests expect from the fixture pictures Red and Blue, as bytes over 255. kBlue is
// also handed to MakeImage as a colour.
const Color kRed{220 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1};
const Color kBlue{40 / 255.0f, 80 / 255.0f, 220 / 255.0f, 1};
const Color kBlack{0, 0, 0, 1};

// The screen is measured against the 640 x 1136 design: match 0 takes the ratio of the widths,
// match 1 that of the heights. In between they are mixed geometrically: 1280 x 1136 at 0.5 gives
// the square root of 2 x 1, about 1.414, where a plain average would give 1.5.
TEST_F(RenderTest, CanvasScalerFollowsWidthOrHeight) {
    struct Case {
        Vec2 screen;
        float match;
        float factor;
    };
    const Case cases[] = {
        {{640, 1136}, 0, 1},           {{640, 1136}, 1, 1},
        {{1080, 1920}, 0, 1.6875f},    {{1080, 1920}, 1, 1920 / 1136.0f},
        {{1536, 2048}, 0, 2.4f},       {{1536, 2048}, 1, 2048 / 1136.0f},
        {{1280, 1136}, 0.5f, std::sqrt(2.0f)},
    };
    CanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.match = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// Anchors set apart, as on Fill, make the size relative to the parent: 200 x 100 with a size of
// (-20, -20) becomes 180 x 80 around the pivot. Anchors set together, as on Corner, pin the object
// to one point of the parent.
TEST_F(RenderTest, RectanglesFollowAnchorsAndPivots) {
    Screen::SetSize(1280, 2272);  // twice the design: a canvas unit is two pixels
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->GetComponent<CanvasScaler>()->match = 1;
    GameObject* panel = MakeImage("Panel", canvas->transform(), {100, 0}, {200, 100});
    GameObject* fill = MakeImage("Fill", panel->transform(), {0, 0}, {-20, -20});
    fill->transform()->anchorMin = {0, 0};
    fill->transform()->anchorMax = {1, 1};
    GameObject* corner = MakeImage("Corner", canvas->transform(), {10, -10}, {50, 50});
    corner->transform()->anchorMin = corner->transform()->anchorMax = {0, 1};
    corner->transform()->pivot = {0, 1};

    EXPECT_EQ(ui::LocalRect(fill->transform()), (Rect{-90, -40, 180, 80}));
    Vec2 fillCentre = ui::LocalToCanvas(fill->transform()).Apply({0, 0});
    EXPECT_EQ(fillCentre, (Vec2{100, 0}));
    // The corner's pivot is its own top-left, so its local (0, 0) is that point. It lies 10 units
    // in from the canvas corner both ways, which is 20 pixels here; screen y counts upwards, hence
    // 2272 - 20.
    Vec2 cornerTopLeft = canvas->CanvasToScreen(ui::LocalToCanvas(corner->transform()).Apply({0, 0}));
    EXPECT_EQ(cornerTopLeft, (Vec2{20, 2272 - 20}));
}

TEST_F(RenderTest, SpritesAreUprightRotateCounterClockwiseAndStackBySortingOrder) {
    MakeCamera(kBlack);
    MakeSprite("Marker", {-200, 0, 0}, "Images/Fixture/TopRed");
    MakeSprite("Turned", {200, 0, 0}, "Images/Fixture/TopRed")->transform()->localRotation = 90;
    // Made before the sprite it covers and at the same place, so drawing in order of creation
    // would put red on top.
    MakeSprite("Over", {0, 300, 0}, "Images/Fixture/Blue", 2);
    MakeSprite("Under", {0, 300, 0}, "Images/Fixture/Red", 1);
    auto image = OffscreenFrame::Render();
    ASSERT_NE(image, nullptr);
    // Takes units from the centre to pixels: on the 640 x 1136 screen the origin is pixel (320,
    // 568), a unit is a pixel and y counts upwards.
    auto at = [&](float x, float y) { return PixelAt(*image, int(x + 320), int(y + 568)); };
    EXPECT_TRUE(Near(at(-200, 5), {1, 0, 0, 1}));   // top half red
    EXPECT_TRUE(Near(at(-200, -5), {0, 0, 1, 1}));  // bottom half blue
    EXPECT_TRUE(Near(at(195, 0), {1, 0, 0, 1}));  // a quarter turn to the left: the top is now left
    EXPECT_TRUE(Near(at(205, 0), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(at(0, 300), kBlue));
}

TEST_F(RenderTest, UiDrawsOverTheWorldWithGroupAlpha) {
    MakeCamera(kBlack);
    MakeSprite("World", {0, 0, 0}, "Images/Fixture/Red", 100);
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* group = GameObject::Create("Group", canvas->transform());
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The veil itself is opaque white, so its half transparency comes from the group alone. It
    // covers x from 0 to 50, which leaves the red at -25 bare.
    MakeImage("Veil", group->transform(), {25, 0}, {50, 100}, {1, 1, 1, 1});
    auto image = OffscreenFrame::Render();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(Near(PixelAt(*image, 320 - 25, 568), kRed));
    Color veiled = PixelAt(*image, 320 + 25, 568);
    // Half white over red: green, for example, goes from 40 to (40 + 255) / 2 = 147.5.
    EXPECT_TRUE(Near(veiled, {(kRed.r + 1) / 2, (kRed.g + 1) / 2, (kRed.b + 1) / 2, 1}, 0.02f));
}

// A picture without the interface: the hidden canvas and the hidden object under the other one
// are not in it, what lies beneath them shows, and the screen itself still draws everything.
TEST_F(RenderTest, CaptureWithoutLeavesOutHiddenCanvasesAndObjects) {
    MakeCamera(kBlack);
    MakeSprite("World", {0, 0, 0}, "Images/Fixture/Red", 0);
    Canvas* view = MakeCanvas("View", 0);
    GameObject* close = MakeImage("Close", view->transform(), {100, 0}, {50, 50}, kBlue);
    Canvas* ui = MakeCanvas("Interface", 1);
    MakeImage("Bar", ui->transform(), {-100, 0}, {50, 50}, kBlue);
    // One of the two is a whole canvas, given by its object; the other is a single image under a
    // canvas that stays.
    auto picture = Screenshot::CaptureWithout({ui->gameObject(), close});
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Near(PixelAt(*picture, 320 - 100, 568), kBlack));
    EXPECT_TRUE(Near(PixelAt(*picture, 320 + 100, 568), kBlack));
    EXPECT_TRUE(Near(PixelAt(*picture, 320, 568), kRed));
    // Taken after the picture above, to show that what was hidden for it is drawn again.
    auto screen = Screenshot::Capture();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Near(PixelAt(*screen, 320 - 100, 568), kBlue));
    EXPECT_TRUE(Near(PixelAt(*screen, 320 + 100, 568), kBlue));
}

// Viewports as the game's screen fitting computes them for screens wider and narrower than the
// design; the design must land inside them, with black bars outside.
TEST_F(RenderTest, LetterboxingKeepsTheDesignInsideTheViewport) {
    struct Case {
        const char* what;
        int width, height;
        Rect viewport;
    };
    // Both viewports keep nearly the design's shape: 0.75 x 768 = 576 by 1024 pixels, and 600 by
    // 0.82 x 1300 = 1066.
    const Case cases[] = {
        {"3:4 screen, bars left and right", 768, 1024, {0.12f, 0, 0.75f, 1}},
        {"9:19.5 screen, bars top and bottom", 600, 1300, {0, 0.09f, 1, 0.82f}},
    };
    const Color background{0.2f, 0.6f, 0.2f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so the camera and objects of the case before have to go first.
        SceneManager::ResetToEmpty("Letterbox");
        Screen::SetSize(c.width, c.height);
        Camera* cam = MakeCamera(background);
        cam->viewport = c.viewport;
        MakeSprite("TopLeft", {-270, 518, 0}, "Images/Fixture/Red");  // the design's top-left 100 x 100
        Canvas* canvas = MakeCanvas("Canvas");
        // Tied to the camera, the canvas spans the camera's viewport, so its bottom-right corner
        // is the viewport's and not the screen's.
        canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
        canvas->worldCamera = Ref<Camera>(cam);
        canvas->GetComponent<CanvasScaler>()->match = 1;
        GameObject* badge = MakeImage("BottomRight", canvas->transform(), {-50, 50}, {100, 100}, kBlue);
        badge->transform()->anchorMin = badge->transform()->anchorMax = {1, 0};

        auto image = OffscreenFrame::Render();
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->width(), c.width);
        Rect px = cam->pixelRect();
        // Opposite corners of the screen, so that both bars are looked at: left and right in the
        // first case, bottom and top in the second.
        EXPECT_TRUE(Near(PixelAt(*image, 2, 2), kBlack));
        EXPECT_TRUE(Near(PixelAt(*image, c.width - 3, c.height - 3), kBlack));
        EXPECT_TRUE(Near(PixelAt(*image, int(px.x + px.w / 2), int(px.y + px.h / 2)), background));
        // Design point (50, 50) from the top-left, and the canvas's bottom-right corner area.
        float unit = px.h / 1136;
        // The sprite's world position, scaled out from the viewport's centre. In the first case a
        // unit is 1024 / 1136, about 0.901 pixels, which gives about (136.8, 978.9).
        Vec2 topLeft{px.x + px.w / 2 - 270 * unit, px.y + px.h / 2 + 518 * unit};
        EXPECT_TRUE(Near(PixelAt(*image, int(topLeft.x), int(topLeft.y)), kRed));
        EXPECT_EQ(Input::Raycast(topLeft)->name(), "TopLeft");
        // Design points count from the top-left with y downwards, so (50, 50) is the world's (-320
        // + 50, 568 - 50) = (-270, 518), the sprite's centre.
        EXPECT_EQ(Input::DesignToScreen({50, 50}), topLeft);
        Vec2 bottomRight{px.x + px.w - 50 * unit, px.y + 50 * unit};
        EXPECT_TRUE(Near(PixelAt(*image, int(bottomRight.x), int(bottomRight.y)), kBlue));
        EXPECT_EQ(Input::Raycast(bottomRight)->name(), "BottomRight");
    }
}

TEST_F(RenderTest, TexturesAreUploadedOnceAndAgainOnlyWhenChanged) {
    MakeCamera(kBlack);
    Canvas* canvas = MakeCanvas("Canvas");
    auto tex = std::make_shared<Texture>(4, 4);
    tex->Fill({1, 0, 0, 1});
    GameObject* o = MakeImage("Photo", canvas->transform(), {0, 0}, {100, 100});
    // The Image goes at once, before the RawImage is added, so that what is drawn is the texture.
    Object::DestroyImmediate(o->GetComponent<Image>());
    o->AddComponent<RawImage>()->texture = tex;
    auto first = OffscreenFrame::Render();
    EXPECT_TRUE(Near(PixelAt(*first, 320, 568), {1, 0, 0, 1}));
    tex->Fill({0, 1, 0, 1});
    // The pixels are green by now, but without MarkChanged the frame still shows the red that was
    // uploaded first.
    auto stale = OffscreenFrame::Render();
    EXPECT_TRUE(Near(PixelAt(*stale, 320, 568), {1, 0, 0, 1}));  // not marked changed
    tex->MarkChanged();
    auto fresh = OffscreenFrame::Render();
    EXPECT_TRUE(Near(PixelAt(*fresh, 320, 568), {0, 1, 0, 1}));
}

// Scaled copies are made without SDL's scaling blit, and must hold exactly its pixels: up and
// down, by odd factors, from part of a picture (a sheet's sprite), and to a single pixel.
TEST_F(RenderTest, ScaledCopiesHoldTheScalingBlitsPixels) {
    struct Case {
        int w, h;
        SDL_Rect src;
        int toW, toH;
    };
    const Case cases[] = {
        {640, 1136, {0, 0, 640, 1136}, 1125, 1997}, {640, 1136, {0, 0, 640, 1136}, 450, 800},
        {200, 100, {13, 7, 101, 57}, 37, 211},      {3, 5, {0, 0, 3, 5}, 17, 4},
        {300, 300, {0, 0, 300, 300}, 1, 1},         {64, 48, {0, 0, 64, 48}, 64, 48},
    };
    // A fixed seed gives the same noise at each run. It carries on from case to case, and the top
    // byte is taken because the low bits of such a generator repeat soon.
    std::uint32_t seed = 12345;
    for (const Case& c : cases) {
        std::vector<std::uint8_t> rgba(std::size_t(c.w) * c.h * 4);
        for (auto& b : rgba) b = std::uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
        // The surface borrows the vector's memory without copying it, so it has to be freed before
        // the vector goes at the end of the round.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), c.w, c.h, 32, c.w * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, c.toW, c.toH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* got = SDL_CreateRGBSurfaceWithFormat(0, c.toW, c.toH, 32, SDL_PIXELFORMAT_ARGB8888);
        // A surface with alpha blends by default, which would mix the random alpha into the
        // expected pixels instead of copying them.
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_Rect src = c.src;
        ASSERT_EQ(SDL_BlitScaled(from, &src, expected, nullptr), 0);
        ASSERT_TRUE(FrameRenderer::ScaleNearest(rgba.data(), c.w, c.h, c.src, got));
        long differing = 0;
        // Rows are stepped by pitch, which may be more than the width; pitch is in bytes, hence
        // the division by 4 for 32-bit pixels.
        for (int y = 0; y < c.toH; ++y)
            for (int x = 0; x < c.toW; ++x)
                differing += static_cast<Uint32*>(expected->pixels)[y * expected->pitch / 4 + x] !=
                             static_cast<Uint32*>(got->pixels)[y * got->pitch / 4 + x];
        EXPECT_EQ(differing, 0) << c.w << "x" << c.h << " -> " << c.toW << "x" << c.toH;
        SDL_FreeSurface(from);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(got);
    }
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    std::vector<std::uint8_t> small(4 * 4 * 4, 0);
    // The rectangle starts at 2 and is 4 wide, so it ends at 6 in a picture 4 wide.
    EXPECT_FALSE(FrameRenderer::ScaleNearest(small.data(), 4, 4, {2, 2, 4, 4}, to)) << "a rectangle past the picture";
    SDL_FreeSurface(to);
}

TEST_F(RenderTest, ScreenshotsRoundTripThroughPngAndEncodeAsJpeg) {
    MakeCamera({0.1f, 0.2f, 0.3f, 1});
    MakeSprite("Box", {0, 0, 0}, "Images/Fixture/Red");
    // The process id keeps test runs side by side out of each other's files. The test does not
    // make the folder, so CaptureToFile has to.
    std::string path = ::testing::TempDir() + "/shots-" + std::to_string(::getpid()) + "/frame.png";
    ASSERT_TRUE(Screenshot::CaptureToFile(path));
    auto back = Texture::LoadFromFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 640);
    EXPECT_EQ(back->height(), 1136);
    EXPECT_TRUE(Near(PixelAt(*back, 320, 568), kRed));
    EXPECT_TRUE(Near(PixelAt(*back, 10, 10), {0.1f, 0.2f, 0.3f, 1}, 0.01f));

    auto jpeg = Screenshot::EncodeJpeg(*back, 85);
    ASSERT_GT(jpeg.size(), 100u);
    // A JPEG stream starts with the bytes FF D8.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    auto decoded = Texture::LoadFromMemory(jpeg);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 640);
    // JPEG loses some detail, so the tolerance is wider than for the PNG: 0.06 is about 15 steps
    // of 255.
    EXPECT_TRUE(Near(PixelAt(*decoded, 320, 568), kRed, 0.06f));
}

}  // namespace
}  // namespace prestest
