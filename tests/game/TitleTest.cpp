// Screen fitting, sprite sheets, and the title screen's language pictures and sound switch.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/flow/TitleManager.h"
#include "game/flow/URL.h"
#include "game/core/UserData.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/ScreenFitting.h"
#include "game/presentation/Sound.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class FittingTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        Screen::SetInsets({});
        Screen::SetSize(640, 1136);
        EngineTest::TearDown();
    }
    static Rect ViewportOn(int w, int h) {
        Screen::SetSize(w, h);
        auto* o = GameObject::Create("Camera");
        o->SetActive(false);
        auto* camera = o->AddComponent<Camera>();
        o->AddComponent<CameraAspectComponents>();
        o->SetActive(true);
        Rect r = camera->viewport;
        Frames(1);
        EXPECT_EQ(o->GetComponent<CameraAspectComponents>(), nullptr) << "removes itself";
        Object::DestroyImmediate(o);
        return r;
    }
};

}  // namespace

TEST_F(FittingTest, RoundsHalvesToEven) {
    struct Case {
        float in, out;
    };
    for (Case c : {Case{0.1244f, 0.12f}, Case{0.7512f, 0.75f}, Case{0.0901f, 0.09f}, Case{0.8197f, 0.82f}, Case{0.125f, 0.12f},
                   Case{0.375f, 0.38f}, Case{1.0f, 1.0f}})
        EXPECT_FLOAT_EQ(r2(c.in), c.out) << c.in;
}

