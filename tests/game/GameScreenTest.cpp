// The game screen through the real tap path: set-up, walking, details, the item bar with its
// popups, tap texts, the advertising steps and the round trip through the hint screen.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/content/RoomMap.h"
#include "game/content/ViewController.h"
#include "game/content/GameManager.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/core/UserData.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "tests/support/RoomsFixture.h"

using namespace engine;

namespace {

// Drives the game scene as a player would and checks two sides of the result: the state stored in
// UserData and the objects found in the scene tree. Starting items and flags are stored first,
// because Open loads the scene and its set-up reads them. Taps then go by object name, with frames
// run after them. Frame counts matter: a walking tap needs kCooldown or kFade frames behind it, or
// the next one is refused. Two tests run several fresh games by calling SetUp and TearDown
// themselves, and the last test builds its own view with a faulty tap table.
class GameScreenTest : public testsupport::RoomsTest {
protected:
    // The fade takes 14 + 3 + 14 = 31 frames, which leaves 3 of the 34 for the new view's set-up.
    static constexpr int kFade = 34;  // a room change: 14 frames out, 3 black, 14 in, and set-up

    // With tutorialDone true the stored TutorialFinish value is left as it stands; with false the
    // key is deleted before the load, since the scene decides at set-up whether to show the
    // tutorial.
    void Open(bool tutorialDone = true) {
        if (!tutorialDone) PlayerPrefs::DeleteKey("TutorialFinish");
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        Frames(25);  // set-up, the room's set-up and the taps' first wait
    }
    // Returns false when there is nothing to tap, so ASSERT_TRUE around it also checks that the
    // target can be reached. One frame is enough for the tap itself; callers ask for more when a
    // fade or cooldown must pass.
    static bool Tap(const std::string& name, int framesAfter = 1) { return RoomsTest::Tap(name, framesAfter); }
    // False both for an object that does not exist and for one that is inactive, itself or through
    // a parent. Tests that care about the difference call GameObject::Find as well.
    static bool Shown(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    // Gives the names of all children of the room layer, joined by "+". An old room left behind
    // next to the new one would read "Room2+Room3" and fail the comparison with a single name. A
    // missing or empty layer gives an empty string.
    static std::string RoomShown() {
        GameObject* layer = GameObject::Find("CanvasRoom/Room");
        if (!layer) return "";
        std::string names;
        for (std::size_t i = 0; i < layer->transform()->childCount(); ++i)
            names += (names.empty() ? "" : "+") + layer->transform()->GetChild(i)->gameObject()->name();
        return names;
    }
    // Each arrow has a fixed place, so a hidden one leaves a dash: "LR-" is left and right without
    // the way back, "--B" is the way back alone. B stands for DownButton.
    static std::string Arrows() {
        return std::string(Shown("LeftButton") ? "L" : "-") + (Shown("RightButton") ? "R" : "-") +
               (Shown("DownButton") ? "B" : "-");
    }
    // Reads the stored slots, not the pictures in the bar. Slots count from 1, so slot k is
    // element k - 1 of the result, and an empty slot reads 0.
    static std::vector<int> Bar() {
        std::vector<int> slots;
        for (int k = 1; k <= 6; ++k) slots.push_back(UserData::GetItemNumber(k));
        return slots;
    }
    // Counts the popups of one name, so tests can tell a replaced popup (1) from stacked ones (2).
    // The popup layer must exist, so the game scene has to be loaded first.
    static int Popups(const std::string& name) {
        GameObject* layer = GameObject::Find("CanvasUI/Popup");
        int n = 0;
        for (std::size_t i = 0; i < layer->transform()->childCount(); ++i) {
            GameObject* p = layer->transform()->GetChild(i)->gameObject();
            // A destroyed popup can still hang in the layer for a while, so it is left out of the
            // count. The condition adds 1 or 0.
            n += p->name() == name && !p->IsDestroyed();
        }
        return n;
    }
};

}  // namespace

TEST_F(GameScreenTest, FreshGameShowsTheTutorialOverRoomTwoAndNoArrowsUntilItCloses) {
    Open(false);
    // Opening the scene has set this flag; the test did not store it.
    EXPECT_TRUE(UserData::GetFlag("GameStart"));
    EXPECT_EQ(RoomShown(), "Room2");
    EXPECT_EQ(UserData::nowRoomNumber(), 2);
    EXPECT_EQ(Popups("Popup_Tutorial1"), 1);
    EXPECT_EQ(Bar(), std::vector<int>(6, 0));
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(Shown("Item_" + std::to_string(k)));
    EXPECT_EQ(Arrows(), "---");

    // The first tap turns from page one to page two within the same popup, and the arrows must
    // stay hidden. The second tap stores TutorialFinish and closes it.
    ASSERT_TRUE(Tap("ButtonTutorial"));
    EXPECT_FALSE(Shown("Tutorial1"));
    EXPECT_TRUE(Shown("Tutorial2"));
    EXPECT_EQ(Arrows(), "---");
    ASSERT_TRUE(Tap("ButtonTutorial"));
    EXPECT_TRUE(UserData::GetFlag("TutorialFinish"));
    // The flag is already set after the tap, but the popup's removal and the arrows are checked
    // one frame later.
    Frames(1);
    EXPECT_EQ(Popups("Popup_Tutorial1"), 0);
    EXPECT_EQ(Arrows(), "LR-") << "room 2's arrows appear once the tutorial is gone";
}

TEST_F(GameScreenTest, ArrowsWalkTheRingBothWays) {
    Open();
    const struct {
        const char* button;
        int room;
    } walk[] = {{"RightButton", 3}, {"RightButton", 4}, {"RightButton", 1}, {"RightButton", 2},
                {"LeftButton", 1},  {"LeftButton", 4},  {"LeftButton", 3}};
    // From room 2, four steps right give 3, 4, 1, 2, so the ring closes after room 4. Three steps
    // left then give 1, 4, 3, which crosses the same seam from the other side.
    for (auto& step : walk) {
        // Waiting out the cooldown after each step is what lets the next arrow tap count.
        ASSERT_TRUE(Tap(step.button, kCooldown)) << step.button;
        EXPECT_EQ(UserData::nowRoomNumber(), step.room);
        EXPECT_EQ(RoomShown(), "Room" + std::to_string(step.room));
        EXPECT_EQ(Arrows(), "LR-");
    }
}

TEST_F(GameScreenTest, QuickSecondTapsAndTapsDuringAFadeChangeNothing) {
    Open();
    // At 60 frames a second 18 frames are 0.3 s. Had the second tap counted, the walk would have
    // ended in room 4 and not in room 3.
    ASSERT_TRUE(Tap("RightButton", 18));  // 0.3 s later
    ASSERT_TRUE(Tap("RightButton", kCooldown));
    EXPECT_EQ(UserData::nowRoomNumber(), 3) << "the second tap came within the cooldown";
    EXPECT_TRUE(logging::Contains("押せるよ"));

    // A detail's fade (not an arrow's) also refuses the arrows.
    ASSERT_TRUE(Tap("LeftButton", kCooldown));
    ASSERT_EQ(UserData::nowRoomNumber(), 2);
    // Two frames are far fewer than the 34 of a whole fade, so the next tap surely falls inside
    // it. The assertion on isBlackOuting confirms that.
    ASSERT_TRUE(Tap("Key", 2));
    ASSERT_TRUE(BlackOutController::isBlackOuting());
    // The tap finds the button, yet it must not walk. The kFade frames after it let the detail
    // finish opening, so the checks below see the settled screen.
    ASSERT_TRUE(Tap("RightButton", kFade));
    EXPECT_EQ(UserData::nowRoomNumber(), 2);
    EXPECT_TRUE(UserData::isDetail());
    EXPECT_EQ(Arrows(), "--B");
}

TEST_F(GameScreenTest, ClosingADetailRebuildsTheRoomWithItsArrows) {
    Open();
    // Kept just to compare addresses. Closing the detail destroys this room, so the pointer must
    // not be followed afterwards.
    GameObject* before = GameObject::Find("CanvasRoom/Room/Room2");
    ASSERT_TRUE(Tap("Key", kFade));
    EXPECT_TRUE(Shown("Detail_Key"));
    EXPECT_EQ(Arrows(), "--B");
    // Closing a detail is itself a room change: the detail's object goes, the flag is cleared and
    // Room2 is created again.
    ASSERT_TRUE(Tap("DownButton", kCooldown));
    EXPECT_FALSE(UserData::isDetail());
    EXPECT_EQ(GameObject::Find("Detail_Key"), nullptr);
    EXPECT_EQ(RoomShown(), "Room2");
    EXPECT_NE(GameObject::Find("CanvasRoom/Room/Room2"), before) << "the room was built afresh";
    EXPECT_EQ(Arrows(), "LR-");

    // The close button of the detail does the same, and opening "Pipe" from "Sink" returns to
    // room 1.
    UserData::SetFlag("R2SinkQuestClear", true);
    // The flag is stored before walking left into room 1, where Sink is, so the room and its
    // detail are built with the quest already solved.
    ASSERT_TRUE(Tap("LeftButton", kCooldown));
    ASSERT_TRUE(Tap("Sink", kFade));
    // Goes from one detail straight to another; Detail_Sink must be gone, not lying under
    // Detail_Pipe.
    ASSERT_TRUE(Tap("HoleClose", kFade));
    EXPECT_TRUE(Shown("Detail_Pipe"));
    EXPECT_FALSE(Shown("Detail_Sink"));
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_EQ(RoomShown(), "Room1");
    EXPECT_EQ(Arrows(), "LR-");
}

TEST_F(GameScreenTest, SevenPickUpsFillTheBarAndTheSurplusIsNeverLost) {
    Open();
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(game().GetItem(n));
        Frames(2);
        // The count stays at 1 through all six pick-ups, so each new item popup takes the place of
        // the one before.
        EXPECT_EQ(Popups("Popup_GetItem"), 1) << n;
    }
    EXPECT_EQ(Bar(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The last item's popup is closed first, so that the zero count below shows the refused
    // seventh item opened none.
    game().HidePopup();
    Frames(1);
    EXPECT_FALSE(game().GetItem(7));
    Frames(2);
    EXPECT_TRUE(UserData::GetFlag("ItemMax"));
    EXPECT_EQ(Popups("Popup_GetItem"), 0);
    EXPECT_EQ(Popups("Popup_ItemMax"), 1) << "the full bar is reported at once";
    EXPECT_EQ(GameObject::Find("Popup_ItemMax")->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text,
              "Your item bar is full,\nso you can't take this.");
    // The full-bar popups do stack, unlike those for items: a second refusal makes two.
    EXPECT_FALSE(game().GetItem(8));
    Frames(2);
    EXPECT_EQ(Popups("Popup_ItemMax"), 2);
    EXPECT_EQ(Bar(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // A room's pick-up keeps its object and flag when the item did not arrive.
    auto* room = GameObject::Find("CanvasRoom/Room/Room2")->GetComponent<ViewController>();
    // PickUp passes on the refusal of the full bar. Flag and object must both stay, or the paper
    // could never be taken later.
    EXPECT_FALSE(room->PickUp(Item::Paper, "GetItemPaper"));
    EXPECT_FALSE(UserData::GetFlag("GetItemPaper"));
    EXPECT_TRUE(Shown("Paper"));

    // Using one up frees a slot and clears the full mark.
    UserData::SetSelectedItem(3);
    // Item 3 is the selected one and sits in slot 3, so that slot becomes free.
    game().UseItem(true);
    EXPECT_FALSE(UserData::GetFlag("ItemMax"));
    EXPECT_TRUE(room->PickUp(Item::Paper, "GetItemPaper"));
    // Paper has number 1 and goes into the first free slot, here the third. The bar may hold the
    // same number twice.
    EXPECT_EQ(Bar(), (std::vector<int>{1, 2, 1, 4, 5, 6}));
    EXPECT_TRUE(UserData::GetFlag("GetItemPaper"));
    EXPECT_FALSE(Shown("Paper"));
    EXPECT_EQ(TapText(), "What's this?");
}

TEST_F(GameScreenTest, UsingAndLosingItemsClearOnlyWhatTheySay) {
    // Item 5 is stored twice, in slots 1 and 3, so the test can see which copy is touched. ItemMax
    // is set although three slots are free, to show that using an item clears it.
    UserData::SetItemNumber(1, 5);
    UserData::SetItemNumber(2, 3);
    UserData::SetItemNumber(3, 5);
    UserData::SetFlag("ItemMax", true);
    Open();
    UserData::SetSelectedItem(3);
    // The argument says whether the item is used up. With false the bar keeps it, but the
    // selection and the ItemMax mark are cleared all the same.
    game().UseItem(false);
    EXPECT_EQ(Bar(), (std::vector<int>{5, 3, 5, 0, 0, 0})) << "kept in the bar";
    EXPECT_EQ(UserData::selectedItem(), 0);
    EXPECT_FALSE(UserData::GetFlag("ItemMax"));
    // The call before has set the selection to 0, so even a real use finds nothing to remove.
    game().UseItem(true);
    EXPECT_EQ(Bar(), (std::vector<int>{5, 3, 5, 0, 0, 0})) << "nothing selected, nothing used";

    UserData::SetSelectedItem(5);
    // The search runs from slot 1 upwards and stops at the first match, so slot 3 keeps its copy.
    // Losing the selected item also drops the selection.
    game().LostItem(5);
    EXPECT_EQ(Bar(), (std::vector<int>{0, 3, 5, 0, 0, 0})) << "only the lower copy goes";
    EXPECT_EQ(UserData::selectedItem(), 0);
}

TEST_F(GameScreenTest, BarTapsSelectThenOpenTheItem) {
    UserData::SetItemNumber(2, 3);
    Open();
    EXPECT_TRUE(Shown("Item_2"));
    // Slot 1 is empty, so its button is tapped and not an item picture.
    ASSERT_TRUE(Tap("ItemButton_1"));
    EXPECT_EQ(UserData::selectedItem(), 0) << "an empty slot does nothing";
    // The first tap selects and opens no popup; it takes the second tap on the selected item to
    // open it.
    ASSERT_TRUE(Tap("Item_2", 2));
    EXPECT_EQ(UserData::selectedItem(), 3);
    EXPECT_TRUE(Shown("ItemSelect_2"));
    EXPECT_EQ(Popups("Popup_GetItem"), 0);
    ASSERT_TRUE(Tap("Item_2", 3));
    EXPECT_EQ(Popups("Popup_GetItem"), 1);
    EXPECT_EQ(UserData::selectedItem(), 3) << "a second tap opens the item, it does not deselect";
    EXPECT_EQ(GameObject::Find("ItemName")->GetComponent<Text>()->text, "Screwdriver");
    ASSERT_TRUE(Tap("ButtonClose", 2));
    EXPECT_EQ(Popups("Popup_GetItem"), 0);
}

TEST_F(GameScreenTest, CombiningWorksFromEitherSideAndRightAfterAPickUp) {
    struct Case {
        const char* what;
        int opened, selected;  // the item whose popup is open, the one selected in the bar
        bool pickUp;           // the opened item has just been picked up
    };
    const Case cases[] = {{"hook's popup, pipe selected", 4, 5, false},
                          {"pipe's popup, hook selected", 5, 4, false},
                          {"the hook arrives while the pipe is selected", 4, 5, true}};
    for (const Case& c : cases) {
        // The fixture is set up afresh for each case, so no item, flag or popup carries over. The
        // matching TearDown ends the pass, and the SetUp after the loop leaves something for the
        // TearDown that gtest itself runs.
        SetUp();
        UserData::SetItemNumber(1, 1);
        // In the pick-up case slot 2 stays empty. GetItem fills the first free slot, so the item
        // lands exactly where the other cases store it and one expected bar serves all three.
        if (!c.pickUp) UserData::SetItemNumber(2, c.opened);
        UserData::SetItemNumber(3, c.selected);
        Open();
        if (c.pickUp) {
            // The partner in slot 3 is selected before the new item arrives, because picking it up
            // opens its popup without a tap on the bar.
            ASSERT_TRUE(Tap("Item_3", 2));
            ASSERT_TRUE(game().GetItem(c.opened));
        } else {
            // One tap selects slot 2; the next opens it.
            ASSERT_TRUE(Tap("Item_2", 2));
            ASSERT_TRUE(Tap("Item_2", 2));  // opens its popup
            ASSERT_TRUE(Tap("Item_3", 2));  // selects the partner; the popup stays
            ASSERT_EQ(Popups("Popup_GetItem"), 1) << c.what;
        }
        ASSERT_EQ(UserData::selectedItem(), c.selected) << c.what;
        Frames(20);
        // The tap on the picture in the popup does the combining: it pairs the item shown with the
        // one selected in the bar.
        ASSERT_TRUE(Tap("Item", 3)) << c.what;
        // Slots 2 and 3 held items 4 and 5. Both are cleared and the result, 6, takes the first
        // free slot, which is slot 2. Item 1 in slot 1 is untouched.
        EXPECT_EQ(Bar(), (std::vector<int>{1, 6, 0, 0, 0, 0})) << c.what;
        EXPECT_EQ(UserData::selectedItem(), 0) << c.what;
        EXPECT_TRUE(UserData::GetFlag("ItemSynthesis6Get")) << c.what;
        EXPECT_EQ(Popups("Popup_GetItem"), 1) << c.what << ": the result's popup";
        EXPECT_EQ(TapText(), "Now I can hook things that are out of reach!") << c.what;
        TearDown();
    }
    SetUp();
}

TEST_F(GameScreenTest, TheWrongPartnerOrAPlainItemDoesNotCombine) {
    UserData::SetItemNumber(1, 5);
    UserData::SetItemNumber(2, 3);
    Open();
    ASSERT_TRUE(Tap("Item_1", 2));
    ASSERT_TRUE(Tap("Item_1", 20));  // the pipe's popup, the pipe itself selected
    // An item must not combine with itself, which is the state after any plain opening: shown in
    // the popup and selected in the bar.
    ASSERT_TRUE(Tap("Item", 2));
    ASSERT_TRUE(Tap("Item_2", 20));  // the screwdriver is no partner
    ASSERT_TRUE(Tap("Item", 2));
    EXPECT_EQ(Bar(), (std::vector<int>{5, 3, 0, 0, 0, 0}));
    // The failed attempts neither close the popup nor open another.
    EXPECT_EQ(Popups("Popup_GetItem"), 1);
}

TEST_F(GameScreenTest, TapTextsShowTheirLineAndPlayTheirSound) {
    Open();
    // This cue plays a sound and has no line, so the text area must not open for it.
    game().ShowTapText("OnlySEMonoIn");
    EXPECT_FALSE(Shown("TextArea")) << "a sound-only cue leaves the text area as it was";
    EXPECT_TRUE(Sound::SE()["mono_in"]);
    game().ShowTapText("GetItemHookPipe");
    EXPECT_EQ(TapText(), "Now I can hook things that are out of reach!");
    // A popup is opened under the text, so the tap on the text area has something to close besides
    // itself.
    game().OpenPopup();
    Frames(2);
    ASSERT_TRUE(Tap("TextArea", 2));
    EXPECT_FALSE(Shown("TextArea"));
    EXPECT_EQ(Popups("Popup_GetItem"), 0) << "closing the text closes the popups";

    // Korean has no lines of its own and gets the Chinese ones.
    Initializer::SetLanguage("Korean");
    game().ShowTapText("R7CordQuestFailure");
    EXPECT_EQ(TapText(), "错了喵");
    EXPECT_TRUE(Sound::SE()["hazure"]);
}

TEST_F(GameScreenTest, ReopeningStartsInTheFurthestRoomReached) {
    const struct {
        const char* flag;
        int room;
    } cases[] = {{nullptr, 2}, {"VisitRoom6", 6}, {"VisitRoom9", 9}};
    for (auto& c : cases) {
        SetUp();
        // The first case has no flag and stands for a game that has reached neither checkpoint.
        if (c.flag) UserData::SetFlag(c.flag, true);
        // Room 1 is stored as the current room to show that it is not used: no case expects to
        // open there.
        UserData::SetNowRoomNumber(1);
        Open();
        EXPECT_EQ(RoomShown(), "Room" + std::to_string(c.room));
        // Room 6 leads right only, room 9 has no arrows at all, and room 2 has both.
        EXPECT_EQ(Arrows(), c.room == 6 ? "-R-" : c.room == 9 ? "---" : "LR-");
        TearDown();
    }
    SetUp();
}

TEST_F(GameScreenTest, TheHintScreenRoundTripKeepsTheSelectionAndTheOpenDetail) {
    UserData::SetItemNumber(1, 3);
    Open();
    // The selection is made before the detail opens, so the trip starts with both in place.
    ASSERT_TRUE(Tap("Item_1", 2));
    ASSERT_TRUE(Tap("Key", kFade));
    ASSERT_TRUE(UserData::isDetail());
    ASSERT_TRUE(Tap("HintButton", kFade));
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "HintScene");
    ASSERT_TRUE(Tap("ButtonBack", kFade));
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "GameScene");
    Frames(20);
    EXPECT_EQ(UserData::selectedItem(), 3);
    EXPECT_TRUE(Shown("ItemSelect_1"));
    // The detail survives as a stored mark alone: its object is not built again, and the room
    // shows with just the way back. Tapping that clears the mark and brings back the walking
    // arrows.
    EXPECT_TRUE(UserData::isDetail());
    EXPECT_EQ(RoomShown(), "Room2");
    EXPECT_EQ(GameObject::Find("Detail_Key"), nullptr);
    EXPECT_EQ(Arrows(), "--B") << "only the way back shows";
    ASSERT_TRUE(Tap("DownButton", kFade));
    EXPECT_EQ(Arrows(), "LR-");
    EXPECT_FALSE(UserData::isDetail());
}

TEST_F(GameScreenTest, StoredItemNumbersOutOfRangeReadAsEmptySlots) {
    // One number lies above the range and one below it; 7 is a real item and must still show, so
    // damage in one slot does not spoil the others.
    UserData::SetItemNumber(1, 20);
    UserData::SetItemNumber(2, -3);
    UserData::SetItemNumber(3, 7);
    Open();
    EXPECT_FALSE(Shown("Item_1"));
    EXPECT_FALSE(Shown("Item_2"));
    EXPECT_TRUE(Shown("Item_3"));
    EXPECT_TRUE(logging::Contains("item slot 1 holds 20"));
    ASSERT_TRUE(Tap("ItemButton_1"));
    EXPECT_EQ(UserData::selectedItem(), 0);
    EXPECT_TRUE(game().GetItem(2));
    EXPECT_EQ(UserData::GetItemNumber(1), 2) << "the damaged slot is used as an empty one";
    // Slots 2, 4, 5 and 6 are still free here, so 15 is refused for its number and not for lack of
    // room.
    EXPECT_FALSE(game().GetItem(15));
}

TEST_F(GameScreenTest, AdvertisingStepsFireOnceTheirCountIsReached) {
    UserData::SetInt("showHintCount", 9);  // passed 8 elsewhere: still counts
    Open();
    EXPECT_EQ(UserData::GetInt("showHintCount"), 0);
    // Set to 5, the count fires and returns to 0 within a frame. 7 does so too, which shows the
    // test is "at least" and not "equal"; 4 stays, so 5 is the lowest count that fires.
    UserData::SetInt("PausedCount", 5);
    Frames(1);
    EXPECT_EQ(UserData::GetInt("PausedCount"), 0);
    UserData::SetInt("PausedCount", 7);
    Frames(1);
    EXPECT_EQ(UserData::GetInt("PausedCount"), 0);
    UserData::SetInt("PausedCount", 4);
    Frames(1);
    EXPECT_EQ(UserData::GetInt("PausedCount"), 4);
}

namespace {

// A view whose table names an object its tree lacks.
class BrokenViewController : public RoomController {
public:
    // Static, so the table is shared and Taps can return it by reference for as long as the
    // program runs.
    static const std::vector<TapRule> taps;
    const std::vector<TapRule>& Taps() const override { return taps; }
    void OnClickPresent() { ++clicks; }
    int clicks = 0;
};
// The test creates a child called Present and none called Absent. Both rules use the same handler,
// since the names alone decide the outcome.
const std::vector<TapRule> BrokenViewController::taps = {
    {"Present", Do<&BrokenViewController::OnClickPresent>()},
    {"Absent", Do<&BrokenViewController::OnClickPresent>()},
};
// The base named here matches the C++ base class, so the registry knows the view as a
// RoomController too.
NR_REGISTER_COMPONENT(BrokenViewController) {
    type.Base<RoomController>();
}

}  // namespace

TEST_F(GameScreenTest, AMissingNameStopsTheViewsSetUpWithOneError) {
    Open();
    // Drops the lines logged while the scene opened, so the count below covers this view alone.
    logging::ClearCaptured();
    GameObject* view = GameObject::Create("BrokenView", GameObject::Find("CanvasRoom/Room")->transform());
    // Switched off while it is put together: set-up must not look for its names before Present is
    // in the tree, or that one would be reported missing as well.
    view->SetActive(false);
    auto* controller = view->AddComponent<BrokenViewController>();
    GameObject::Create("Present", view->transform());
    view->SetActive(true);
    // Several frames, so an error repeated on every frame would show up as a count above 1.
    Frames(3);
    EXPECT_FALSE(controller->isSetUp());
    int errors = 0;
    // Each captured line that names the class adds 1, whatever else it says.
    for (auto& line : logging::Captured()) errors += line.text.find("BrokenViewController") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(logging::Contains("no object \"Absent\""));
    EXPECT_EQ(controller->MissingNames(), std::vector<std::string>{"Absent"});
}
