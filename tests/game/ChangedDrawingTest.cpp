// The window draws only what changed since its last frame. Through the title's opening
// animation, a strip of the window taken from the game and given back, a popup and a fade, the
// picture it keeps must equal a full redraw of every frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/FrameList.h"
#include "engine/Prefab.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/flow/MangaSceneManager.h"
#include "game/flow/TitleManager.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoftwareTarget.h"

using namespace engine;

namespace {

using Target = testsupport::SoftwareTarget;

class ChangedDrawingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BlackOutController::ForceDisable();
        Initializer::SetLanguage("English");
        SceneManager::DontDestroyOnLoad(Instantiate("Prefabs/BlackOut"));
    }
    void TearDown() override {
        Screen::SetInsets({});
        Screen::SetSize(640, 1136);
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(ChangedDrawingTest, DrawingOnlyTheChangesKeepsThePictureOfAFullRedraw) {
    for (auto [w, h] : {std::pair{450, 800}, {1125, 2436}}) {
        Screen::SetSize(w, h);
        ASSERT_TRUE(SceneManager::LoadSceneNow("TitleScene"));
        Target kept(w, h), whole(w, h);
        int partial = 0;
        for (int frame = 0; frame < 260; ++frame) {
            if (frame == 60) Screen::SetInsets({0, 50});  // a banner's strip at the bottom,
            if (frame == 90) Screen::SetInsets({50, 0});  // moved to the top,
            if (frame == 110) Screen::SetInsets({});      // and gone
            if (frame == 120) FindObjectOfType<TitleManager>()->OpenPopupReview();
            if (frame == 200) FindObjectOfType<TitleManager>()->OnClickStart();  // fades out to the story
            Engine::Frame(1.0 / 60.0);
            auto f = frame::Collect();
            auto areas = kept.frame->DrawChanges(f, w, h, false);
            if (!areas.empty() && (areas[0].w < w || areas[0].h < h)) ++partial;
            SDL_RenderFlush(kept.renderer);
            whole.frame->Draw(f, w, h);
            SDL_RenderFlush(whole.renderer);
            ASSERT_EQ(kept.Differing(whole), 0) << w << "x" << h << ", frame " << frame;
        }
        EXPECT_GT(partial, 30) << "most animation frames redraw only part of the screen";
    }
}

// The window drawn through a kept picture: the fade's overlay is blended over the kept picture
// (or, opaque, filled with nothing drawn under it) instead of being drawn into it; what it hides
// is drawn between frames (in a wait cut short on some frames), as the window does. Through the
// same frames, and the whole fade out, hold and fade in, the window must equal a full redraw, in
// a format with alpha and in one without.
TEST_F(ChangedDrawingTest, TheWindowComposedFromAKeptPictureEqualsAFullRedraw) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (auto [w, h] : {std::pair{450, 800}, {1125, 2436}}) {
            Screen::SetSize(w, h);
            ASSERT_TRUE(SceneManager::LoadSceneNow("TitleScene"));
            Target kept(w, h, format), whole(w, h, format);
            SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
            int blended = 0, drawnAhead = 0;
            for (int frame = 0; frame < 150; ++frame) {
                if (frame == 20) Screen::SetInsets({0, 50});
                if (frame == 30) Screen::SetInsets({});
                if (frame == 40) FindObjectOfType<TitleManager>()->OpenPopupReview();
                if (frame == 100) FindObjectOfType<TitleManager>()->OnClickStart();
                if (frame == 115) Screen::SetInsets({0, 50});  // a strip taken while the screen is black
                Engine::Frame(1.0 / 60.0);
                auto f = frame::Collect();
                auto areas = kept.frame->Compose(f, kept.surface, window, false);
                if (BlackOutController::isBlackOuting() && !areas.empty()) ++blended;
                whole.frame->Draw(f, w, h);
                SDL_RenderFlush(whole.renderer);
                ASSERT_EQ(Target::DifferingPixels(window, whole.surface), 0)
                    << SDL_GetPixelFormatName(format) << " " << w << "x" << h << ", frame " << frame;
                if (kept.frame->hiding()) {
                    drawnAhead += kept.frame->DrawOwed(frame::Collect(), w, h, frame % 2 ? 1.0 : 0.0005);
                    ASSERT_EQ(Target::DifferingPixels(window, whole.surface), 0) << "the window is left alone";
                }
            }
            EXPECT_GT(blended, 20) << "the fade changed the window on its frames";
            EXPECT_GT(drawnAhead, 0) << "what the black hid was drawn before it lifted";
            SDL_FreeSurface(window);
        }
    }
}

