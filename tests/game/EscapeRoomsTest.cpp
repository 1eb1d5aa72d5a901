// The rooms beyond the cell through the real tap path: the crate and the pipes, the valve, the
// switchboard and its switch on the wet and on the drained floor, the manhole, the button grid,
// and the barrel on the river, sinking or carrying the cat to the ending.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/content/GameManager.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/core/UserData.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "tests/support/RoomsFixture.h"

using namespace engine;

namespace {

// Drives the rooms through the saved state: a test writes flags and items to the store, then loads
// the game screen, which builds itself from them. The helpers look objects up by name on each
// call, because closing a close-up rebuilds the room and a pointer kept from before could be
// stale.
class EscapeRoomsTest : public testsupport::RoomsTest {
protected:
    // The game screen in room N (the screen opens in the furthest room reached).
    void Open(int room) {
        // The flag has to be set before the load, since the screen picks its room from the visited
        // flags while it is being built.
        UserData::SetFlag("VisitRoom" + std::to_string(room), true);
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // 25 frames outlast the 0.3 s, or 18 frames, in which a newly shown target refuses taps.
        Frames(25);
        // If a further room was visited earlier in the test, the screen opens there and the way
        // back has to be walked.
        if (room != UserData::nowRoomNumber()) GoTo(room);
        ASSERT_EQ(UserData::nowRoomNumber(), room);
    }
    // Puts item n into the first of the six slots that holds 0, the mark of an empty one; with a
    // full bar nothing is stored. It writes only the store, so call it before Open, or redraw the
    // bar with SetItemBagImage afterwards.
    static void Give(int n) {
        for (int k = 1; k <= 6; ++k)
            if (UserData::GetItemNumber(k) == 0) return UserData::SetItemNumber(k, n);
    }
    // Looks through the whole captured log, so an error from any earlier step since the last
    // clearing counts as well.
    static bool AnyError() {
        for (const LogLine& line : logging::Captured())
            if (line.level == LogLevel::Error) return true;
        return false;
    }
    static Transform* TF(const std::string& name) { return ViewObject(name)->transform(); }
    // Gives an empty name when there is no Image or no sprite, so a missing picture shows up as a
    // plain mismatch in the comparison.
    static std::string SpriteOf(const std::string& name) {
        auto* image = ViewObject(name)->GetComponent<Image>();
        return image && image->sprite ? image->sprite->name : "";
    }
    static std::string State(const std::string& animated) {
        return ViewObject(animated)->GetComponent<Animator>()->currentState();
    }
};

}  // namespace

// The crate's stored position decides which of the three pipes can be reached. The test first
// tries the side pipes from the middle, then walks the crate once round its cycle of 0, 1, 2 and
// back to 0.
TEST_F(EscapeRoomsTest, OnlyThePipeAboveTheCrateOpensAndTheCrateStaysWhereItWasLeft) {
    Open(6);
    EXPECT_TRUE(UserData::GetFlag("VisitRoom6"));
    EXPECT_FLOAT_EQ(TF("Box")->localPosition.x, 0.0f) << "a fresh store: the crate in the middle";
    for (const char* pipe : {"PipeLeft", "PipeRight"}) {
        // Waiting a whole fade gives a close-up time to open, so finding none afterwards means
        // that the tap was refused.
        ASSERT_TRUE(Tap(pipe, kFade));
        EXPECT_FALSE(UserData::isDetail()) << pipe << " is out of reach";
        EXPECT_EQ(TapText(), "It's too high up to reach from the floor.") << pipe;
        CloseText();
    }

    // Position after each tap, its x, and the pipe that then opens.
    const struct {
        int pos;
        float x;
        const char* pipe;
        const char* detail;
    } cycle[] = {{1, 210, "PipeRight", "Detail_PipingRight"},
                 {2, -210, "PipeLeft", "Detail_PipingLeft"},
                 {0, 0, "PipeCenter", "Detail_PipingCenter"}};
    for (const auto& c : cycle) {
        // Two frames are enough to catch the sound at its start; the position is read only after
        // 40 more.
        ASSERT_TRUE(Tap("Box", 2));
        EXPECT_TRUE(Playing("pyoko"));
        Frames(40);
        EXPECT_EQ(UserData::GetBoxPos(), c.pos);
        EXPECT_FLOAT_EQ(TF("Box")->localPosition.x, c.x);
        ASSERT_TRUE(Tap(c.pipe, kFade));
        EXPECT_TRUE(Shown(c.detail)) << c.pipe;
        ASSERT_TRUE(Tap("ButtonBatsu", kFade));
        // Closing the close-up builds the room again, so this x can come only from the stored
        // position and not from the object that was moved.
        EXPECT_FLOAT_EQ(TF("Box")->localPosition.x, c.x) << "rebuilt, the crate stands where it was left";
    }
}

