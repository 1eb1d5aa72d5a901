// The test banner has a strip of the window to itself: while it shows, the game is laid out in the
// rest of the window exactly as a fresh start at that smaller size, its taps reach the game there
// and the banner's taps reach the banner; hidden, or with the ads removed, the game has the whole
// window again.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "game/core/AdController.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/core/UserData.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "platform/desktop/AdSurface.h"
#include "platform/desktop/TestAdNetwork.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/ads/LSADSDK.h"
#include "sdk/ads/LarkspursAdMgr.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/AdsFixture.h"

using namespace engine;
using platform::TestAdNetwork;

namespace {

// Lays the game out at several window sizes with and without the test banner, and compares
// positions, taps and drawn pixels. Each case goes through Start, which rebuilds the engine,
// screen size, ads and item bar, and then Visit, which loads a scene and lets it settle. The
// reference is a start without ads in a window as small as the part the banner leaves free. Start
// must come before each new case, since the screen size and the ad state outlive a scene.
struct Size {
    int w, h;
};

// NotStarted leaves the ad manager uninitialised, so no banner appears and the game can serve as
// the reference picture.
enum class Ads { Started, NotStarted };

class BannerStripTest : public sdktest::SdkTest {
protected:
    void TearDown() override {
        TestAdNetwork::Reset();
        // The size belongs to the whole process, so the usual one is put back for later tests.
        Screen::SetSize(640, 1136);
        SdkTest::TearDown();
    }
    // A fresh start at SIZE with the SDK's ads started (the banner shows where the game asks for
    // it) or not, the bar holding items 1 to 6.
    void Start(Size size, Ads ads) {
        // Tests call Start several times in one run, so everything an earlier case changed is
        // reset here rather than in SetUp.
        Engine::Reset();
        SceneManager::ResetToEmpty("TestScene");
        BlackOutController::ForceDisable();
        testsupport::ResetAds();
        // Nothing is selected at first, so the tap on slot 1 has to make a visible change.
        UserData::SetSelectedItem(0);
        Initializer::SetLanguage("English");
        Screen::SetSize(size.w, size.h);
        for (int k = 1; k <= 6; ++k) UserData::SetItemNumber(k, k);
        UserData::SetFlag("TutorialFinish", true);
        GameObject* ad = GameObject::Create("AdController");
        ad->AddComponent<AdController>();
        SceneManager::DontDestroyOnLoad(ad);
        // Comes last, when the controller and the window size the banner depends on are already in
        // place.
        if (ads == Ads::Started) GameAdManager::Instance()->Init();
    }
    static void Visit(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene)) << scene;
        Frames(30);
    }
    // The strip is 50 units high on a scale where the window's shorter side is 360. 640x1136 gives
    // 88.9, so 89 pixels; 450x800 and 800x450 both give 62.5, which lround takes up to 63.
    static int Strip(Size s) { return int(std::lround(50.0 * std::min(s.w, s.h) / 360.0)); }

    // OBJECT's rectangle in the game screen's pixels.
    static Rect ScreenRect(GameObject* object) {
        // Takes two opposite corners from the object's own space through the canvas to the screen.
        // The minimum and the absolute difference keep the size positive if an axis is flipped; a
        // turned object would not be measured correctly by two corners.
        Canvas* canvas = ui::RootCanvasOf(object);
        Rect r = ui::LocalRect(object->transform());
        auto m = ui::LocalToCanvas(object->transform());
        Vec2 a = canvas->CanvasToScreen(m.Apply({r.x, r.y})),
             b = canvas->CanvasToScreen(m.Apply({r.x + r.w, r.y + r.h}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // Rows FROM to FROM + HEIGHT of IMAGE.
    static Texture Rows(const Texture& image, int from, int height) {
        Texture out(image.width(), height);
        // Four bytes for each pixel. The caller must keep FROM + HEIGHT within the image, as the
        // copy does not check it.
        const std::size_t row = std::size_t(image.width()) * 4;
        std::copy(image.pixels().begin() + long(row * from), image.pixels().begin() + long(row * (from + height)),
                  out.pixels().begin());
        return out;
    }
    static long Differing(const Texture& a, const Texture& b) {
        // Pictures of different sizes give -1, so a comparison with 0 fails instead of reading
        // past the smaller one.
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

// Tall windows of different shapes and one wide one, where the strip is measured from the height
// instead of the width.
const Size kSizes[] = {{640, 1136}, {450, 800}, {375, 812}, {800, 450}};

}  // namespace

TEST_F(BannerStripTest, TheItemBarLiesAboveTheBannerAndEachTapReachesWhatItShows) {
    for (Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Start(size, Ads::Started);
        Visit("GameScene");
        ASSERT_TRUE(TestAdNetwork::IsBannerShown());
        const int strip = Strip(size);
        EXPECT_EQ(Screen::insetBottom(), strip);
        EXPECT_EQ(Screen::insetTop(), 0);
        EXPECT_EQ(Screen::width(), size.w);
        // The game sees only what is left: 1136 - 89 = 1047 rows in the first case.
        EXPECT_EQ(Screen::height(), size.h - strip);

        for (int k = 1; k <= 6; ++k) {
            GameObject* slot = GameObject::Find("ItemButton_" + std::to_string(k));
            ASSERT_NE(slot, nullptr);
            Rect r = ScreenRect(slot);
            EXPECT_GE(r.y, 0.0f) << "slot " << k << " reaches into the banner's strip";
            EXPECT_LE(r.y + r.h, float(Screen::height())) << "slot " << k;
            // Slot k holds item k, so the selected item names the slot that took the tap. The last
            // pass leaves 6 selected, which the banner's tap below must not change.
            Input::InjectTap({r.x + r.w / 2, r.y + r.h / 2});
            Frames(2);
            EXPECT_EQ(UserData::selectedItem(), k) << "the tap on slot " << k;
        }

        // The strip, below the game: the banner takes the tap, the game hears nothing of it.
        const Vec2 inStrip{float(size.w) / 2, -float(strip) / 2};
        // Screen positions start at the bottom of the game's part, so the strip has negative y.
        // With a strip of 89 this point is at -44.5, and -90 further down is already outside the
        // window.
        GameObject* hit = Input::Raycast(inStrip);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), TestAdNetwork::kBannerName);
        // Clears the log so that the click callback found below can only come from this tap.
        logging::ClearCaptured();
        Input::InjectTap(inStrip);
        Frames(2);
        EXPECT_TRUE(logging::Contains("onADClickCallback")) << "the banner was not tapped";
        EXPECT_EQ(UserData::selectedItem(), 6) << "the game heard the banner's tap";
        EXPECT_EQ(Input::Raycast({float(size.w) / 2, -float(strip) - 1}), nullptr) << "below the window";
    }
}

TEST_F(BannerStripTest, TheGameBesideTheBannerIsAFreshStartOfTheSmallerSize) {
    struct Case {
        Size size;
        int gravity;
    };
    // Gravity 87 puts the strip below the game and 48 puts it above.
    const Case cases[] = {{{640, 1136}, 87}, {{450, 800}, 87}, {{450, 800}, 48}, {{800, 450}, 87}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.w) + "x" + std::to_string(c.size.h) + " gravity " +
                     std::to_string(c.gravity));
        Start(c.size, Ads::Started);
        // Set after the ads have started and before the visit that brings the banner up.
        com::vettle::larkspurs::LSADSDK::Instance()->SetBannerLayoutGravity(
            com::vettle::larkspurs::LSADSDK::LSADBannerGravity(c.gravity));
        Visit("GameScene");
        ASSERT_TRUE(TestAdNetwork::IsBannerShown());
        const int strip = Strip(c.size), game = c.size.h - strip;
        // The first picture is the whole window with the strip; the second is the game's part
        // alone, as the game's own screenshots see it.
        auto window = OffscreenFrame::Render();
        auto shared = Screenshot::Capture();
        ASSERT_TRUE(window && shared);
        ASSERT_EQ(window->height(), c.size.h);
        // Picture rows run from the top. For 450x800 the strip is 63 and the game 737: with the
        // banner below, the game has rows 0 to 736; with it above, rows 63 to 799.
        const Texture gameRows = Rows(*window, c.gravity == 48 ? strip : 0, game);
        const Texture stripRows = Rows(*window, c.gravity == 48 ? 0 : game, strip);

        // The same width and only the game's height, without ads: 450x737 in the example above.
        // Start discards the running game, so the pictures with the banner had to be taken before
        // it.
        Start({c.size.w, game}, Ads::NotStarted);
        Visit("GameScene");
        ASSERT_FALSE(TestAdNetwork::IsBannerShown());
        auto fresh = OffscreenFrame::Render();
        ASSERT_TRUE(fresh);
        EXPECT_EQ(Differing(gameRows, *fresh), 0) << "the window's game rows";
        EXPECT_EQ(Differing(*shared, *fresh), 0) << "the game's own screenshot";
        // The strip shows the banner: its frame colour at the edge, its pale face inside.
        auto at = [&](int x, int y) { return &stripRows.pixels()[(std::size_t(y) * stripRows.width() + x) * 4]; };
        const std::uint8_t* edge = at(1, strip / 2);
        const std::uint8_t* face = at(c.size.w / 2, strip * 15 / 100);
        EXPECT_EQ((std::array<int, 3>{edge[0], edge[1], edge[2]}), (std::array<int, 3>{0x4a, 0x3b, 0x38}));
        EXPECT_EQ((std::array<int, 3>{face[0], face[1], face[2]}), (std::array<int, 3>{0xf7, 0xee, 0xd9}));
    }
}

