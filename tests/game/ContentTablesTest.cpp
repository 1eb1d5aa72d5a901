// The item and tap-text tables as translators and the rooms see them, and the content check's
// own rules on a small tree.
#include <gtest/gtest.h>

#include <set>

#include "engine/Canvas.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/content/ContentCheck.h"
#include "game/content/ItemSetting.h"
#include "game/content/RoomMap.h"
#include "game/content/TapTextSetting.h"
#include "game/content/ViewController.h"
#include "game/flow/Initializer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The first three tests read the item and tap-text tables under several languages and resource
// roots, the next two run ContentCheck on a canvas built in the test, and the last walks the rules
// of the controllers RoomMap names. The language and the resource roots are set by static calls
// and apply beyond one table, so TearDown sets the language again and the test that changes the
// roots resets them. Problems in content are expected as log lines beside a usable result, which
// is why many checks read the captured log.
class ContentTablesTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        Initializer::SetLanguage("");
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(ContentTablesTest, ItemNamesFollowTheLanguageAndPairsCombineBothWays) {
    ItemSetting items;
    const struct {
        const char* language;
        const char* stopper;
    } cases[] = {
        {"Japanese", "ゴム栓"}, {"English", "Stopper"}, {"ChineseSimplified", "橡皮塞子"}, {"Korean", "橡皮塞子"}};
    // One ItemSetting serves all four languages, so GetItemData has to follow the language set at
    // the time of the call, not at construction. Korean expects the Chinese name.
    for (auto& c : cases) {
        Initializer::SetLanguage(c.language);
        EXPECT_EQ(items.GetItemData(12).itemName, c.stopper) << c.language;
        EXPECT_EQ(items.GetItemData(6).itemName, items.GetItemData(5).itemName) << c.language;
        EXPECT_EQ(items.GetItemData(14).itemName, items.GetItemData(13).itemName) << c.language;
    }
    int combinable = 0;
    for (int n = 1; n <= ItemSetting::kItemCount; ++n) {
        ItemSettingBase item = items.GetItemData(n);
        EXPECT_EQ(item.itemNumber, n);
        EXPECT_FALSE(item.itemName.empty()) << n;
        // An item that combines with nothing must carry -1, so a leftover partner number on it
        // fails here.
        if (!item.isSynthesis) {
            EXPECT_EQ(item.synthesisNumber, -1) << n;
            continue;
        }
        ++combinable;
        ItemSettingBase partner = items.GetItemData(item.synthesisNumber);
        // The pairing must hold from both sides: if item 2 named 3 as its partner, 3 would have to
        // name 2 and give the same completion number. Both halves are counted, so the 6 below are
        // three pairs.
        EXPECT_EQ(partner.synthesisNumber, n) << n;
        EXPECT_EQ(partner.completionNumber, item.completionNumber) << n;
    }
    EXPECT_EQ(combinable, 6);
    // A number without an item yields an entry numbered 0 and a log line, so callers can tell it
    // from a real item.
    EXPECT_EQ(items.GetItemData(15).itemNumber, 0);
    EXPECT_TRUE(logging::Contains("ItemSetting: no item 15"));
}

TEST_F(ContentTablesTest, TapTextsKeepTheirPunctuationAndSoundOnlyCuesHaveNoText) {
    TapTextSetting texts;
    Initializer::SetLanguage("Japanese");
    EXPECT_EQ(texts.GetTapTextData("GetItemPaper").text, "これは何だろう？");
    EXPECT_EQ(texts.GetTapTextData("UseItemPipe_Key").text, "うまくとれない・・・");
    Initializer::SetLanguage("ChineseSimplified");
    EXPECT_EQ(texts.GetTapTextData("OnClickWhiteCat").text, "救救我喵～");
    Initializer::SetLanguage("English");
    for (const char* cue : {"OnlySEJail", "OnlySEMonoIn", "OnlySEMonoLever", "OnlySEItemGet", "OnlySEWaterThrow"}) {
        TapTextSettingBase entry = texts.GetTapTextData(cue);
        EXPECT_TRUE(entry.text.empty()) << cue;
        EXPECT_FALSE(entry.se.empty()) << cue;
    }
    // Equal counts catch an entry that is added to or dropped from one language's table only; a
    // key spelt differently in one of them would still pass.
    EXPECT_EQ(texts.tapTextSetting.size(), 38u);
    EXPECT_EQ(texts.tapTextSetting_Overseas.size(), 38u);
    EXPECT_EQ(texts.tapTextSetting_Chinese.size(), 38u);
    EXPECT_TRUE(texts.GetTapTextData("NoSuchKey").text.empty());
    // An empty text alone is also what a sound-only cue returns; the log line is what sets an
    // unknown key apart.
    EXPECT_TRUE(logging::Contains("no tap text \"NoSuchKey\""));
}