// The crate knows the positions 0, 1 and 2. A stored 7 must be reported in the log and treated as
// 0 both for the picture and for the pipe that opens.
TEST_F(EscapeRoomsTest, ADamagedCratePositionReadsAsTheMiddle) {
    UserData::SetBoxPos(7);
    Open(6);
    EXPECT_FLOAT_EQ(TF("Box")->localPosition.x, 0.0f);
    EXPECT_TRUE(logging::Contains("BoxPos = 7"));
    ASSERT_TRUE(Tap("PipeCenter", kFade));
    EXPECT_TRUE(Shown("Detail_PipingCenter"));
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    ASSERT_TRUE(Tap("Box", 40));
    // The step is taken from the corrected 0, giving 1; counting on from 7 would give 8, or 2 when
    // wrapped by three.
    EXPECT_EQ(UserData::GetBoxPos(), 1) << "the next tap goes on from the middle";
}

// Item 2 is the wrong part and item 9 the right one. Both are given before the room opens, so the
// bar is drawn with them.
TEST_F(EscapeRoomsTest, TheValveHandleFitsOnlyTheMiddlePipeAndTurnsOnceTheLongWay) {
    Give(2);
    Give(9);
    Open(6);
    ASSERT_TRUE(Tap("PipeCenter", kFade));
    Select(2);
    ASSERT_TRUE(Tap("Hole"));
    EXPECT_FALSE(Shown("Valve")) << "the board does not fit the stem";
    EXPECT_EQ(UserData::selectedItem(), 2) << "and stays selected";
    Select(9);
    ASSERT_TRUE(Tap("Hole", kShown));
    EXPECT_FALSE(InBar(9)) << "the handle leaves the bar";
    EXPECT_FALSE(Shown("Hole"));
    ASSERT_TRUE(Shown("Valve"));

    ASSERT_TRUE(Tap("Valve", 2));
    EXPECT_TRUE(UserData::GetFlag("OnClickValve"));
    Frames(12);
    // -270 and +90 degrees look the same at rest, so only the way there tells them apart. Turning
    // the short way would pass through positive angles and never get below -90.
    EXPECT_LT(TF("Valve")->localRotation, -90.0f) << "it turns through three quarters, not a quarter back";
    Frames(30);
    EXPECT_FLOAT_EQ(TF("Valve")->localRotation, -270.0f);
    // A second turn would show as an angle between the two ends, or past the last one, after these
    // 20 frames.
    ASSERT_TRUE(Tap("Valve", 20));
    EXPECT_FLOAT_EQ(TF("Valve")->localRotation, -270.0f) << "a second tap does nothing";

    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_TRUE(Shown("Valve")) << "the room shows the handle on the pipe";
    ASSERT_TRUE(Tap("PipeCenter", kFade));
    // The close-up is a newly built one, so its angle has to come from the stored OnClickValve
    // flag.
    EXPECT_FLOAT_EQ(TF("Valve")->localRotation, -270.0f) << "and the close-up shows it turned";
}

