// The story screen's page table through real taps, the clear and game-over screens, and the
// pre-video screen against a stand-in for the advertising door that succeeds, fails or never
// answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Input.h"
#include "engine/Prefab.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/core/AdController.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/flow/MangaSceneManager.h"
#include "game/flow/MovieAdBeforeManager.h"
#include "game/core/UserData.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/ScreenFitting.h"
#include "game/presentation/Sound.h"
#include "tests/sdk/SdkFixture.h"

using namespace engine;

namespace {

// A data folder of its own and the desktop share sheet captured (the SDK fixture).
class StoryTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        Input::Reset();
        BlackOutController::ForceDisable();
        Sound::Initialize();
        GameObject* overlay = Instantiate("Prefabs/BlackOut");
        ASSERT_NE(overlay, nullptr);
        SceneManager::DontDestroyOnLoad(overlay);
        Initializer::SetLanguage("English");
    }
    // Loads SCENE and lets its set-up and the taps' first wait (0.3 s) pass.
    static void Open(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        Frames(25);
    }
    // A tap through the real pointer path, then one frame for it to be delivered.
    static void Tap(const std::string& name) {
        Vec2 centre;
        GameObject* o = Input::FindHittable(name, &centre);
        ASSERT_NE(o, nullptr) << name << " cannot be hit";
        Input::InjectTap(centre);
        Frames(1);
    }
    static MangaSceneManager* Manga() {
        GameObject* o = GameObject::Find("MangaSceneManager");
        return o ? o->GetComponent<MangaSceneManager>() : nullptr;
    }
    static float StripX(const std::string& strip) {
        GameObject* o = GameObject::Find(strip);
        return o ? o->transform()->localPosition.x : 12345.0f;
    }
    static bool Active(const std::string& name) { return GameObject::Find(name) != nullptr; }
    static std::string Scene() { return SceneManager::GetActiveScene()->name(); }
    // Frames until the fade has loaded the next scene (14 frames out, loaded at the end of the
    // 14th) and its set-up has run.
    static void FinishSceneChange() { Frames(20); }
    static const Sprite* SpriteOn(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        if (!o) return nullptr;
        if (auto* i = o->GetComponent<Image>()) return i->sprite.get();
        if (auto* s = o->GetComponent<SpriteRenderer>()) return s->sprite.get();
        return nullptr;
    }
    static bool SoundPlayed(const std::string& effect) {
        auto it = Sound::SE().find(effect);
        return it != Sound::SE().end() && it->second;
    }
};

}  // namespace

