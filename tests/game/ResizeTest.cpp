// A change of screen size refits every screen at once: the picture after a resize equals the
// picture of a fresh start at the new size, on a still title, with a popup open and mid-fade.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Automation.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/flow/TitleManager.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

struct Size {
    int w, h;
};

class ResizeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Fresh();
    }
    void TearDown() override {
        // The screen size is static state, so a test that left 800x450 behind would hand it to
        // whatever runs next in the same process.
        Screen::SetSize(640, 1136);
        EngineTest::TearDown();
    }
    // Runs in SetUp and again at the head of Title, so two pictures taken in one test both start
    // from a reset engine, an empty scene, reopened preferences and no fade left over from the run
    // before.
    void Fresh() {
        Engine::Reset();
        BlackOutController::ForceDisable();
        PlayerPrefs::Close();
        PlayerPrefs::Open("");
        SceneManager::ResetToEmpty("TestScene");
        Initializer::SetLanguage("English");
    }
    // The title at START, ACT after FRAMES frames, then RESIZED (if any) AFTER frames later, and
    // one frame more; the picture of that frame.
    std::shared_ptr<Texture> Title(Size start, int frames, const std::function<void()>& act, const Size* resized,
                                   int after) {
        Fresh();
        Screen::SetSize(start.w, start.h);
        EXPECT_TRUE(SceneManager::LoadSceneNow("TitleScene"));
        Frames(frames);
        if (act) act();
        Frames(after);
        if (resized) Screen::SetSize(resized->w, resized->h);
        Frames(1);
        return OffscreenFrame::Render();
    }
    // Counts pixels, not channels: the break leaves a pixel at its first channel that is off by
    // more than 2, and alpha is not compared. Red 10 against 12 passes, 10 against 13 counts once.
    // Pictures of different sizes give -1, which also fails a comparison with 0.
    static long Differing(const Texture& a, const Texture& b) {
        if (a.width() != b.width() || a.height() != b.height()) return -1;
        long n = 0;
        for (std::size_t i = 0; i < a.pixels().size(); i += 4)
            for (std::size_t k = 0; k < 3; ++k)
                if (std::abs(int(a.pixels()[i + k]) - int(b.pixels()[i + k])) > 2) {
                    ++n;
                    break;
                }
        return n;
    }
};

}  // namespace

TEST_F(ResizeTest, EveryScreenIsRefittedAsAFreshStartOfTheNewSize) {
    // The manager is looked up when the act runs, because Title loads the scene anew for each
    // picture and a pointer taken here would belong to no loaded title.
    auto popup = [] { FindObjectOfType<TitleManager>()->OpenPopupReview(); };
    auto start = [] { FindObjectOfType<TitleManager>()->OnClickStart(); };
    struct Case {
        const char* what;
        std::function<void()> act;
        int after;  // frames between the act and the resize
    };
    const Case cases[] = {{"still title", nullptr, 0}, {"review popup open", popup, 10}, {"mid-fade", start, 6}};
    // Neighbours form the resizes, so five sizes give four changes: landscape to portrait,
    // portrait to a narrower and taller one, back again, and portrait to landscape. With three
    // cases that makes twelve comparisons.
    const Size sizes[] = {{800, 450}, {450, 800}, {375, 812}, {450, 800}, {800, 450}};
    for (const Case& c : cases)
        for (std::size_t i = 1; i < std::size(sizes); ++i) {
            const Size from = sizes[i - 1], to = sizes[i];
            auto resized = Title(from, 200, c.act, &to, c.after);
            // The fresh run spends the same 200 frames, act and delay as the resized one, so popup
            // and fade stand at the same moment and only the way the size was reached differs.
            auto fresh = Title(to, 200, c.act, nullptr, c.after);
            ASSERT_TRUE(resized && fresh);
            EXPECT_EQ(Differing(*resized, *fresh), 0)
                << c.what << ": " << from.w << "x" << from.h << " -> " << to.w << "x" << to.h;
        }
}

TEST_F(ResizeTest, ScriptResizesTheScreenAndRejectsMalformedSizes) {
    Automation script;
    std::string error;
    ASSERT_TRUE(script.LoadText("resize 800x450\nwait 1\n", error)) << error;
    script.Tick();
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 450);
    // The first, second and fourth are malformed, while 0x450 and the last two have the right form
    // and are refused for their values. Loading must fail, before any Tick.
    for (const char* bad : {"resize 800", "resize 800x", "resize 0x450", "resize 800x450x2", "resize 9000x450", "resize 8192x64"}) {
        Automation other;
        EXPECT_FALSE(other.LoadText(bad, error)) << bad;
        EXPECT_NE(error.find("resize takes WxH"), std::string::npos) << bad << ": " << error;
    }
}