// Each panel steps through wirings 1 to 4 and wraps. The test checks the wrap, three wrong answers
// and the right one, then what the open door gives and what is still there after reopening.
TEST_F(EscapeRoomsTest, SwitchboardAcceptsOnlyOneThreeTwoAndOpensOnTheValveAndTheSwitch) {
    Open(7);
    ASSERT_TRUE(Tap("SwitchBoardClose", kFade));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(SpriteOf("Panel_" + std::to_string(n)), "SwitchBoard_Panel_1");
    for (int wiring : {2, 3, 4, 1}) {
        ASSERT_TRUE(Tap("Panel_1"));
        EXPECT_EQ(SpriteOf("Panel_1"), "SwitchBoard_Panel_" + std::to_string(wiring)) << "four taps come back to 1";
    }
    // Hittable asks whether a tap would reach the object, which is what matters for things behind
    // a door.
    EXPECT_FALSE(Hittable("Valve")) << "the handle is behind the shut door";
    EXPECT_FALSE(Hittable("SwitchOff"));

    // A panel shows 1 plus its taps, wrapped at 4. In the last row 4 taps lead back to 1, 6 taps
    // to 3 and 5 taps to 2, which is the answer 1, 3, 2 reached by going past a full turn. Rows
    // count from 1, 1, 1 because each miss before them resets the panels.
    const struct {
        int taps1, taps2, taps3;  // taps from 1, 1, 1
        bool solved;
    } cases[] = {{0, 0, 0, false}, {0, 1, 2, false}, {0, 2, 0, false}, {4, 6, 5, true}};
    for (const auto& c : cases) {
        Taps("Panel_1", c.taps1);
        Taps("Panel_2", c.taps2);
        Taps("Panel_3", c.taps3);
        ASSERT_TRUE(Tap("ButtonOk", kOkLockout));
        EXPECT_EQ(UserData::GetFlag("R7CordQuestClear"), c.solved);
        EXPECT_EQ(TapText(), c.solved ? "Correct, meow!" : "Wrong, meow...");
        if (!c.solved) {
            for (int n = 1; n <= 3; ++n)
                EXPECT_EQ(SpriteOf("Panel_" + std::to_string(n)), "SwitchBoard_Panel_1") << "a miss resets the panels";
        }
        // The message has to be closed before the next row's taps.
        CloseText();
    }
    EXPECT_TRUE(Shown("SwitchBoardOpenObject"));
    EXPECT_FALSE(Shown("SwitchBoardCloseObject"));
    // The handle is taken as item 9, the same item that fits the middle pipe in room 6.
    ASSERT_TRUE(Tap("Valve"));
    EXPECT_TRUE(InBar(9));
    EXPECT_FALSE(Shown("Valve"));
    CloseText();

    ASSERT_TRUE(Tap("ButtonOk", kFade));
    EXPECT_FALSE(UserData::isDetail()) << "OK on the solved board closes it";
    EXPECT_TRUE(Shown("SwitchBoardOpen"));
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    EXPECT_TRUE(Shown("SwitchBoardOpenObject")) << "reopened: still open";
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(SpriteOf("Panel_" + std::to_string(n)), "SwitchBoard_Panel_1") << "and the panels start over";
    // The handle already taken must not come back when the close-up is built anew.
    EXPECT_FALSE(Shown("Valve"));
}

// UseItemValve and OnClickValve are left unset, so the water is still on the floor. The switch
// then leads to the losing animation, and the test follows it through the game-over picture to the
// next scene and back into the room.
TEST_F(EscapeRoomsTest, ThePowerOnTheFloodedFloorShocksTheBossAndLosesTheGame) {
    UserData::SetFlag("R7CordQuestClear", true);
    UserData::SetFlag("GetItemValve", true);
    Open(7);
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    ASSERT_TRUE(Tap("SwitchOff", 2));
    EXPECT_TRUE(Playing("lever"));
    EXPECT_TRUE(UserData::GetFlag("OnClickSwitch"));
    EXPECT_TRUE(Shown("SwitchOn"));
    EXPECT_EQ(State("BossAnimation"), "Idle") << "nothing happens until the room is seen again";

    // Closing the switchboard shows the room again, and that is the moment the switch and the
    // water are judged together.
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_EQ(State("BossAnimation"), "BossElectrical");
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_FALSE(Shown("RightButton"));
    EXPECT_TRUE(Playing("biribiri"));
    EXPECT_FALSE(Hittable("HintButton")) << "the hint screen is no way out of the failure";
    // This flag belongs to the boss walking free, so the shock must leave it unset or the later
    // release would be taken as already begun.
    EXPECT_FALSE(UserData::GetFlag("ShowBossAnimation"));
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    EXPECT_FALSE(UserData::isDetail()) << "the switchboard waits: opening it cut the shock short";
    EXPECT_EQ(State("BossAnimation"), "BossElectrical");
    Give(1);
    // The bar is already on screen, so the item written by Give has to be drawn before it can be
    // selected.
    game().SetItemBagImage();
    Select(1);
    ASSERT_TRUE(Tap("Water", 2));
    EXPECT_EQ(TapText(), "") << "a refused tap says nothing over the shock, item or not";
    // The picture is due 180 frames on; the fade spent on the switchboard tap and six frames for
    // the selection and the water tap are taken off.
    Frames(180 - kFade - 6);
    EXPECT_TRUE(Shown("GameOverImage"));
    Frames(140);
    EXPECT_EQ(Scene(), "MovieAdBeforeScene");
    EXPECT_FALSE(Playing("biribiri"));
    // Were the flag kept, reopening the room would start the shock again at once and the player
    // could not get out of it.
    EXPECT_FALSE(UserData::GetFlag("OnClickSwitch")) << "the player continues with the switch off";
    EXPECT_FALSE(AnyError());

    // Continuing: the room is calm, and the valve can be turned first.
    Open(7);
    EXPECT_EQ(State("BossAnimation"), "Idle");
    EXPECT_TRUE(Shown("BossCatObject"));
    EXPECT_TRUE(Shown("LeftButton"));
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    EXPECT_TRUE(Shown("SwitchOff"));
}