TEST_F(StoryTest, PageTableTurnsTheStripAndLeadsOnFromTheLastPage) {
    struct Case {
        bool gameClear;
        std::string taps;  // N: next, R: return (taps); r: return called while it is hidden
        int page;          // clickCount afterwards
        bool returnShown;
        const char* nextScene;  // the scene the taps lead to, or null
    };
    const Case cases[] = {
        {false, "", 0, false, nullptr},
        {false, "r", 0, false, nullptr},  // return on the first page changes nothing
        {false, "N", 1, true, nullptr},
        {false, "NNR", 1, true, nullptr},
        {false, "NNNNN", 5, true, nullptr},  // the sixth page, at x = -5000
        {false, "NNNNNR", 4, true, nullptr},
        {false, "NNNNNN", 5, true, "GameScene"},
        {true, "", 0, false, nullptr},
        {true, "N", 1, true, nullptr},
        {true, "NR", 0, false, nullptr},
        {true, "NN", 1, true, "ClearScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gameClear ? "ending " : "opening ") + c.taps);
        BlackOutController::ForceDisable();  // each case starts with no change on its way
        UserData::SetFlag("GameClear", c.gameClear);
        Open("MangaScene");
        const char* strip = c.gameClear ? "Ending" : "Opening";
        EXPECT_TRUE(Active(strip));
        EXPECT_FALSE(Active(c.gameClear ? "Opening" : "Ending"));
        Sound::SE().clear();
        for (char t : c.taps) {
            if (t == 'r')
                Manga()->OnClickButtonReturn();
            else
                Tap(t == 'N' ? "ButtonNext" : "ButtonReturn");
            EXPECT_TRUE(SoundPlayed("pyoko"));
            Frames(20);  // a return button just shown takes taps after its first wait
        }
        if (c.nextScene) {
            FinishSceneChange();
            EXPECT_EQ(Scene(), c.nextScene);
            continue;
        }
        Frames(30);  // the last slide (0.5 s) ends
        ASSERT_NE(Manga(), nullptr);
        EXPECT_EQ(Manga()->clickCount, c.page);
        EXPECT_FLOAT_EQ(StripX(strip), -1000.0f * c.page);
        EXPECT_EQ(Active("ButtonReturn"), c.returnShown);
        EXPECT_EQ(Manga()->status, c.gameClear ? "Ending" : "Opening");
        EXPECT_FALSE(LayoutController::IsChangingScene());
    }
}

TEST_F(StoryTest, TapsAfterTheThreeFrameLockoutCountAndTapsDuringTheFadeDoNot) {
    Open("MangaScene");
    for (int i = 1; i <= 4; ++i) {
        Tap("ButtonNext");
        EXPECT_EQ(Manga()->clickCount, i);
        Frames(3);  // the three locked frames pass
    }
    // Inside the lockout: the second tap is refused.
    Tap("ButtonNext");
    Frames(1);
    Tap("ButtonNext");
    EXPECT_EQ(Manga()->clickCount, 5);
    EXPECT_TRUE(logging::Contains("高速タップ防止"));
    Frames(3);
    Tap("ButtonNext");  // from the sixth page: the fade to the game begins
    ASSERT_TRUE(BlackOutController::isBlackOuting());
    const int before = Manga()->clickCount;
    for (const char* button : {"ButtonReturn", "ButtonNext"}) {
        Frames(4);
        Vec2 centre;
        ASSERT_TRUE(Input::HitCentre(GameObject::Find(button), centre));
        Input::InjectTap(centre);
        Frames(1);
    }
    EXPECT_EQ(Manga()->clickCount, before) << "taps during the fade change nothing";
    EXPECT_FALSE(logging::Contains("ignored: a scene change is already running"));
    FinishSceneChange();
    EXPECT_EQ(Scene(), "GameScene");
}

TEST_F(StoryTest, EachLanguageLettersThePagesFromItsOwnSheets) {
    struct Case {
        const char* language;
        const char* manga1;
        const char* manga2;
    };
    const Case cases[] = {
        {"Japanese", "Images/Manga1_Texture", "Images/Manga2_Texture"},
        {"English", "Images/Overseas/Manga1_Texture_OverSeas", "Images/Overseas/Manga2_Texture_OverSeas"},
        {"ChineseSimplified", "Images/Chinese/Manga1_Texture_OverSeas", "Images/Chinese/Manga2_Texture_OverSeas"},
        {"Korean", "Images/Chinese/Manga1_Texture_OverSeas", "Images/Chinese/Manga2_Texture_OverSeas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Initializer::SetLanguage(c.language);
        Open("MangaScene");
        AtlasSprite sheet1(c.manga1), sheet2(c.manga2);
        for (int i = 1; i <= 6; ++i) {
            const std::string name = "OpeningManga_" + std::to_string(i);
            EXPECT_EQ(SpriteOn(name)->texture, sheet1.GetSprite(name)->texture) << name;
        }
        EXPECT_EQ(SpriteOn("ButtonNext")->texture, sheet1.GetSprite("ButtonNext")->texture);
        UserData::SetFlag("GameClear", true);
        Open("MangaScene");
        for (int i = 1; i <= 2; ++i) {
            const std::string name = "EndingManga_" + std::to_string(i);
            EXPECT_EQ(SpriteOn(name)->texture, sheet2.GetSprite(name)->texture) << name;
        }
        Tap("ButtonNext");
        EXPECT_EQ(SpriteOn("ButtonReturn")->texture, sheet2.GetSprite("ButtonReturn")->texture);
        UserData::SetFlag("GameClear", false);
        BlackOutController::ForceDisable();
    }
}

TEST_F(StoryTest, ClearScreenShowsTheBannerAndItsMarkLandsWithTheClosingSound) {
    for (const char* language : {"Japanese", "English", "ChineseSimplified"}) {
        SCOPED_TRACE(language);
        Initializer::SetLanguage(language);
        logging::ClearCaptured();
        Sound::SE().clear();
        Open("ClearScene");
        EXPECT_TRUE(logging::Contains("[GameAdManager]Show Banner ad"));
        EXPECT_FALSE(logging::Contains("[GameAdManager]Remove Banner ad"));
        Frames(30);
        EXPECT_TRUE(SoundPlayed("Owari")) << "the mark's arrival plays the closing sound";
        const char* sheet = std::string(language) == "Japanese"  ? "Images/Title_Texture"
                            : std::string(language) == "English" ? "Images/Overseas/Title_Texture_OverSeas"
                                                                 : "Images/Chinese/Title_Texture_Overseas";
        AtlasSprite titles(sheet);
        const std::pair<const char*, const char*> images[] = {{"EndMark", "ClearFinishMark"},
                                                              {"ButtonTop", "ClearButtonTop"},
                                                              {"ButtonReview", "ClearButtonReview"},
                                                              {"ButtonOtherApp", "ClearButtonOtherApp"},
                                                              {"Banner", "banner"}};
        for (auto [object, sprite] : images)
            EXPECT_EQ(SpriteOn(object)->texture, titles.GetSprite(sprite)->texture) << object;
    }
    Tap("ButtonTop");
    FinishSceneChange();
    EXPECT_EQ(Scene(), "TitleScene");
}

namespace {

// The advertising door as the pre-video screen sees it: it keeps the actions it is given so a
// test can answer with either, or never.
struct VideoDouble {
    int requests = 0;
    MovieAdBeforeManager::Action success;
    MovieAdBeforeManager::Action failure;
    void Install() {
        MovieAdBeforeManager::SetVideoRequest([this](MovieAdBeforeManager::Action s, MovieAdBeforeManager::Action f) {
            ++requests;
            success = std::move(s);
            failure = std::move(f);
        });
    }
};

}  // namespace

TEST_F(StoryTest, PreVideoScreenStopsTheMusicAndMovesOnOnlyAfterAWatchedVideo) {
    VideoDouble video;
    video.Install();
    Sound::PlayBGM("game", 1);
    Open("MovieAdBeforeScene");
    EXPECT_TRUE(Sound::BGM().empty()) << "all sound stopped";
    EXPECT_TRUE(SoundPlayed("Thinking"));
    EXPECT_TRUE(logging::Contains("[GameAdManager]Remove Banner ad"));

    // Never answers: the screen waits, nothing opens, nothing moves on.
    Tap("ButtonOk");
    EXPECT_EQ(video.requests, 1);
    Frames(600);
    EXPECT_EQ(Scene(), "MovieAdBeforeScene");
    EXPECT_FALSE(Active("Popup_NoMovie"));
    Tap("ButtonOk");
    EXPECT_EQ(video.requests, 1) << "a second OK before the first is answered asks for nothing";

    // Fails: the no-video popup tells the player; closing it leaves OK to try again.
    video.failure();
    EXPECT_TRUE(logging::Contains("播放视频广告失败"));
    Frames(3);
    EXPECT_TRUE(Active("Popup_NoMovie"));
    EXPECT_FALSE(AdController::videoJustWatched());
    Frames(25);
    Tap("ButtonClose");
    Frames(2);
    EXPECT_FALSE(Active("Popup_NoMovie"));
    EXPECT_EQ(Scene(), "MovieAdBeforeScene");

    // Succeeds: the answer goes to this screen, which moves on; the return from the video is no
    // pause.
    Tap("ButtonOk");
    EXPECT_EQ(video.requests, 2);
    video.success();
    EXPECT_TRUE(logging::Contains("播放视频广告成功"));
    EXPECT_TRUE(AdController::videoJustWatched());
    EXPECT_TRUE(LayoutController::IsChangingScene());
    video.success();  // the same answer twice moves on once
    Frames(1);
    EXPECT_TRUE(LayoutController::IsChangingScene());
    FinishSceneChange();
    EXPECT_EQ(Scene(), "GameOverScene");
}

TEST_F(StoryTest, NoVideoPopupSpeaksThePlayersLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Japanese", "ただいま見れる動画はありません\n時間をおいてから\n再度お試しください"},
        {"English", "No videos right now.\nPlease try again\na little later."},
        {"ChineseSimplified", "暂时没有可以播放的广告视频\n请过一段时间之后\n再次尝试"}};
    for (auto [language, message] : cases) {
        Initializer::SetLanguage(language);
        Open("MovieAdBeforeScene");
        MovieAdBeforeManager* screen = GameObject::Find("MovieAdBeforeManager")->GetComponent<MovieAdBeforeManager>();
        screen->OpenPopupNoMovie();
        Frames(3);
        GameObject* text = GameObject::Find("Popup_NoMovie")->transform()->Find("Text")->gameObject();
        EXPECT_EQ(text->GetComponent<Text>()->text, message) << language;
    }
}

TEST_F(StoryTest, AWatchedVideoThisScreenDidNotAskForIsDropped) {
    VideoDouble video;
    video.Install();
    AdController::VideoWatched();  // a success from elsewhere
    Open("MovieAdBeforeScene");
    Frames(30);
    EXPECT_EQ(Scene(), "MovieAdBeforeScene");
    EXPECT_EQ(video.requests, 0);
}

TEST_F(StoryTest, GameOverIsSilentKeepsEveryFlagAndContinuesIntoTheGame) {
    UserData::SetFlag("VisitRoom6", true);
    UserData::SetFlag("GameOver", true);
    UserData::SetItemNumber(1, 7);
    Open("MovieAdBeforeScene");
    Sound::SE().clear();
    Open("GameOverScene");
    EXPECT_TRUE(Sound::BGM().empty());
    EXPECT_TRUE(Sound::SE().empty()) << "the game-over screen starts no sound";
    EXPECT_TRUE(logging::Contains("[GameAdManager]Remove Banner ad"));
    Tap("ButtonTwitter");
    Frames(20);  // the share takes its screenshot at the end of a frame, then waits 0.2 s
    const std::string shared = fs::ReadText(Path("shared/share.txt")).value_or("");
    EXPECT_EQ(shared.rfind("【Nine Rooms】\nI'm trying to escape from nine rooms", 0), 0u) << shared;
    EXPECT_NE(shared.find("https://"), std::string::npos) << "the store link is shared: " << shared;
    EXPECT_TRUE(fs::Exists(Path("shared/screencapture.jpg")));
    EXPECT_FALSE(opened.empty()) << "the desktop is handed the share";
    Tap("ButtonContinue");
    FinishSceneChange();
    EXPECT_EQ(Scene(), "GameScene");
    EXPECT_TRUE(UserData::GetFlag("VisitRoom6"));
    EXPECT_TRUE(UserData::GetFlag("GameOver")) << "the room's own set-up clears it, not the game-over screen";
    EXPECT_EQ(UserData::GetItemNumber(1), 7);
}

// The game-over screen has a picture of its own in every language (the comic's last opening page,
// with its cheerful caption, is not it), and its buttons sit on the plain floor below it.
TEST_F(StoryTest, TheGameOverScreenShowsItsOwnPictureInEveryLanguage) {
    for (const char* language : {"Japanese", "English", "ChineseSimplified"}) {
        SCOPED_TRACE(language);
        Initializer::SetLanguage(language);
        Open("GameOverScene");
        GameObject* background = GameObject::Find("Background");
        ASSERT_NE(background, nullptr);
        auto* image = background->GetComponent<Image>();
        ASSERT_TRUE(image && image->sprite);
        EXPECT_EQ(image->sprite->name, "Background") << "not the game-over picture";
        for (const char* button : {"ButtonContinue", "ButtonTwitter"}) {
            GameObject* o = GameObject::Find(button);
            ASSERT_NE(o, nullptr);
            EXPECT_LT(o->transform()->localPosition.y + o->transform()->sizeDelta.y / 2, -568 + 300)
                << button << " reaches up into the picture";
        }
    }
}
