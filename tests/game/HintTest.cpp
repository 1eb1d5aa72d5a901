// The hint screen played through taps: the list pages, a rewarded video per hint through the
// video-offer popup and the desktop test ad network, what a failed video does, and what stays
// stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/flow/HintManager.h"
#include "game/content/HintSetting.h"
#include "game/core/AdController.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/flow/ShowMovieController.h"
#include "game/core/UserData.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "platform/desktop/TestAdNetwork.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/ads/LSADSDK.h"
#include "sdk/ads/LarkspursAdMgr.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/AdsFixture.h"

using namespace engine;
using platform::AdBehaviour;
using platform::TestAdNetwork;

namespace {

// The game's assets, then a stand-in for popups other screens provide (the real one wins).
std::vector<std::string> Roots() {
    std::vector<std::string> roots = engine::Resources::DefaultRoots();
    roots.push_back(std::string(NR_TEST_FIXTURES) + "/ads");
    return roots;
}

// Runs the hint screen against the test ad network with its own preferences file. Open starts the
// SDK and the screen, WatchVideoFor goes through one whole video, and Restart drops what is in
// memory so that a later Open shows what was really stored.
class HintTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The roots are set after the base set-up and before any scene is loaded, because the
        // screens and popups are read from them.
        Resources::SetRoots(Roots());
        BlackOutController::ForceDisable();
        Input::Reset();
        testsupport::ResetAds();
        // Closes whatever store is open and moves to a file in the test's own folder. Restart
        // opens the same path again.
        PlayerPrefs::Close();
        PlayerPrefs::Open(Path("prefs.json"));
    }
    void TearDown() override {
        TestAdNetwork::Reset();
        Resources::SetRoots({});
        SdkTest::TearDown();
    }
    // The hint screen as the game reaches it, with the SDK started.
    void Open(const std::string& language) {
        // The language comes before the scene, whose texts are filled in while it is set up.
        Initializer::SetLanguage(language);
        GameAdManager::Instance()->Init();
        ASSERT_TRUE(SceneManager::LoadSceneNow("HintScene"));
        Frames(3);
    }
    // A new process on the same data folder: the stores are read back from their files.
    void Restart() {
        Frames(1);
        // Objects and both stores are dropped from memory. No scene is open afterwards, so the
        // caller has to call Open again.
        Engine::Reset();
        PlayerPrefs::Close();
        com::vettle::larkspurs::XPlayerPrefs::Reset();
        PlayerPrefs::Open(Path("prefs.json"));
    }
    // A tap through the pointer path, then a few frames for what it starts.
    static bool Tap(const std::string& name, int frames = 3) {
        // The name is turned into a screen position first, and the tap goes to that position. If
        // nothing there can be hit, no tap is sent and the result is false.
        Vec2 at;
        if (!Input::FindHittable(name, &at)) return false;
        Input::InjectTap(at);
        Frames(frames);
        return true;
    }
    static bool Active(const std::string& name) { return GameObject::Find(name) != nullptr; }
    static std::string TextOf(const std::string& path) {
        GameObject* canvas = GameObject::Find("Canvas");
        Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        Text* label = t ? t->gameObject()->GetComponent<Text>() : nullptr;
        return label ? label->text : "<none>";
    }
    // Offer popup → show → the test network's close button.
    void WatchVideoFor(const std::string& button) {
        // Each step must succeed before the next: the offer comes up, ButtonShow starts the ad,
        // and closing the ad counts as having watched it. The extra frames give the screen time to
        // take the answer, which arrives after the ad has closed.
        ASSERT_TRUE(Tap(button)) << button;
        ASSERT_TRUE(Active("Popup_ShowMovie")) << "the video is offered first";
        ASSERT_TRUE(Tap("ButtonShow"));
        ASSERT_TRUE(Tap(TestAdNetwork::kCloseButtonName)) << "the ad shows with its close button";
        Frames(2);
    }
    // The row must be on the page now shown. An image without a sprite gives an empty name.
    static std::string RowSprite(int n) {
        Transform* base = GameObject::Find("Hint_" + std::to_string(n))->transform()->Find("BaseImage");
        auto& sprite = base->gameObject()->GetComponent<Image>()->sprite;
        return sprite ? sprite->name : "";
    }
    // Reads the English table, so the comparison holds for a screen opened in English. A number
    // outside the table throws.
    static const HintSettingBase& Entry(int n) { return HintSetting::hintSetting_Overseas().at(n); }
};

}  // namespace