// Both the size and the offset of the viewport are rounded to hundredths. On 1536x2048 the design
// ratio 640/1136 = 0.5634 over the screen's 0.75 gives 0.7512, so the width is 0.75, and half the
// rest, 0.1244, gives x = 0.12. On 1125x2436 the screen's 0.4618 over 0.5634 gives 0.8197, so the
// height is 0.82 and y is 0.09. On 1080x1920 the quotient 0.9984 rounds to 1, which leaves no
// bars.
TEST_F(FittingTest, ViewportLetterboxesOtherScreenShapes) {
    struct Case {
        int w, h;
        Rect viewport;
    };
    const Case cases[] = {
        {640, 1136, {0, 0, 1, 1}},          // the design: unchanged
        {1536, 2048, {0.12f, 0, 0.75f, 1}}, // 3:4, bars left and right
        {1125, 2436, {0, 0.09f, 1, 0.82f}}, // tall phone, bars top and bottom
        {1080, 1920, {0, 0, 1, 1}},         // 9:16 is within the design's rounding
        {750, 1334, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Rect r = ViewportOn(c.w, c.h);
        EXPECT_NEAR(r.x, c.viewport.x, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(r.y, c.viewport.y, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(r.w, c.viewport.w, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(r.h, c.viewport.h, 1e-6) << c.w << "x" << c.h;
    }
}

TEST_F(FittingTest, ACameraFittedBesideTheBannerGetsTheWholeDesignShapedScreenBack) {
    // A scene loaded while the banner keeps a strip is letterboxed for the smaller screen; once
    // the banner goes, a window of exactly the design's shape needs no bars at all.
    for (auto [w, h] : {std::pair{640, 1136}, std::pair{320, 568}, std::pair{1280, 2272}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetSize(w, h);
        Screen::SetInsets({0, 50});
        auto* o = GameObject::Create("Camera");
        o->SetActive(false);
        auto* camera = o->AddComponent<Camera>();
        o->AddComponent<CameraAspectComponents>();
        o->SetActive(true);
        EXPECT_LT(camera->viewport.w, 1.0f) << "pillarboxed beside the banner";
        Screen::SetInsets({});
        EXPECT_FLOAT_EQ(camera->viewport.x, 0);
        EXPECT_FLOAT_EQ(camera->viewport.y, 0);
        EXPECT_FLOAT_EQ(camera->viewport.w, 1);
        EXPECT_FLOAT_EQ(camera->viewport.h, 1);
        Object::DestroyImmediate(o);
    }
}

// A match of 0 scales by width and 1 by height. Width over height is 0.5625 and 0.75 in the rows
// that expect 1, and 0.5 and 0.55 in the rows that expect 0, so the switch lies between 0.55 and
// 0.5625.
TEST_F(FittingTest, CanvasMatchesWidthOnlyOnNarrowScreens) {
    struct Case {
        int w, h;
        float match;
    };
    for (Case c : {Case{1080, 1920, 1.0f}, Case{1080, 2160, 0.0f}, Case{1100, 2000, 0.0f}, Case{1536, 2048, 1.0f}}) {
        Screen::SetSize(c.w, c.h);
        auto* o = GameObject::Create("Canvas");
        o->SetActive(false);
        auto* scaler = o->AddComponent<CanvasScaler>();
        // Starts from a value that is neither expected result, so a component that left match
        // alone would fail every row.
        scaler->match = 0.5f;
        o->AddComponent<CanvasSizeAjust>();
        o->SetActive(true);
        EXPECT_FLOAT_EQ(scaler->match, c.match) << c.w << "x" << c.h;
        Object::DestroyImmediate(o);
    }
}

// The orthographic size is half the visible height. On the tall screen it grows to 2436 / 1125 *
// 320, about 692.9, which keeps 320 units, half the design width, visible on each side of the
// centre. On 1536x2048 the same formula would give about 426.7, less than the default 568, and the
// default stands.
TEST_F(FittingTest, NarrowScreensWidenTheCamera) {
    Screen::SetSize(1125, 2436);
    auto* o = GameObject::Create("Camera");
    o->SetActive(false);
    auto* camera = o->AddComponent<Camera>();
    // The default size is set while the object is still inactive, because activation is when the
    // component uses it.
    o->AddComponent<CameraAspectComponents2>()->DefaultOrthographicSize = 568;
    o->SetActive(true);
    EXPECT_NEAR(camera->orthographicSize, 2436.0f / 1125.0f * 320.0f, 1e-3);
    EXPECT_NEAR(camera->backgroundColor.a, 0.1f, 1e-6);
    Screen::SetSize(1536, 2048);
    o->SetActive(false);
    // A new component is added while the object is inactive, so that activation runs the fitting
    // again for the new screen. The camera still holds about 692.9 from the first run, so the last
    // check also shows that the default is written back.
    Object::DestroyImmediate(o->GetComponent<CameraAspectComponents2>());
    o->AddComponent<CameraAspectComponents2>()->DefaultOrthographicSize = 568;
    o->SetActive(true);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 568);
}

// The two paths differ only in the capital S of "OverSeas". Equal dictionary sizes alone would
// also hold for two empty sheets, hence the check that the first has sprites before they are
// compared.
TEST_F(FittingTest, SheetsReachTheSameSpritesUnderBothSpellingsAndReportMissingNames) {
    AtlasSprite a("Images/Overseas/Title_Texture_OverSeas");
    AtlasSprite b("Images/Overseas/Title_Texture_Overseas");
    ASSERT_FALSE(a.spriteDic.empty());
    EXPECT_EQ(a.spriteDic.size(), b.spriteDic.size());
    EXPECT_EQ(a.GetSprite("Logo")->texture, b.GetSprite("Logo")->texture);
    AtlasSprite popupSheet("Images/Popup");
    // A name the sheet lacks gives null and a log line that names it, so callers have to check the
    // result before using it.
    EXPECT_EQ(popupSheet.GetSprite("Logo"), nullptr);
    EXPECT_TRUE(logging::Contains("以下のspriteが見つかりません: Logo"));
}

namespace {

class TitleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BlackOutController::ForceDisable();
    }
    void Open(const std::string& language) {
        Initializer::SetLanguage(language);
        ASSERT_TRUE(SceneManager::LoadSceneNow("TitleScene"));
        Frames(3);
    }
    static std::string SpriteOf(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        if (!o) return "<missing>";
        if (auto* i = o->GetComponent<Image>()) return i->sprite ? i->sprite->texture ? std::to_string(i->sprite->texture->id()) : "" : "";
        if (auto* s = o->GetComponent<SpriteRenderer>()) return s->sprite ? std::to_string(s->sprite->texture->id()) : "";
        return "<none>";
    }
    static std::string SheetSprite(const std::string& sheet, const std::string& name) {
        auto s = AtlasSprite(sheet).GetSprite(name);
        return s ? std::to_string(s->texture->id()) : "<missing>";
    }
};

}  // namespace

// Where a sheet is given, it replaces four pictures, and two of them go by another name in the
// sheet: ButtonOtherApp shows "ClearButtonOtherApp" and PrivacyPolicy shows "PrivacyPolicy_en",
// for Japanese too. The languages without a sheet are the ones with a banner, and their logo and
// start button come from "Images/Title".
TEST_F(TitleTest, EachLanguageShowsItsOwnSheet) {
    struct Case {
        const char* language;
        const char* sheet;  // null: the scene's own pictures
        bool banner;
    };
    const Case cases[] = {{"Japanese", "Images/Title_Texture", false},
                          {"English", "Images/Overseas/Title_Texture_OverSeas", false},
                          {"ChineseSimplified", nullptr, true},
                          {"Korean", nullptr, true}};
    for (const Case& c : cases) {
        Open(c.language);
        EXPECT_EQ(GameObject::Find("Banner") != nullptr, c.banner) << c.language;
        if (c.sheet) {
            EXPECT_EQ(SpriteOf("Logo"), SheetSprite(c.sheet, "Logo")) << c.language;
            EXPECT_EQ(SpriteOf("ButtonStart"), SheetSprite(c.sheet, "ButtonStart")) << c.language;
            EXPECT_EQ(SpriteOf("ButtonOtherApp"), SheetSprite(c.sheet, "ClearButtonOtherApp")) << c.language;
            EXPECT_EQ(SpriteOf("PrivacyPolicy"), SheetSprite(c.sheet, "PrivacyPolicy_en")) << c.language;
        } else {
            EXPECT_EQ(SpriteOf("Logo"), SheetSprite("Images/Title", "Logo")) << c.language;
            EXPECT_EQ(SpriteOf("ButtonStart"), SheetSprite("Images/Title", "ButtonStart")) << c.language;
        }
    }
}

TEST_F(TitleTest, SoundSwitchTwiceReturnsAndItsTapSoundOnlyTurningOn) {
    Sound::Initialize();
    Open("English");
    ASSERT_TRUE(Sound::isEnable());
    EXPECT_NE(GameObject::Find("soundON"), nullptr);

    auto* title = FindObjectOfType<TitleManager>();
    title->SoundSwitchChange();
    EXPECT_FALSE(Sound::isEnable());
    EXPECT_EQ(UserData::GetInt("Sound_enable"), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f) << "the tap sound of turning off is muted in the same frame";
    EXPECT_EQ(GameObject::Find("soundON"), nullptr);
    EXPECT_NE(GameObject::Find("soundOFF"), nullptr);

    title->SoundSwitchChange();
    EXPECT_TRUE(Sound::isEnable());
    EXPECT_EQ(UserData::GetInt("Sound_enable"), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    ASSERT_TRUE(Sound::SE()["pyoko"]);
    EXPECT_TRUE(Sound::SE()["pyoko"]->audioSource->isPlaying()) << "heard when the tap turns sound on";
    EXPECT_NE(GameObject::Find("soundON"), nullptr);
}

// The Chinese title shows the partner banner at the bottom: it must leave the privacy-policy
// button its own taps and the bowl on the floor in view, on the design screen and on a tall one.
TEST_F(TitleTest, TheChineseBannerKeepsClearOfThePrivacyButtonAndTheBowl) {
    struct Case {
        float x, y;           // design pixels, from the top left
        const char* topmost;  // the object a tap there reaches
    };
    const Case cases[] = {
        {320, 918, "PrivacyPolicy"}, {320, 990, "PrivacyPolicy"},  // the button's top and bottom rows
        {320, 1005, "Background"},                                 // the gap between them
        {320, 1080, "Banner"},       {130, 1120, "Banner"},
        {520, 962, "Background"},    {520, 1000, "Background"},  // the bowl's rim and foot
    };
    // The size is set before each Open, so the scene is laid out for it. The cases stay in design
    // pixels, and DesignToScreen turns them into points on the current screen, bars included.
    for (auto [w, h] : {std::pair{640, 1136}, std::pair{1125, 2436}}) {
        Screen::SetSize(w, h);
        Open("ChineseSimplified");
        for (const Case& c : cases) {
            GameObject* hit = Input::Raycast(Input::DesignToScreen({c.x, c.y}));
            // Only the topmost object counts: a banner that reached over the button or the bowl
            // would be hit in place of the expected name.
            EXPECT_EQ(hit ? hit->name() : "<nothing>", c.topmost) << w << "x" << h << " at " << c.x << "," << c.y;
        }
    }
    // The loop ended on the tall screen, so the design size and a fresh scene come back before the
    // real tap.
    Screen::SetSize(640, 1136);
    Open("ChineseSimplified");
    logging::ClearCaptured();
    // The tap lands at y 985, just above the button's bottom row at 990 and on the side nearest
    // the banner, where an overlap would show first. The log was cleared just before, so the URL
    // found can only come from this tap.
    Input::InjectTap(Input::DesignToScreen({320, 985}));
    Frames(2);
    EXPECT_TRUE(logging::Contains("OpenURL: " + URL::PrivacyPolicyURL()));
    EXPECT_FALSE(logging::Contains("OpenURL: " + URL::TitleBannerURL()));
}

// The review popup's lower buttons keep a margin from the paper's edge and from each other.
TEST_F(TitleTest, ReviewButtonsStayInsideThePaper) {
    // The points are symmetric about the centre at 320: the buttons at 126 to either side, the
    // margin points at 248. Those outer points, 72 and 568, lie 14 pixels inside the paper, and a
    // tap there must reach the frame and not a button.
    for (const char* language : {"Japanese", "English", "ChineseSimplified"}) {
        Open(language);
        FindObjectOfType<TitleManager>()->OpenPopupReview();
        Frames(3);
        struct Case {
            float x;
            const char* topmost;
        };
        // The paper spans design x 58 to 582; the buttons' row is at y 828.
        for (Case c : {Case{72, "Frame"}, Case{194, "ButtonLater"}, Case{320, "Frame"}, Case{446, "ButtonNotShow"},
                       Case{568, "Frame"}}) {
            GameObject* hit = Input::Raycast(Input::DesignToScreen({c.x, 828}));
            EXPECT_EQ(hit ? hit->name() : "<nothing>", c.topmost) << language << " at x " << c.x;
        }
    }
}