// The comic's page turn: the strip of pages slides sideways, turned on, back, and again while it
// still slides; the window's picture is scrolled and only what the scroll cannot give is drawn.
// Then the comic fades out, blended from the kept picture, which must have caught up with the
// window. Every frame of the window must equal a full redraw.
TEST_F(ChangedDrawingTest, APageTurnComposedFromAKeptPictureEqualsAFullRedraw) {
    for (auto [w, h] : {std::pair{450, 800}, {1125, 2436}}) {
        Screen::SetSize(w, h);
        ASSERT_TRUE(SceneManager::LoadSceneNow("MangaScene"));
        Target kept(w, h), whole(w, h);
        SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        int turning = 0;
        int fading = 0;
        for (int frame = 0; frame < 145; ++frame) {
            auto* comic = FindObjectOfType<MangaSceneManager>();
            ASSERT_TRUE(comic || frame > 125);
            if (frame == 30 || frame == 75 || frame == 85) comic->OnClickButtonNext();
            if (frame == 60) comic->OnClickButtonReturn();
            if (frame == 125) LayoutController::ChangeScene("GameScene");  // fades out over the kept picture
            if (frame > 125 && BlackOutController::isBlackOuting()) ++fading;
            Engine::Frame(1.0 / 60.0);
            auto f = frame::Collect();
            auto areas = kept.frame->Compose(f, kept.surface, window, false);
            if (frame > 30 && !areas.empty()) ++turning;
            whole.frame->Draw(f, w, h);
            SDL_RenderFlush(whole.renderer);
            ASSERT_EQ(Target::DifferingPixels(window, whole.surface), 0) << w << "x" << h << ", frame " << frame;
        }
        EXPECT_GT(turning, 40) << "the pages moved on the window";
        EXPECT_GT(kept.frame->scrolls(), 20) << "the slide scrolled the kept picture";
        EXPECT_GT(fading, 10) << "the comic faded out";
        SDL_FreeSurface(window);
    }
}

// While the comic sits still, the page a turn brings into view is scaled ahead, so that the
// turn's frames do not scale it themselves (the back button that appears with the turn is still
// scaled when it shows); the window equals a full redraw throughout.
TEST_F(ChangedDrawingTest, TheNextPageIsScaledWhileTheComicSitsStill) {
    const int w = 450, h = 800;
    Screen::SetSize(w, h);
    std::map<bool, int> duringTurn;
    for (bool ahead : {false, true}) {
        ASSERT_TRUE(SceneManager::LoadSceneNow("MangaScene"));
        Target kept(w, h), whole(w, h);
        SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int frame = 0; frame < 80; ++frame) {
            if (frame == 40) {
                if (ahead) {
                    for (int i = 0; i < 4; ++i) kept.frame->PrepareAhead(frame::Collect(), 1.0);
                    EXPECT_TRUE(kept.frame->PrepareAhead(frame::Collect(), 1.0)) << "nothing left to scale";
                }
                duringTurn[ahead] = -kept.frame->scaledWhileDrawing();
                FindObjectOfType<MangaSceneManager>()->OnClickButtonNext();
            }
            Engine::Frame(1.0 / 60.0);
            auto f = frame::Collect();
            kept.frame->Compose(f, kept.surface, window, false);
            whole.frame->Draw(f, w, h);
            SDL_RenderFlush(whole.renderer);
            ASSERT_EQ(Target::DifferingPixels(window, whole.surface), 0) << ahead << ", frame " << frame;
        }
        duringTurn[ahead] += kept.frame->scaledWhileDrawing();
        SDL_FreeSurface(window);
    }
    EXPECT_GT(duringTurn[false], 0) << "a page coming into view needs a scaled copy";
    EXPECT_EQ(duringTurn[true], duringTurn[false] - 1) << "the page coming into view was scaled ahead";
}