// All four flags together mean the handle was fitted and turned, so the floor is dry. The same
// switch now frees the boss, and the test follows it into room 8 and down the manhole.
TEST_F(EscapeRoomsTest, ThePowerOnTheDrainedFloorFreesTheBossWhichOpensTheManhole) {
    UserData::SetFlag("R7CordQuestClear", true);
    UserData::SetFlag("GetItemValve", true);
    UserData::SetFlag("UseItemValve", true);
    UserData::SetFlag("OnClickValve", true);
    Open(7);
    EXPECT_FALSE(Shown("Water")) << "the valve drained the floor";
    Frames(10);
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    ASSERT_TRUE(Tap("SwitchOff", 2));
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_EQ(State("BossAnimation"), "BossMove");
    // One flag marks the start of the walk and ShowBossAnimationEnd its finish. Only the second
    // counts as done, which is why a walk cut short is played again.
    EXPECT_TRUE(UserData::GetFlag("ShowBossAnimation"));
    // The switchboard opened while the boss walks off: closing it shows the leaving again.
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_FALSE(UserData::GetFlag("ShowBossAnimationEnd"));
    EXPECT_EQ(State("BossAnimation"), "BossMove");
    Frames(200);
    EXPECT_TRUE(UserData::GetFlag("ShowBossAnimationEnd"));
    EXPECT_FLOAT_EQ(TF("PrisonFront")->localPosition.y, 600.0f) << "the bars have risen";
    EXPECT_TRUE(Shown("LeftButton")) << "the arrows stay: the way on is open";
    EXPECT_TRUE(Shown("RightButton"));
    EXPECT_FALSE(Hittable("Body")) << "the boss has gone";

    ASSERT_TRUE(Tap("RightButton", kFade));
    EXPECT_EQ(UserData::nowRoomNumber(), 8);
    EXPECT_TRUE(Shown("BossCatObject"));
    EXPECT_TRUE(Shown("Fukidashi"));
    EXPECT_FLOAT_EQ(TF("Box")->localPosition.x, 290.0f) << "the boss pushed the crate off the manhole";
    // The manhole takes two taps: Hole1 opens it and sets the flag, and only then does Hole2 lead
    // down to room 9.
    ASSERT_TRUE(Tap("Hole1", kShown));
    EXPECT_TRUE(UserData::GetFlag("OnClickManHole"));
    ASSERT_TRUE(Tap("Hole2", kFade));
    EXPECT_EQ(UserData::nowRoomNumber(), 9);

    // Back in room 7 the boss does not leave a second time.
    UserData::SetFlag("VisitRoom9", false);
    // The visit to room 9 has just been cleared, as the screen would otherwise open there.
    Open(7);
    EXPECT_EQ(State("BossAnimation"), "Idle");
    EXPECT_FALSE(Shown("BossCatObject"));
    // With the walk recorded as finished, the bars are drawn raised from the start without any
    // animation.
    EXPECT_FLOAT_EQ(TF("PrisonBack")->localPosition.y, 600.0f);
}