TEST_F(ContentTablesTest, DamagedTextFilesAreReportedAndLeaveUsableTables) {
    // The roots have to change before the tables are constructed, since the constructor reads the
    // files. The block below ends those tables before the next root is set.
    Resources::SetRoots({std::string(NR_TEST_FIXTURES) + "/texts/broken"});
    {
        TapTextSetting texts;
        EXPECT_TRUE(texts.tapTextSetting.empty());
        EXPECT_TRUE(logging::Contains("Texts/TapTexts is not valid JSON"));
        ItemSetting items;
        Initializer::SetLanguage("English");
        // The name comes from the damaged text file but the item's number does not, so the lookup
        // still succeeds with an empty name.
        EXPECT_EQ(items.GetItemData(1).itemName, "");
        EXPECT_EQ(items.GetItemData(1).itemNumber, 1) << "the item itself is still there";
        EXPECT_TRUE(logging::Contains("ItemSetting: no en name for item 1"));
    }
    Resources::SetRoots({std::string(NR_TEST_FIXTURES) + "/texts/partial"});
    {
        TapTextSetting texts;
        Initializer::SetLanguage("English");
        EXPECT_EQ(texts.GetTapTextData("GetItemPaper").text, "What is this?");
        EXPECT_EQ(texts.GetTapTextData("GetItemPaper").roomNumber, 0);
        EXPECT_TRUE(logging::Contains("entry \"GetItemPaper\" has no \"zh\""));
        EXPECT_TRUE(logging::Contains("entry \"Loose\" is not an object"));
    }
    Resources::SetRoots({});
}

TEST_F(ContentTablesTest, HitAreaRuleCountsEveryButtonBelowEightyByEighty) {
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto add = [&](const char* name, Vec2 size, Vec3 scale) {
        auto* o = GameObject::Create(name, canvasObject->transform());
        o->transform()->sizeDelta = size;
        o->transform()->localScale = scale;
        o->AddComponent<Image>();
        o->AddComponent<Button>();
        return o;
    };
    add("Large", {100, 100}, {1, 1, 1});
    add("Thin", {200, 60}, {1, 1, 1});
    add("Shrunk", {100, 100}, {0.5f, 0.5f, 1});
    // Size times scale is what counts, and one short side is enough: "Thin" is wide but 60 high,
    // and "Shrunk" is 100 x 0.5 = 50 each way. "Large" passes.
    EXPECT_EQ(ContentCheck::CheckHitAreas(canvasObject, "test"), 2);
    EXPECT_TRUE(logging::Contains("\"Thin\" answers taps on only 200 x 60"));
    EXPECT_TRUE(logging::Contains("\"Shrunk\" answers taps on only 50 x 50"));
}