TEST_F(HintTest, PagesListSevenThenFourEntriesWithTheirArrows) {
    Open("English");
    EXPECT_EQ(UserData::GetInt("showHintCount"), 1);
    EXPECT_EQ(TextOf("PageName"), "Hints");
    // A missing row ends the test here, since the label check below needs row 3.
    for (int n = 1; n <= 7; ++n) ASSERT_TRUE(Active("Hint_" + std::to_string(n))) << n;
    EXPECT_FALSE(Active("Hint_8"));
    EXPECT_EQ(TextOf("HintList/ListParent/Hint_3/ListName"), "3. Out of the Cell");
    EXPECT_FALSE(Active("ButtonLeft"));
    EXPECT_TRUE(Active("ButtonRight"));

    ASSERT_TRUE(Tap("ButtonRight"));
    EXPECT_FALSE(Active("Hint_1"));
    // The second page starts again at the top and goes down 110 units a row: 345, 235, 125, 15.
    // Row 8 is index 0, hence n - 8.
    const float ys[] = {345, 235, 125, 15};
    for (int n = 8; n <= 11; ++n) {
        GameObject* row = GameObject::Find("Hint_" + std::to_string(n));
        ASSERT_NE(row, nullptr) << n;
        EXPECT_FLOAT_EQ(row->transform()->localPosition.y, ys[n - 8]) << n;
    }
    EXPECT_TRUE(Active("ButtonLeft"));
    EXPECT_FALSE(Active("ButtonRight"));
    ASSERT_TRUE(Tap("ButtonLeft"));
    EXPECT_TRUE(Active("Hint_1"));
}

TEST_F(HintTest, EachLanguageShowsItsOwnTable) {
    struct Case {
        const char* language;
        const char* title;
        const char* row3;
    };
    for (Case c :
         {Case{"Japanese", "ヒント一覧", "3. 牢屋の開け方"}, Case{"English", "Hints", "3. Out of the Cell"},
          Case{"ChineseSimplified", "提示一览", "3. 牢房的打开方法"},
          Case{"Korean", "提示一览", "3. 牢房的打开方法"}}) {
        // The scene is loaded again for each language and adds 1 to the stored count each time,
        // which is why it reads 4 after the loop.
        Open(c.language);
        EXPECT_EQ(TextOf("PageName"), c.title) << c.language;
        EXPECT_EQ(TextOf("HintList/ListParent/Hint_3/ListName"), c.row3) << c.language;
    }
    EXPECT_EQ(UserData::GetInt("showHintCount"), 4) << "every opening counts, hint or not";
}

TEST_F(HintTest, OneVideoUnlocksOneHintAndTheUnlocksStay) {
    Open("English");
    WatchVideoFor("Hint_2/ListName");
    EXPECT_TRUE(Active("HintFirst"));
    // "Hint 1" means the first of the entry's two hints; the entry opened is number 2.
    EXPECT_EQ(TextOf("PageName"), "Hint 1");
    EXPECT_EQ(TextOf("HintFirst/FirstText"), Entry(2).hintDetail);
    EXPECT_EQ(UserData::GetInt("HintOpen_2"), 1);
    // One video must not open both hints. The second keeps its own key and stays at 0 until
    // another video is watched.
    EXPECT_EQ(UserData::GetInt("LastHintOpen_2"), 0);
    EXPECT_FALSE(FindObjectOfType<HintManager>()->videoRequested) << "the answer is taken";

    // The button for the second hint sits on the page of the first one and goes through the same
    // offer.
    WatchVideoFor("ButtonHintLast");
    EXPECT_TRUE(Active("HintLast"));
    EXPECT_EQ(TextOf("HintLast/LastText"), Entry(2).hintMoreDetail);
    EXPECT_EQ(UserData::GetInt("LastHintOpen_2"), 1);
    EXPECT_EQ(UserData::GetInt("HintOpen_1"), 0) << "nothing else unlocked";

    // After a restart: both hints open at once, and the row shows it is unlocked.
    Restart();
    Open("English");
    // The picture of the row comes from the stored unlock, so row 2 differs from row 1 before
    // anything is tapped.
    EXPECT_EQ(RowSprite(2), "HintListBaseAfter");
    EXPECT_NE(RowSprite(1), "HintListBaseAfter");
    ASSERT_TRUE(Tap("Hint_2/ListName"));
    EXPECT_FALSE(Active("Popup_ShowMovie"));
    EXPECT_TRUE(Active("HintFirst"));
    ASSERT_TRUE(Tap("ButtonHintLast"));
    EXPECT_TRUE(Active("HintLast"));
    // The way back runs one level at a time: second hint, first hint, list.
    ASSERT_TRUE(Tap("ButtonBackFirst"));
    EXPECT_TRUE(Active("HintFirst"));
    ASSERT_TRUE(Tap("ButtonBackList"));
    EXPECT_TRUE(Active("HintList"));
}