TEST_F(EscapeRoomsTest, BeforeTheBossMovesTheManholeIsHiddenUnderTheCrate) {
    Open(8);
    EXPECT_FALSE(Shown("BossCatObject"));
    EXPECT_FALSE(Shown("Fukidashi"));
    EXPECT_FALSE(Hittable("Hole1"));
    EXPECT_FALSE(Hittable("Hole2"));
    ASSERT_TRUE(Tap("Board", kFade));
    EXPECT_TRUE(Shown("Detail_Board"));
}

// The taps on button 7 cancel out, so the rows begin on a white grid. They surround the answer 2,
// 9, 13, 14 with near misses: one fewer, one more, and the same shape shifted by one.
TEST_F(EscapeRoomsTest, GridAcceptsExactlyTwoNineThirteenFourteenAndChecksAgainAfterwards) {
    Open(9);
    ASSERT_TRUE(Tap("Quest1", kFade));
    EXPECT_FALSE(Hittable("Stopper"));
    ASSERT_TRUE(Tap("Button_7"));
    EXPECT_EQ(SpriteOf("Button_7"), "Quest_ButtonBlack");
    ASSERT_TRUE(Tap("Button_7"));
    EXPECT_EQ(SpriteOf("Button_7"), "Quest_ButtonWhite") << "a second tap turns it white again";

    const struct {
        std::vector<int> black;
        bool solved;
    } cases[] = {
        {{}, false},
        {{2, 9, 13}, false},          // one short
        {{2, 9, 13, 14, 15}, false},  // one too many
        {{1, 8, 12, 13}, false},      // the pattern one cell early
        {{14, 13, 9, 2}, true},       // the order of the taps does not matter
        {{2, 9, 13, 14, 1}, false},   // after the solution a wrong pattern still fails
    };
    // A miss whitens all fifteen buttons, so after one the next row's list is the complete
    // pattern. Taps toggle, so a button listed twice would end up white.
    for (const auto& c : cases) {
        for (int n : c.black) ASSERT_TRUE(Tap("Button_" + std::to_string(n)));
        ASSERT_TRUE(Tap("ButtonOk", kOkLockout));
        EXPECT_EQ(TapText(), c.solved ? "Correct, meow!" : "Wrong, meow...") << ::testing::PrintToString(c.black);
        if (!c.solved) {
            for (int n = 1; n <= 15; ++n) EXPECT_EQ(SpriteOf("Button_" + std::to_string(n)), "Quest_ButtonWhite");
        }
        CloseText();
    }
    EXPECT_TRUE(UserData::GetFlag("R9ButtonQuestClear")) << "a later miss does not undo the solution";
    EXPECT_TRUE(Shown("OpenObject"));
    ASSERT_TRUE(Tap("Stopper"));
    EXPECT_TRUE(InBar(12));
    CloseText();
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_TRUE(Shown("Quest2"));
    ASSERT_TRUE(Tap("Quest2", kFade));
    // Only the solved flag is stored, not the colours of the buttons.
    EXPECT_EQ(SpriteOf("Button_2"), "Quest_ButtonWhite") << "reopened, every button is white";
    EXPECT_FALSE(Shown("Stopper"));
}