// The layout rule on a small screen of pieces (canvas units: design px from the screen's centre).
TEST_F(ContentTablesTest, LayoutRuleFindsOverlapsEdgesAndTextsOutOfTheirPanels) {
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    // AT is the centre of the piece, while the log gives its lower left corner: the sink at (0, 0)
    // with size 200 x 300 is reported at (-100, -150).
    auto add = [&](const char* name, Vec2 at, Vec2 size, Transform* parent = nullptr) {
        auto* o = GameObject::Create(name, parent ? parent : canvasObject->transform());
        o->transform()->localPosition = {at.x, at.y, 0};
        o->transform()->sizeDelta = size;
        o->AddComponent<Image>();
        return o;
    };
    auto button = [&](const char* name, Vec2 at, Vec2 size) {
        auto* o = add(name, at, size);
        o->AddComponent<Button>();
        return o;
    };
    // Creation order is drawing order among these siblings. "Covered" and "SinkDoor" both lie
    // wholly inside the sink, and only their place before or after it decides which one is
    // reported.
    button("Covered", {0, 100}, {80, 80});      // drawn under the sink: never reached
    button("Sink", {0, 0}, {200, 300});
    button("SinkDoor", {0, -50}, {100, 100});   // a part of the sink, drawn over it: fine
    button("Toilet", {140, 0}, {120, 120});     // 20 px into the sink
    // Its left side is at -266 - 50 = -316 and the screen's at -320, which leaves 4 px where 8 are
    // required.
    button("Edge", {-266, -300}, {100, 100});   // 4 px from the left edge
    button("Away", {0, -400}, {100, 100});
    button("TapAnywhere", {0, 0}, {640, 1136});
    auto* panel = add("Panel", {0, 350}, {300, 150});
    // A child of the canvas, not of the panel, so the rule must match the two by position. The box
    // spans x from -90 to 170 and the panel ends at 150, so it sticks out by 20.
    auto* text = GameObject::Create("Message", canvasObject->transform());
    text->transform()->localPosition = {40, 350, 0};
    text->transform()->sizeDelta = {260, 100};
    text->AddComponent<Text>();
    auto* fits = GameObject::Create("Title", panel->transform());
    fits->transform()->sizeDelta = {280, 60};
    fits->AddComponent<Text>();
    // It has no Button and is compared only because it is passed to CheckLayout as a control. It
    // shares its centre with "Away", which touches none of the other small buttons.
    GameObject* control = add("Arrow", {0, -400}, {90, 140});
    // The checks for absent names below must see only what CheckLayout logs, and so must start
    // from an empty capture.
    logging::ClearCaptured();
    // The five are Sink with Toilet, Covered with Sink, Edge, Away with Arrow, and Message with
    // Panel.
    EXPECT_EQ(ContentCheck::CheckLayout(canvasObject, "test", {control}), 5);
    EXPECT_TRUE(logging::Contains("the tap targets \"Sink\" (-100, -150, 200 x 300) and \"Toilet\""));
    EXPECT_TRUE(logging::Contains("the tap targets \"Covered\" (-40, 60, 80 x 80) and \"Sink\""));
    EXPECT_FALSE(logging::Contains("\"SinkDoor\"")) << "a part inside a larger thing, drawn over it";
    EXPECT_FALSE(logging::Contains("TapAnywhere")) << "a catch-all over the whole screen";
    EXPECT_TRUE(logging::Contains("\"Edge\" (-316, -350, 100 x 100) comes closer than 8 px to the screen's edge"));
    EXPECT_TRUE(logging::Contains("\"Away\" (-50, -450, 100 x 100) overlaps \"Arrow\""));
    EXPECT_TRUE(logging::Contains("the text box \"Message\" (-90, 300, 260 x 100) leaves its panel \"Panel\""));
    EXPECT_FALSE(logging::Contains("\"Title\""));
}

TEST_F(ContentTablesTest, FlagRulesSwapOnlyPicturesUnderATapTargetThatKeepsItsName) {
    // A tap that scripts and players know by name stays that object in every state: a flag may
    // change what it shows, but never hide it for another object that does the same thing. The
    // rules name these pairs themselves (a closed and an open thing, each with its own tap).
    const std::set<std::pair<std::string, std::string>> namedPairs = {
        {"Handrail1", "Handrail2"}, {"HoleClose", "HoleOpen"},       {"Hole1", "Hole2"},
        {"SwitchBoardClose", "SwitchBoardOpen"}, {"Quest1", "Quest2"}};
    std::vector<std::string> controllers;
    for (const RoomEntry& room : RoomMap::Rooms()) {
        controllers.push_back(room.controller);
        for (const DetailEntry& d : room.details) controllers.push_back(d.controller);
    }
    for (const std::string& type : controllers) {
        auto made = Registry::Make(type);
        auto* view = dynamic_cast<ViewController*>(made.get());
        ASSERT_NE(view, nullptr) << type;
        auto tapOf = [&](const std::string& name) -> const TapRule* {
            for (const TapRule& t : view->Taps())
                if (t.object == name) return &t;
            return nullptr;
        };
        // Within one rule each hidden object is compared with each shown one, so a rule hiding two
        // and showing three gives six pairs.
        for (const FlagRule& rule : view->FlagRules())
            for (const std::string& hidden : rule.hide)
                for (const std::string& shown : rule.show) {
                    const TapRule *a = tapOf(hidden), *b = tapOf(shown);
                    // Objects without a tap rule have nothing to compare. The named pairs are
                    // matched in the order hidden, shown, so a rule that swaps one of them the
                    // other way round is still checked.
                    if (!a || !b || namedPairs.count({hidden, shown})) continue;
                    // Room 0 and an empty detail mean the tap leads to none; without these guards
                    // two taps that both lack a room would count as the same way.
                    const bool sameWay = (a->action.room != 0 && a->action.room == b->action.room) ||
                                         (!a->action.detail.empty() && a->action.detail == b->action.detail);
                    EXPECT_FALSE(sameWay) << type << ": \"" << rule.flag << "\" swaps the tap \"" << hidden
                                          << "\" for \"" << shown << "\"";
                }
    }
}