TEST_F(HintTest, AFailedVideoChangesNothingAndSaysSo) {
    // A video that breaks off and a network with none to give must look the same to the player and
    // to the store.
    for (AdBehaviour behaviour : {AdBehaviour::Fail, AdBehaviour::NoFill}) {
        TestAdNetwork::SetBehaviour(behaviour);
        Open("English");
        ASSERT_TRUE(Tap("Hint_4/ListName"));
        ASSERT_TRUE(Tap("ButtonShow"));
        // Gives the failure time to close the offer and open the popup that explains it.
        Frames(2);
        EXPECT_FALSE(Active("Popup_ShowMovie")) << TestAdNetwork::BehaviourName(behaviour);
        EXPECT_TRUE(Active("Popup_NoMovie")) << "the player is told no video can be shown";
        EXPECT_TRUE(Active("HintList"));
        EXPECT_EQ(UserData::GetInt("HintOpen_4"), 0);
        EXPECT_FALSE(AdController::videoJustWatched());
    }
    EXPECT_TRUE(logging::Contains("播放视频广告失败"));
}

TEST_F(HintTest, AVideoNobodyAskedForUnlocksNothing) {
    Open("English");
    AdController::VideoWatched();  // a late or duplicate success from elsewhere
    Frames(1);
    // HasKey is stricter than a value of 0: the key must not have been written at all. Counting
    // starts at 0, so a hint number that was never set would show up as well.
    for (int n = 0; n <= 11; ++n) EXPECT_FALSE(PlayerPrefs::HasKey("HintOpen_" + std::to_string(n))) << n;

    WatchVideoFor("Hint_5/ListName");
    ASSERT_EQ(UserData::GetInt("HintOpen_5"), 1);
    // The first report used up the request, so the second finds none waiting. It must not count
    // towards the second hint, although that is the next one to unlock.
    AdController::VideoWatched();  // the same success reported twice
    Frames(1);
    EXPECT_EQ(UserData::GetInt("LastHintOpen_5"), 0) << "the second hint takes a second video";
    ASSERT_TRUE(Tap("ButtonHintLast"));
    EXPECT_TRUE(Active("Popup_ShowMovie"));
    // Opening the offer is not yet a request. After ButtonNo a reported success has nothing to
    // unlock.
    ASSERT_TRUE(Tap("ButtonNo"));
    AdController::VideoWatched();
    Frames(1);
    EXPECT_EQ(UserData::GetInt("LastHintOpen_5"), 0) << "declining the offer asks for nothing";
}