// Item 13 is the barrel as found, which sinks. Losing must not use it up, or the player would come
// back without a way to go on.
TEST_F(EscapeRoomsTest, TheOpenBarrelSinksAndTheGameGoesOnWithTheBarrelStillInTheBar) {
    Open(9);
    ASSERT_TRUE(Tap("River", 2));
    EXPECT_FALSE(Shown("CatAnimation")) << "nothing selected: nothing happens";
    ASSERT_TRUE(Tap("Barrel"));
    EXPECT_TRUE(Playing("item_get"));
    EXPECT_TRUE(InBar(13));
    EXPECT_FALSE(Shown("Barrel"));
    CloseText();
    Select(13);
    ASSERT_TRUE(Tap("River", 2));
    EXPECT_TRUE(UserData::GetFlag("GameOver"));
    EXPECT_EQ(State("CatAnimation"), "Failure");
    EXPECT_EQ(UserData::selectedItem(), 13) << "the barrel stays selected";
    EXPECT_FALSE(Hittable("HintButton")) << "the hint screen is no way out of the failure";
    // The frame counts follow the clip: the sinking sound by about frame 92, the picture by 252
    // and the next scene by 362 after the tap.
    Frames(90);
    EXPECT_TRUE(Playing("bukubuku"));
    Frames(160);
    EXPECT_TRUE(Shown("GameOverImage"));
    Frames(110);
    EXPECT_EQ(Scene(), "MovieAdBeforeScene");
    EXPECT_FALSE(AnyError());

    Open(9);
    // The loss is forgotten by the time the room is open again, so the river can be tried once
    // more.
    EXPECT_FALSE(UserData::GetFlag("GameOver"));
    EXPECT_FALSE(Shown("CatAnimation"));
    EXPECT_TRUE(Hittable("HintButton"));
    EXPECT_TRUE(InBar(13));
}

// Item 14 plays the Clear clip where item 13 plays Failure; its end both sets GameClear and
// changes the scene.
TEST_F(EscapeRoomsTest, TheClosedBarrelCarriesTheCatAwayToTheEnding) {
    Give(14);
    Open(9);
    Select(14);
    ASSERT_TRUE(Tap("River", 2));
    EXPECT_EQ(State("CatAnimation"), "Clear");
    Frames(40);
    EXPECT_TRUE(Playing("WaterThrow"));
    Frames(300);
    EXPECT_EQ(Scene(), "MangaScene");
    EXPECT_TRUE(UserData::GetFlag("GameClear"));
}

// Each case starts a clip, tries to leave for the hint screen in the middle of it and then waits
// for the clip's own result. Leaving early would lose whatever the clip does at its end.
TEST_F(EscapeRoomsTest, NoHintScreenCutsARoomsAnimationShort) {
    struct Case {
        const char* what;
        // Brings the room to the point where the clip is running, through the store alone or with
        // a tap as well.
        std::function<void()> start;
        const char* animated;
        int framesIn;  // how far into the clip the player reaches for the hint button
        std::function<bool()> playedOut;
    };
    // The cases share one store and go up through rooms 3, 7 and 9, so the room wanted is also the
    // furthest one visited.
    const Case cases[] = {
        {"the wall's explosion",
         [this] {
             UserData::SetInt("WallClickCount", 5);
             UserData::SetFlag("R3BomQuestClear", true);
             Open(3);
         },
         "HoleObject", 60, [] { return State("HoleObject") == "Blasted"; }},
        {"the boss leaving its cell",
         [this] {
             // With the switch already on and the floor dry, the boss starts to leave as soon as
             // the room is shown.
             for (const char* flag : {"R7CordQuestClear", "GetItemValve", "UseItemValve", "OnClickValve", "OnClickSwitch"})
                 UserData::SetFlag(flag, true);
             Open(7);
         },
         "BossAnimation", 60, [] { return UserData::GetFlag("ShowBossAnimationEnd"); }},
        {"the rescue, a moment before its end",
         [this] {
             Give(14);
             Open(9);
             Select(14);
             ASSERT_TRUE(Tap("River", 2));
         },
         "CatAnimation", 265, [] { return Scene() == "MangaScene"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        Frames(c.framesIn);
        ASSERT_EQ(Scene(), "GameScene");
        // If the clip had already ended, the hint button would rightly work and the case would
        // prove nothing.
        ASSERT_LT(ViewObject(c.animated)->GetComponent<Animator>()->normalizedTime(), 1.0f);
        if (Hittable("HintButton")) Tap("HintButton", 2);
        // Calling the handler directly, past the button, shows that the handler itself refuses and
        // not just the hidden or covered button.
        game().OnClickHintButton();
        Frames(kFade);
        EXPECT_NE(Scene(), "HintScene");
        Frames(300);
        EXPECT_TRUE(c.playedOut());
        // The rescue ends in another scene, so the button's return is checked only where the game
        // screen is still up.
        if (Scene() == "GameScene") {
            ASSERT_TRUE(Tap("HintButton", kFade)) << "the hint button is back once the animation is over";
            EXPECT_EQ(Scene(), "HintScene");
        }
    }
}