TEST_F(BannerStripTest, TheBannersLabelsLaidOutAheadAreTakenAndDrawExactlyAsLaidOutInTheFrame) {
    struct Case {
        Size size;
        int gravity;
    };
    // 1125 x 2436 scales the banner's face by a hair under 1 in its strip.
    const Case cases[] = {{{450, 800}, 87}, {{1125, 2436}, 87}, {{1125, 2436}, 48}, {{640, 1136}, 87}, {{800, 450}, 87}};
    // Each case is drawn twice, first with the labels laid out ahead and then with them laid out
    // in the frame, and the two pictures must match.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.w) + "x" + std::to_string(c.size.h) + " gravity " +
                     std::to_string(c.gravity));
        std::shared_ptr<Texture> pictures[2];
        for (bool ahead : {true, false}) {
            engine::text::Shutdown();  // nothing laid out ahead from before
            Start(c.size, Ads::Started);
            com::vettle::larkspurs::LSADSDK::Instance()->SetBannerLayoutGravity(
                com::vettle::larkspurs::LSADSDK::LSADBannerGravity(c.gravity));
            std::size_t kept = 0;
            if (ahead) {
                // The labels are asked for after Start, when the window has this case's size.
                for (const TextJob& job : platform::AdSurface::BannerLabels()) engine::text::RenderAhead(job);
                kept = engine::text::KeptAhead();
                ASSERT_GE(kept, 2u);
            }
            Visit("GameScene");
            ASSERT_TRUE(TestAdNetwork::IsBannerShown());
            pictures[ahead ? 0 : 1] = OffscreenFrame::Render();
            ASSERT_TRUE(pictures[ahead ? 0 : 1]);
            if (ahead) {
                // Drawing takes a prepared label out of the store, so two fewer kept means that
                // the badge and the caption were both used.
                EXPECT_EQ(engine::text::KeptAhead(), kept - 2) << "the badge and the caption were laid out again";
                EXPECT_TRUE(platform::AdSurface::BannerLabels().empty() ||
                            platform::AdSurface::BannerLabels().size() == kept - 2)
                    << "the shown banner's own labels are named again";
            }
        }
        // Compares every byte with no tolerance, unlike Differing, because both ways must draw
        // exactly the same.
        EXPECT_TRUE(pictures[0]->pixels() == pictures[1]->pixels());
    }
    // Drops the labels still kept, so that later tests do not find them.
    engine::text::Shutdown();
}