TEST_F(HintTest, AWatchedVideoUnlocksTheEntryItWasAskedForWhateverWasTappedMeanwhile) {
    // The answer comes a frame after the video closes; the player may tap in between.
    struct Case {
        const char* meanwhile;
        std::function<void(HintManager&)> tap;
    };
    // The handlers are called on the objects directly while the ad is on the screen, and not
    // through taps. Each is a way to change what the manager is showing before the answer comes.
    const Case cases[] = {
        {"a page arrow", [](HintManager& m) { m.OnClickButtonRight(); }},
        {"another row, whose offer asks again", [](HintManager& m) {
             m.OnClickList(5);
             auto* offer = FindObjectOfType<ShowMovieController>();
             ASSERT_NE(offer, nullptr) << "the second offer";
             // Asks for a video for entry 5 while the one for entry 2 is still running. This
             // second request must neither replace the first nor fail with a popup.
             offer->OnClickShow();
             Frames(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        // Each case starts clean. The countdown is set after Reset so that Reset cannot undo it.
        // Without DeleteAll the second case would find hint 2 already unlocked, and its row would
        // open with no offer.
        TestAdNetwork::Reset();
        TestAdNetwork::SetInstantCountdown(true);
        PlayerPrefs::DeleteAll();
        Open("English");
        auto* manager = FindObjectOfType<HintManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(Tap("Hint_2/ListName"));
        ASSERT_TRUE(Tap("ButtonShow"));
        // The ad must still be open here, or the action below would come after the answer and test
        // nothing.
        ASSERT_TRUE(TestAdNetwork::IsAdShown());
        c.tap(*manager);
        EXPECT_FALSE(Active("Popup_ShowMovie"));
        ASSERT_TRUE(Tap(TestAdNetwork::kCloseButtonName));
        Frames(2);
        EXPECT_EQ(UserData::GetInt("HintOpen_2"), 1);
        EXPECT_EQ(UserData::GetInt("HintOpen_5"), 0) << "one video, one hint";
        // The page shown follows the entry the video was asked for, even after row 5 was tapped.
        EXPECT_EQ(TextOf("HintFirst/FirstText"), Entry(2).hintDetail);
        EXPECT_FALSE(Active("Popup_NoMovie")) << "no second request was made to fail";
        EXPECT_FALSE(TestAdNetwork::IsAdShown());
    }
}

TEST_F(HintTest, TheWholeRowIsItsTapTargetAndNoTitleRunsIntoItsMark) {
    // The play mark drawn at the right end of each row: 198 design pixels right of the row's
    // centre (the test screen is the 640 x 1136 design, one pixel a unit).
    constexpr float kMarkRight = 198, kMarkRadius = 31;
    for (const char* language : {"Japanese", "English", "ChineseSimplified"}) {
        SCOPED_TRACE(language);
        Open(language);
        for (int page = 1; page <= 2; ++page) {
            if (page == 2) {
                ASSERT_TRUE(Tap("ButtonRight"));
            }
            // Entries 1 to 7 are on page one and 8 to 11 on page two.
            const int first = page == 1 ? 1 : 8, last = page == 1 ? 7 : 11;
            for (int n = first; n <= last; ++n) {
                Transform* name = GameObject::Find("Hint_" + std::to_string(n))->transform()->Find("ListName");
                auto* label = name->gameObject()->GetComponent<Text>();
                const Rect rect = ui::LocalRect(name);
                // Position plus the rectangle's left edge and width gives the label's right edge,
                // measured from the row's centre. The mark begins at 198 - 31 = 167, and the label
                // must end before that.
                EXPECT_LT(name->localPosition.x + rect.x + rect.w, kMarkRight - kMarkRadius) << "the label reaches the mark";
                // The text itself can be wider than its rectangle, so its own width is checked
                // separately.
                EXPECT_LE(label->preferredSize().x, rect.w) << "row " << n << " runs into its mark";
            }
            for (int n : {first, last}) {
                Vec2 row;
                ASSERT_TRUE(Input::FindHittable("Hint_" + std::to_string(n) + "/BaseImage", &row));
                // The tap lands on the mark, 198 to the right of the picture's centre, to show
                // that the row answers there and not just on its title.
                Input::InjectTap({row.x + kMarkRight, row.y});
                Frames(3);
                auto* offer = FindObjectOfType<ShowMovieController>();
                ASSERT_NE(offer, nullptr) << "a tap on the mark of row " << n;
                EXPECT_EQ(offer->hintNumber, n);
                // Declining leaves the row locked and closes the offer, so the next row can be
                // tapped. The longer wait lets the screen settle first.
                ASSERT_TRUE(Tap("ButtonNo", 25));
            }
        }
    }
}

TEST_F(HintTest, WithAdsRemovedAHintOpensWithoutAVideo) {
    // Stored before Open, because the SDK is started there.
    com::vettle::larkspurs::XPlayerPrefs::SetInt("ls_ad_remove", 1);
    Open("Japanese");
    ASSERT_TRUE(Tap("Hint_1/ListName"));
    // The offer still comes up and has to be accepted; the hint then opens at once, with no ad in
    // between.
    ASSERT_TRUE(Tap("ButtonShow"));
    EXPECT_TRUE(Active("HintFirst"));
    EXPECT_EQ(TextOf("HintFirst/FirstName"), "洗面台の扉の開け方");
    EXPECT_FALSE(TestAdNetwork::IsAdShown());
}

TEST_F(HintTest, TheTableHasElevenEntriesOfThreeTextsInEveryLanguage) {
    for (auto* table :
         {&HintSetting::hintSetting(), &HintSetting::hintSetting_Overseas(), &HintSetting::hintSetting_Chinese()}) {
        // Checked before the loop, since an empty table would pass it without a single comparison.
        ASSERT_EQ(table->size(), 11u);
        for (auto& [n, entry] : *table) {
            EXPECT_FALSE(entry.hintTitle.empty()) << n;
            EXPECT_FALSE(entry.hintDetail.empty()) << n;
            EXPECT_FALSE(entry.hintMoreDetail.empty()) << n;
        }
    }
    EXPECT_EQ(HintSetting::hintSetting().at(2).hintMoreDetail,
              "トイレの便器の足跡です。答えは\n「右・左・左・右・左」\nパイプがはずれるのでてにいれましょう");
    EXPECT_EQ(HintSetting::hintSetting_Chinese().at(2).hintDetail, "按顺序按下左右的按钮的谜题。注意猫爪的标志");
    std::string error;
    // Four ways to be wrong: a list where an object is needed, a key that is no number, an entry
    // without all its texts, and JSON that breaks off.
    for (const char* bad : {"[]", "{\"x\": {}}", "{\"1\": {\"hintTitle\": {\"ja\": \"a\"}}}", "{\"1\": "}) {
        // Emptied each time, so a message left by the input before cannot count for this one.
        error.clear();
        EXPECT_FALSE(HintSetting::LoadTables(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // Loading must check the whole text before it replaces anything; after four refusals the
    // tables are still complete.
    EXPECT_EQ(HintSetting::hintSetting_Overseas().size(), 11u) << "a bad table replaces nothing";
}

// The hints say what the pictures show: the letter counts of the paper scrap, the footprints'
// order, the written codes and the letter to blacken, as the clue table records them.
TEST(HintClues, HintsAgreeWithTheClueTable) {
    // Two levels up from the fixtures folder is the project's root.
    const auto root = std::filesystem::path(NR_TEST_FIXTURES).parent_path().parent_path();
    std::ifstream in(root / "tools/art/clues.json");
    // With these arguments a parse error gives a discarded value and does not throw. A file that
    // could not be opened ends the same way, so the check below covers both.
    const nlohmann::json clues = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(clues.is_object()) << "tools/art/clues.json is missing or malformed";
    const auto& ja = HintSetting::hintSetting();
    const auto& en = HintSetting::hintSetting_Overseas();
    const auto& zh = HintSetting::hintSetting_Chinese();

    // The Japanese name comes first, the Chinese one second. The English hint uses the colour's
    // key as it is. A colour not listed here makes at throw.
    const std::map<std::string, std::pair<const char*, const char*>> colourNames{
        {"green", {"緑", "绿色"}}, {"red", {"赤", "红色"}}, {"blue", {"青", "蓝色"}}};
    for (const auto& row : clues["paperScrap"]["rows"]) {
        const std::string colour = row["colour"];
        // size counts bytes, which equals letters as long as the words are plain ASCII.
        const int letters = int(row["word"].get<std::string>().size());
        // For a green word of five letters the three hints must contain "5 green", "緑は5つ" and
        // "绿色5个".
        EXPECT_NE(en.at(1).hintMoreDetail.find(std::to_string(letters) + " " + colour), std::string::npos) << colour;
        EXPECT_NE(ja.at(1).hintMoreDetail.find(colourNames.at(colour).first + std::string("は") +
                                               std::to_string(letters) + "つ"),
                  std::string::npos)
            << colour;
        EXPECT_NE(zh.at(1).hintMoreDetail.find(colourNames.at(colour).second + std::to_string(letters) + "个"),
                  std::string::npos)
            << colour;
    }

    std::string sidesEn, sidesJa;
    for (const auto& print : clues["footprints"]["prints"]) {
        // Anything other than "right" is taken as left.
        const bool right = print["side"] == "right";
        sidesEn += std::string(sidesEn.empty() ? "" : ", ") + (right ? "right" : "left");
        sidesJa += std::string(sidesJa.empty() ? "" : "・") + (right ? "右" : "左");
    }
    // Right, left, left, right, left becomes "right, left, left, right, left" and "右・左・左・右・左". The
    // whole run is looked for as one piece, so the order counts and not just the number of steps.
    EXPECT_NE(en.at(2).hintMoreDetail.find(sidesEn), std::string::npos) << sidesEn;
    EXPECT_NE(ja.at(2).hintMoreDetail.find("「" + sidesJa + "」"), std::string::npos) << sidesJa;
    // The Chinese hint writes left and right with the same two characters and separator, so the
    // Japanese text serves for both.
    EXPECT_NE(zh.at(2).hintMoreDetail.find("「" + sidesJa + "」"), std::string::npos) << sidesJa;

    // Codes are the same in every language, so one text is looked for in entry 8 of all three
    // tables.
    for (const auto& code : clues["codes"]) {
        const std::string text = code["text"];
        for (auto* table : {&ja, &en, &zh})
            EXPECT_NE(table->at(8).hintMoreDetail.find(text), std::string::npos) << text;
    }
    // The letter shown on the keypad must appear in the second hint of entry 11, again in all
    // three tables.
    const std::string letter = clues["keypad"]["display"];
    for (auto* table : {&ja, &en, &zh}) EXPECT_NE(table->at(11).hintMoreDetail.find(letter), std::string::npos);
}