TEST_F(BannerStripTest, WithoutABannerTheGameHasTheWholeWindow) {
    const Size size{450, 800};
    // A screen without a banner after one with it.
    Start(size, Ads::Started);
    Visit("GameScene");
    ASSERT_TRUE(TestAdNetwork::IsBannerShown());
    Visit("TitleScene");
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
    EXPECT_EQ(Screen::insetBottom(), 0);
    EXPECT_EQ(Screen::height(), size.h);
    // Taken now because the next Start discards this scene.
    auto afterBanner = OffscreenFrame::Render();

    Start(size, Ads::NotStarted);
    Visit("TitleScene");
    auto fresh = OffscreenFrame::Render();
    ASSERT_TRUE(afterBanner && fresh);
    EXPECT_EQ(Differing(*afterBanner, *fresh), 0);

    // Ads removed on the game screen: the banner goes at once; the next visit asks for none.
    Start(size, Ads::Started);
    Visit("GameScene");
    // Makes sure the strip is there first, so that the full height below is a real change.
    ASSERT_EQ(Screen::height(), size.h - Strip(size));
    GameAdManager::Instance()->SetAdRemove(true);
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
    // No frame is run after the removal: the height has to be given back within the call itself.
    EXPECT_EQ(Screen::height(), size.h);
    Visit("GameScene");
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
    EXPECT_EQ(Screen::height(), size.h);
    // Removal is turned off again so that the next part tests a failed load and not removed ads.
    GameAdManager::Instance()->SetAdRemove(false);

    // A banner that fails to load keeps no strip either.
    Start(size, Ads::Started);
    // Set before the visit, because that is when the game asks for the banner.
    TestAdNetwork::SetBehaviour(platform::AdBehaviour::NoFill);
    Visit("GameScene");
    EXPECT_FALSE(TestAdNetwork::IsBannerShown());
    EXPECT_EQ(Screen::height(), size.h);
}
