// The rooms through the real tap path: each puzzle with its right and wrong answers and its edge
// cases, the door, the key, the hole, the bowl in both rooms and the wall's explosion; then the
// rooms beyond the wall: the crate and the pipes, the valve, the switchboard and its switch on the
// wet and on the drained floor, the manhole, the button grid, and the barrel on the river, sinking
// or carrying the cat to the ending.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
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
#include "game/content/RoomMap.h"
#include "game/content/ViewController.h"
#include "game/content/rooms/Room1.h"
#include "game/content/rooms/Room3.h"
#include "game/core/ObjectController.h"
#include "game/core/UserData.h"
#include "game/flow/Initializer.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/LayoutController.h"
#include "game/presentation/Sound.h"
#include "tests/support/RoomsFixture.h"

using namespace engine;

namespace {

// Adds lookups by object name to the room fixture. They dereference what they find, so the named
// object must exist in the open room or close-up when they are called.
class RoomPlayTest : public testsupport::RoomsTest {
protected:
    // The game screen in room N as the furthest room reached (the screen opens there).
    void OpenReached(int room) {
        // The flag goes in before Open, because the choice of the room is made while the screen is
        // being built.
        UserData::SetFlag(RoomMap::VisitFlag(room), true);
        Open(room);
    }
    // Searches the whole captured log, so an error from an earlier step of the test counts as well
    // as one from the latest step.
    static bool AnyError() {
        for (const LogLine& line : logging::Captured())
            if (line.level == LogLevel::Error) return true;
        return false;
    }
    static float Rotation(const std::string& name) { return GameObject::Find(name)->transform()->localRotation; }
    static Transform* TF(const std::string& name) { return ViewObject(name)->transform(); }
    // A missing image or an image without a sprite gives an empty name, so a comparison fails with
    // a readable message instead of crashing. The object itself still has to exist.
    static std::string SpriteOf(const std::string& name) {
        auto* image = ViewObject(name)->GetComponent<Image>();
        return image && image->sprite ? image->sprite->name : "";
    }
    static std::string State(const std::string& animated) {
        return ViewObject(animated)->GetComponent<Animator>()->currentState();
    }
};

}  // namespace

TEST_F(RoomPlayTest, LampPanelOpensTheCabinetOnlyOnFiveGreenThreeRedFourBlue) {
    Open(1);
    TapAt(442, 450, kFade);  // the basin, above the cabinet door's lamp panel
    EXPECT_FALSE(UserData::isDetail()) << "the cabinet is shut until the lamps are solved";
    ASSERT_TRUE(Tap("SinkDoorPanel", kFade));
    for (int lamp = 1; lamp <= 5; ++lamp) {
        ASSERT_TRUE(Tap("Button_1"));
        EXPECT_TRUE(Shown("GreenLanp_" + std::to_string(lamp)));
    }
    // The count of a colour runs 0 to 5 and then wraps to 0. The wrap also leaves the panel dark,
    // which the first row of the cases below needs, since its taps are counted from zero.
    ASSERT_TRUE(Tap("Button_1"));
    for (int lamp = 1; lamp <= 5; ++lamp)
        EXPECT_FALSE(Shown("GreenLanp_" + std::to_string(lamp))) << "a sixth tap puts all out";

    // The taps are counted from dark lamps, so each row relies on the wrong answer before it
    // having put them out. The first row swaps red and blue, the second is one green short, the
    // third presses OK on an untouched panel. The right answer has to come last, because the panel
    // takes no colour taps after it.
    const struct {
        int green, red, blue;
        bool solved;
        const char* text;
    } cases[] = {
        {5, 4, 3, false, "Wrong, meow..."}, {4, 3, 4, false, "Wrong, meow..."}, {0, 0, 0, false, "Wrong, meow..."}, {5, 3, 4, true, "Correct, meow!"}};
    for (const auto& c : cases) {
        Taps("Button_1", c.green);
        Taps("Button_2", c.red);
        Taps("Button_3", c.blue);
        ASSERT_TRUE(Tap("ButtonOk", kOkLockout));
        EXPECT_EQ(UserData::GetFlag("R2SinkQuestClear"), c.solved);
        EXPECT_EQ(TapText(), c.text);
        if (!c.solved) {
            for (const char* colour : {"Green", "Red", "Blue"})
                for (int lamp = 1; lamp <= 5; ++lamp)
                    EXPECT_FALSE(Shown(colour + std::string("Lanp_") + std::to_string(lamp)))
                        << "a wrong answer puts them out";
        }
        CloseText();
    }
    // The solution left three red lamps lit, so one more accepted tap would light the fourth. That
    // makes RedLanp_4 the lamp that shows whether the tap was ignored.
    ASSERT_TRUE(Tap("Button_2"));
    EXPECT_FALSE(Shown("RedLanp_4")) << "a solved panel takes no more input";
    ASSERT_TRUE(Tap("ButtonOk", kFade));
    EXPECT_TRUE(Shown("Detail_Sink")) << "OK on the solved panel opens the cabinet";
}

TEST_F(RoomPlayTest, HandrailTakesTheFirstFivePressesAndThenLetsThePipeGo) {
    Open(1);
    ASSERT_TRUE(Tap("Handrail1", kFade));
    // A held button looks pressed until it is let go.
    auto sprite = [] { return ViewObject("Button1")->GetComponent<Image>()->sprite->name; };
    Vec2 centre;
    // The press and the release are injected by hand at the button's centre, because Tap would do
    // both and leave no moment in which the held sprite can be read.
    ASSERT_TRUE(Input::FindHittable("Button1", &centre));
    Input::InjectPress(centre);
    Frames(2);
    EXPECT_EQ(sprite(), "Handrail_ButtonPush");
    Input::InjectRelease(centre);
    Input::InjectLeave();
    Frames(4);
    EXPECT_EQ(sprite(), "Handrail_Button");
    ASSERT_TRUE(Tap("ButtonOk", kOkLockout));  // that press counted: one press is a wrong answer
    EXPECT_EQ(TapText(), "Wrong, meow...");
    CloseText();
    // The code is 1, 2, 2, 1, 2. The first row is right but one press short, the second is its
    // mirror image, and the third has a sixth press that is dropped, so the first five still
    // match. A wrong answer has to clear the presses: with the earlier single 1 kept, the last row
    // would be read as 1, 1, 2, 2, 1 at best and fail.
    const struct {
        std::vector<int> presses;
        bool solved;
    } cases[] = {{{1, 2, 2, 1}, false}, {{2, 1, 1, 2, 1}, false}, {{1, 2, 2, 1, 2, 1}, true}};
    for (const auto& c : cases) {
        for (int n : c.presses) ASSERT_TRUE(Tap("Button" + std::to_string(n)));
        ASSERT_TRUE(Tap("ButtonOk", kOkLockout));
        EXPECT_EQ(UserData::GetFlag("R2HandrailQuestClear"), c.solved) << ::testing::PrintToString(c.presses);
        EXPECT_EQ(TapText(), c.solved ? "Correct, meow!" : "Wrong, meow...");
        CloseText();
    }
    EXPECT_FALSE(Shown("ButtonOk"));
    EXPECT_FALSE(Shown("Lod1"));
    // Solving swaps Lod1 for Lod2, the loose pipe, which can be taken once and becomes item 5.
    ASSERT_TRUE(Tap("Lod2"));
    EXPECT_TRUE(InBar(5));
    EXPECT_FALSE(Shown("Lod2"));
    CloseText();
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_FALSE(Shown("Handrail1"));
    EXPECT_TRUE(Shown("Handrail2"));
    // Reopening builds the close-up from the stored progress, so this shows that both the solution
    // and the taken pipe were saved and not just hidden in the old view.
    ASSERT_TRUE(Tap("Handrail2", kFade));
    EXPECT_FALSE(Shown("Lod2")) << "reopened: solved and the pipe gone";
    EXPECT_FALSE(Shown("ButtonOk"));
}

TEST_F(RoomPlayTest, WallOpensAfterFiveTapsAndItsThirdRodWaitsForTheIronRod) {
    Give(3);
    Give(8);
    Open(3);
    ASSERT_TRUE(Tap("WallQuest1", kFade));
    // Item 3 has no use on this wall. It is selected only to show that a tap on the panel clears
    // the selection without using the item up.
    Select(3);
    ASSERT_TRUE(Tap("Wall5"));
    EXPECT_EQ(UserData::selectedItem(), 0) << "a tap on the panel drops the selection";
    EXPECT_TRUE(InBar(3));
    EXPECT_FALSE(Shown("Wall1"));
    // The tap above was the first, so four more bring the count to 5, the number at which the
    // closed panel gives way to the open one.
    Taps("Wall5", 4);
    EXPECT_EQ(UserData::GetInt("WallClickCount"), 5);
    EXPECT_FALSE(Shown("WallClose"));
    EXPECT_TRUE(Shown("WallOpen"));
    EXPECT_FALSE(Tap("Wall5")) << "an open panel is gone";

    EXPECT_FALSE(Hittable("Button_3"));
    const float locked = Rotation("RodMove_3");
    EXPECT_FALSE(Hittable("ButtonHold"));
    // A tap by position, because Tap needs an object that can be hit and the button is not there
    // yet. The angle is compared with the one read before the tap, so the check does not depend on
    // where the rod starts.
    TapAt(450, 620, 40);  // where the red rod's button will be
    EXPECT_FLOAT_EQ(Rotation("RodMove_3"), locked) << "the third rod does not turn before the iron rod";
    // The socket accepts the tap, so Tap succeeds even with nothing selected. What has to stay
    // unchanged is the bar, which still holds the rod.
    ASSERT_TRUE(Tap("RedHole"));
    EXPECT_TRUE(InBar(8)) << "nothing selected: the socket stays empty";
    Select(8);
    ASSERT_TRUE(Tap("RedHole", kShown));
    EXPECT_FALSE(InBar(8));
    EXPECT_TRUE(Shown("RodDontMove"));
    ASSERT_TRUE(Tap("Button_3", 40));
    // The third rod starts at 5, so one tap takes it to 6. A step is 45 degrees and position 1
    // lies at 0, which puts position 6 at -225.
    EXPECT_EQ(UserData::GetBomQuestAnswer(3), 6);
    EXPECT_FLOAT_EQ(Rotation("RodMove_3"), WallPuzzle::RodAngle(6));

    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_FALSE(Shown("WallQuest1"));
    EXPECT_TRUE(Shown("WallQuest2"));
}

TEST_F(RoomPlayTest, WallRodsResetOnAWrongAnswerAndStayWhereTheyWereLeftAcrossARestart) {
    // The process number in the name keeps test processes running at the same time from sharing
    // one file, and the remove below clears what an aborted run with the same number may have
    // left.
    const std::string file = (std::filesystem::temp_directory_path() / ("nr-cell-rooms-prefs-" + std::to_string(::getpid()) + ".json")).string();
    std::remove(file.c_str());
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    // The new file starts with no progress, so everything this room needs is written into it: the
    // tutorial done, the panel tapped open and the iron rod already in its socket.
    UserData::SetFlag("TutorialFinish", true);
    UserData::SetInt("WallClickCount", 5);
    UserData::SetFlag("UseItemIronRod", true);
    Open(3);
    ASSERT_TRUE(Tap("WallQuest2", kFade));
    auto rods = [] { return std::vector<float>{Rotation("RodMove_1"), Rotation("RodMove_2"), Rotation("RodMove_3")}; };
    EXPECT_EQ(rods(), (std::vector<float>{0, -90, -180})) << "a fresh wall shows 1, 3, 5";
    EXPECT_TRUE(UserData::GetFlag("AnswerSet"));

    // Two taps turn the first rod from 1 to 3, which is -90 degrees. The 40 frames let the turn
    // finish, since an angle read on the way would match no position.
    Taps("Button_1", 2);
    Frames(40);
    EXPECT_FLOAT_EQ(Rotation("RodMove_1"), -90);
    ASSERT_TRUE(Tap("ButtonOk", 40));
    EXPECT_EQ(TapText(), "Wrong, meow...");
    EXPECT_EQ(rods(), (std::vector<float>{0, -90, -180})) << "a wrong answer turns the rods back";
    EXPECT_EQ(UserData::GetBomQuestAnswer(1), 1);
    CloseText();

    // Three steps of 45 degrees take the second rod from -90 to -225. No OK follows, so this
    // position is kept by the taps themselves and not by an answer.
    Taps("Button_2", 3);  // 3 -> 6
    Frames(40);
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    PlayerPrefs::Close();  // the application quits and starts again
    // Closing and reopening the same file makes the next reads come from what was written to disk,
    // as after a real restart.
    PlayerPrefs::Open(file);
    BlackOutController::ForceDisable();  // the fade of the quit goes with the old process
    Open(3);
    ASSERT_TRUE(Tap("WallQuest2", kFade));
    EXPECT_EQ(rods(), (std::vector<float>{0, -225, -180})) << "the rods come back where they were left";

    // A rod has eight positions and goes on from 8 to 1, as eight steps of 45 degrees make a full
    // turn. So 6 passes 7 and 8 to reach 1 in three taps, and 5 needs six taps to reach 3. The
    // answer is 5, 1, 3.
    Taps("Button_1", 4);  // 1 -> 5
    Taps("Button_2", 3);  // 6 -> 1
    Taps("Button_3", 6);  // 5 -> 3
    ASSERT_TRUE(Tap("ButtonOk", kOkLockout));
    EXPECT_TRUE(UserData::GetFlag("R3BomQuestClear"));
    EXPECT_EQ(TapText(), "Correct, meow!");
    CloseText();
    // After the solution the same button no longer checks the rods but closes the view, and it is
    // the return to the room that starts the explosion.
    ASSERT_TRUE(Tap("ButtonOk", kFade));
    EXPECT_FALSE(UserData::isDetail()) << "OK on the solved wall closes the view";
    EXPECT_TRUE(UserData::GetFlag("ShowBombAnimation")) << "and room 3 blows its wall";
    // The store is closed before its file is removed, and another is opened so that teardown finds
    // one open.
    PlayerPrefs::Close();
    std::remove(file.c_str());
    PlayerPrefs::Open("");
}

TEST_F(RoomPlayTest, TheWallBlowsOnceAndLaterVisitsShowTheHole) {
    // The solved wall without ShowBombAnimation is the state in which room 3 plays the explosion
    // on opening. The flag is set as soon as the clip starts, so it marks the explosion as shown
    // and not as finished.
    UserData::SetInt("WallClickCount", 5);
    UserData::SetFlag("R3BomQuestClear", true);
    Open(3);
    ASSERT_TRUE(Shown("HoleObject"));
    Animator* animator = GameObject::Find("HoleObject")->GetComponent<Animator>();
    EXPECT_EQ(animator->currentState(), "Bomb");
    EXPECT_TRUE(UserData::GetFlag("ShowBombAnimation"));
    EXPECT_TRUE(Shown("WhiteCat"));
    Frames(30);
    EXPECT_TRUE(Playing("explosion"));
    Frames(150);
    EXPECT_EQ(animator->currentState(), "Blasted");
    EXPECT_TRUE(Hittable("Hole"));
    EXPECT_TRUE(UserData::GetFlag("ShowBombAnimation")) << "the flag stays set";

    // Leaving and returning rebuilds the room with the flag already set. It then shows the still
    // picture of the hole in place of the animated object, and the way through is HoleImage
    // instead of Hole.
    GoTo(4);
    GoTo(3);
    EXPECT_FALSE(Shown("HoleObject"));
    EXPECT_FALSE(Shown("WhiteCat"));
    EXPECT_TRUE(Shown("HoleImage"));
    EXPECT_FALSE(Playing("explosion")) << "no second explosion";
    ASSERT_TRUE(Tap("HoleImage", kFade));
    EXPECT_EQ(UserData::nowRoomNumber(), 6);
}

TEST_F(RoomPlayTest, TheCellDoorOpensOnlyWithTheKey) {
    Give(3);
    Give(7);
    Open(2);
    // The closed position is read from the scene, so the wrong item can be shown to leave the door
    // exactly where it was. The open position is 230.
    const float closedX = GameObject::Find("FenceDoorClose")->transform()->localPosition.x;
    ASSERT_TRUE(Tap("FenceDoorClose"));
    Select(3);
    ASSERT_TRUE(Tap("FenceDoorClose", 30));
    EXPECT_FALSE(UserData::GetFlag("DoorOpen"));
    EXPECT_FLOAT_EQ(GameObject::Find("FenceDoorClose")->transform()->localPosition.x, closedX);
    EXPECT_EQ(UserData::selectedItem(), 3) << "the wrong item stays selected";

    Select(7);
    // Two frames are enough for the flag, the bar and the sound but not for the slide, so the door
    // is caught on its way. It rests at 230 only after the 62 frames below, while the flag counts
    // the door as open from the tap on.
    ASSERT_TRUE(Tap("FenceDoorClose", 2));
    EXPECT_TRUE(UserData::GetFlag("DoorOpen"));
    EXPECT_FALSE(InBar(7));
    EXPECT_EQ(UserData::selectedItem(), 0);
    EXPECT_TRUE(Playing("jail"));
    EXPECT_NE(GameObject::Find("FenceDoorClose")->transform()->localPosition.x, 230.0f) << "it slides";
    Frames(62);
    EXPECT_FLOAT_EQ(GameObject::Find("FenceDoorClose")->transform()->localPosition.x, 230.0f);

    // The detour through room 1 rebuilds room 2, which must place the door at 230 straight from
    // the flag, without sliding it again.
    GoTo(1);
    GoTo(2);
    EXPECT_FLOAT_EQ(GameObject::Find("FenceDoorClose")->transform()->localPosition.x, 230.0f) << "open at once";
    ASSERT_TRUE(Tap("DoorOpenCollider", kFade));
    EXPECT_EQ(UserData::nowRoomNumber(), 5);
    EXPECT_TRUE(Shown("FenceOpen")) << "the corridor sees the door it came through open";
    EXPECT_FALSE(Shown("FenceClose"));
    ASSERT_TRUE(Tap("Fence", kFade)) << "the way back keeps its name with the door open";
    EXPECT_EQ(UserData::nowRoomNumber(), 2) << "the open door leads back into the cell";
}

TEST_F(RoomPlayTest, TheKeyComesOnlyOnTheHookedPipe) {
    Give(3);
    Give(5);
    Give(6);
    Open(2);
    ASSERT_TRUE(Tap("Key", kFade));
    // Nothing selected and the screwdriver give the same answer, while the bare pipe, item 5, gets
    // its own text because it reaches the key but cannot hold it. Only item 6, the pipe with the
    // hook, brings the key down.
    const struct {
        int selected;
        const char* text;
    } cases[] = {
        {0, "I can't reach it."}, {3, "I can't reach it."}, {5, "I can't quite get hold of it..."}};
    for (const auto& c : cases) {
        if (c.selected)
            Select(c.selected);
        else
            UserData::SetSelectedItem(0);
        ASSERT_TRUE(Tap("Key"));
        EXPECT_EQ(TapText(), c.text) << c.selected;
        EXPECT_FALSE(InBar(7));
        CloseText();
    }
    Select(6);
    ASSERT_TRUE(Tap("Key"));
    EXPECT_TRUE(InBar(7));
    EXPECT_TRUE(InBar(6));
    EXPECT_EQ(UserData::selectedItem(), 6) << "the hooked pipe stays selected";
    EXPECT_FALSE(Shown("Key"));
}

TEST_F(RoomPlayTest, TheSinkGivesTheScrewdriverAndThePipeTheIronRodOnlyAfterTheWrench) {
    // With the lamps already solved the cabinet opens at the first tap. The wrench, item 11, is
    // given here because the screws of the pipe's lid need it.
    UserData::SetFlag("R2SinkQuestClear", true);
    Give(11);
    Open(1);
    ASSERT_TRUE(Tap("Sink", kFade));
    // The tape lies over the screwdriver and takes the taps until it is pulled off.
    EXPECT_FALSE(Hittable("Driver"));
    ASSERT_TRUE(Tap("Tape", kShown));
    EXPECT_TRUE(Playing("Metal"));
    EXPECT_FALSE(Shown("Tape"));
    ASSERT_TRUE(Tap("Driver"));
    EXPECT_TRUE(InBar(3));
    CloseText();

    // Two different objects share this name. In the cabinet it leads on to the close-up of the
    // pipe, and there it is the lid that the screws hold.
    ASSERT_TRUE(Tap("HoleClose", kFade));
    ASSERT_TRUE(Shown("Detail_Pipe"));
    ASSERT_TRUE(Tap("HoleClose"));
    EXPECT_FALSE(Shown("HoleOpenObject")) << "the lid is screwed shut";
    EXPECT_FALSE(Hittable("IronRod"));
    Select(11);
    // One tap with the wrench takes out both screws, whichever screw is tapped. The tool stays in
    // the bar but is no longer selected, so another use would need another selection.
    ASSERT_TRUE(Tap("ScrewLeft"));
    EXPECT_FALSE(Shown("ScrewLeft"));
    EXPECT_FALSE(Shown("ScrewRight"));
    EXPECT_TRUE(Playing("mono_in"));
    EXPECT_TRUE(InBar(11));
    EXPECT_EQ(UserData::selectedItem(), 0);
    ASSERT_TRUE(Tap("HoleClose", kShown));
    EXPECT_TRUE(Shown("HoleOpenObject"));
    ASSERT_TRUE(Tap("IronRod"));
    EXPECT_TRUE(InBar(8));
    CloseText();

    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_EQ(UserData::nowRoomNumber(), 1) << "closing the pipe returns to the room, not the sink";
    EXPECT_FALSE(UserData::isDetail());
    // The room is checked as well as the close-ups, since it has its own pictures for the opened
    // hole and the changed pipe and must follow the stored progress.
    EXPECT_TRUE(Shown("SinkHoleOpen"));
    EXPECT_TRUE(Shown("SinkPipe2"));
    EXPECT_FALSE(Shown("Driver"));
}

TEST_F(RoomPlayTest, TheBedGivesTheHookAndItsPlateComesOffWithTheScrewdriver) {
    Give(3);
    Open(4);
    ASSERT_TRUE(Tap("Bed", kFade));
    ASSERT_TRUE(Tap("Hook"));
    EXPECT_TRUE(InBar(4));
    EXPECT_FALSE(Shown("Hook"));
    CloseText();
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    ASSERT_TRUE(Tap("PlateClickObject", kFade));
    // The plate can be tapped while the screws hold it, but the tap must record nothing, or the
    // plate would count as removed without the screwdriver.
    ASSERT_TRUE(Tap("Plate"));
    EXPECT_FALSE(UserData::GetFlag("OnClickPlate")) << "screwed on";
    Select(3);
    ASSERT_TRUE(Tap("ScrewRight"));
    EXPECT_FALSE(Shown("ScrewLeft"));
    EXPECT_TRUE(Playing("mono_in"));
    EXPECT_TRUE(InBar(3));
    ASSERT_TRUE(Tap("Plate"));
    EXPECT_FALSE(Shown("Plate"));
    // The plate appears both in the close-up and in the room, so its absence is checked once in
    // each.
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_FALSE(Shown("Plate"));
}

TEST_F(RoomPlayTest, TheDrainGivesTheBoltAfterTheScrewdriverAndFourScoops) {
    Give(3);
    Open(5);
    ASSERT_TRUE(Tap("Hole1", kFade));
    EXPECT_FALSE(Hittable("Soil"));
    // Without the screwdriver the lid takes the tap and nothing is recorded. With it a single tap
    // opens the drain, and the screwdriver stays in the bar for its other uses.
    ASSERT_TRUE(Tap("HoleClose"));
    EXPECT_FALSE(UserData::GetFlag("UseItemDriver_HoleClose"));
    Select(3);
    ASSERT_TRUE(Tap("HoleClose", kShown));
    EXPECT_TRUE(Shown("HoleOpenObject"));
    EXPECT_TRUE(InBar(3));
    // Each scoop is looked at twice: after 2 frames the sound has begun and the next picture of
    // the soil is up, and 60 frames later the sound is over. Waiting it out also keeps the next
    // scoop's sound from being mistaken for this one's.
    for (int scoop = 1; scoop <= 4; ++scoop) {
        ASSERT_TRUE(Tap("Soil", 2));
        EXPECT_TRUE(Playing("Dig_in")) << scoop;
        EXPECT_TRUE(Shown("Soil" + std::to_string(scoop)));
        Frames(60);
        EXPECT_FALSE(Playing("Dig_in"));
    }
    EXPECT_TRUE(Shown("Screw"));
    // The tap goes by position because the bolt now covers the centre of the soil, where Tap would
    // aim. The count has to stop at 4, and the bolt must not be picked up by this tap.
    TapAt(320, 420, 2);  // the soil above the bolt, which now lies over the soil's middle
    EXPECT_TRUE(Shown("Screw"));
    EXPECT_FALSE(Playing("Dig_in")) << "a fifth scoop is silent";
    EXPECT_EQ(UserData::GetInt("OnClickSoilCount"), 4);
    ASSERT_TRUE(Tap("Screw"));
    EXPECT_TRUE(InBar(10));
    CloseText();
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_TRUE(Shown("Hole2"));
    // The bars are tapped by position too, and they lead to room 2, which draws its own picture of
    // the drain from the same progress.
    TapAt(240, 680, kFade);  // the cell's bars below the writing
    EXPECT_TRUE(Shown("HoleOpen1")) << "room 2 sees the open drain through the bars";
}

TEST_F(RoomPlayTest, ThePipeOnTheBowlThroughTheBarsLosesTheGame) {
    Give(3);
    Give(6);
    Open(2);
    EXPECT_EQ(Sound::PlayingBGM(), "game");
    Select(3);
    ASSERT_TRUE(Tap("Bowl1"));
    EXPECT_FALSE(Shown("BowlAnimation"));
    EXPECT_EQ(TapText(), "That won't do anything here.") << "the screwdriver does nothing to the bowl";
    EXPECT_EQ(UserData::selectedItem(), 3);
    CloseText();
    Select(6);
    // Looking after two frames catches the start of the failure, when the music, both arrows and
    // the hint button must already be gone so that the player cannot leave the clip.
    ASSERT_TRUE(Tap("Bowl1", 2));
    EXPECT_TRUE(Shown("BowlAnimation"));
    EXPECT_EQ(Sound::PlayingBGM(), "") << "the music stops";
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_FALSE(Shown("RightButton"));
    EXPECT_FALSE(Hittable("HintButton")) << "the hint screen is no way out of the failure";
    EXPECT_TRUE(InBar(6));
    EXPECT_FALSE(Shown("Bowl1")) << "the clip's own bowl is knocked over instead";
    // The waits add up from the tap: the sound is heard at frame 114, the game over picture is up
    // by frame 174, and the next scene has been loaded by frame 294.
    Frames(112);
    EXPECT_TRUE(Playing("stupid"));
    Frames(60);
    EXPECT_TRUE(Shown("GameOverImage"));
    Frames(120);
    EXPECT_EQ(Scene(), "MovieAdBeforeScene");
}

TEST_F(RoomPlayTest, TheCorridorBowlIsEatenWhileTheMusicRests) {
    Open(5);
    EXPECT_EQ(Sound::PlayingBGM(), "game");
    ASSERT_TRUE(Tap("Bowl1", 2));
    EXPECT_EQ(Sound::PlayingBGM(), "");
    EXPECT_TRUE(Playing("Katudon"));
    EXPECT_TRUE(UserData::GetFlag("OnClickBowl"));
    auto alpha = [](const char* name) { return ViewObject(name)->GetComponent<Graphic>()->color.a; };
    // The meal is the tap area's picture; the tap area itself stays invisible.
    auto meal = [] {
        return ViewObject("BowlAnim")
            ->transform()
            ->Find("Picture")
            ->gameObject()
            ->GetComponent<Graphic>()
            ->color.a;
    };
    // With the two frames of the tap this makes 64, by which time the meal and its text have faded
    // in fully. Before that the alphas lie between 0 and 1.
    Frames(62);
    EXPECT_FLOAT_EQ(meal(), 1.0f);
    EXPECT_FLOAT_EQ(alpha("BowlAnim"), 0.0f);
    EXPECT_FLOAT_EQ(alpha("BowlAnimText"), 1.0f);
    // A tap on the meal starts the fade out. After 62 frames the picture is gone and the empty
    // bowl stands there, yet the music still rests. It returns within the next 14 frames, when the
    // tap area itself is removed.
    ASSERT_TRUE(Tap("BowlAnim", 62));
    EXPECT_FLOAT_EQ(meal(), 0.0f);
    EXPECT_TRUE(Shown("Bowl2"));
    EXPECT_FALSE(Shown("Bowl1"));
    EXPECT_EQ(Sound::PlayingBGM(), "");
    Frames(14);
    EXPECT_FALSE(Shown("BowlAnim"));
    EXPECT_EQ(Sound::PlayingBGM(), "game") << "the music comes back";
    ASSERT_TRUE(Tap("Bowl2", kFade));
    EXPECT_TRUE(Shown("Detail_Bowl"));
}

// The meal covers only the middle of the corridor: until the music is back, the fence below it,
// the drain and the empty bowl take no tap, so the music cannot be left off by leaving the room.
TEST_F(RoomPlayTest, TheCorridorWaitsForTheMealBeforeItsMusicComesBack) {
    Open(5);
    // The test waits until the meal is fully shown, so the taps that follow meet the room in the
    // middle of the meal and not during its fade in.
    ASSERT_TRUE(Tap("Bowl1", 62));
    TapAt(260, 775, kFade);  // the fence's bars under the meal
    EXPECT_EQ(UserData::nowRoomNumber(), 5);
    // The drain can be hit, so Tap itself succeeds. The refusal shows only in that no close-up
    // opens, which is why isDetail is checked separately.
    ASSERT_TRUE(Tap("Hole1", kFade));
    EXPECT_FALSE(UserData::isDetail()) << "the drain waits for the meal";
    ASSERT_TRUE(Tap("BowlAnim", 4));
    // Both taps fall within the first frames of the fade out, when the meal has been dismissed but
    // the music is not back yet. That is the gap in which leaving would keep the room silent.
    ASSERT_TRUE(Tap("Hole1", 4));
    ASSERT_TRUE(Tap("Bowl2", kFade));
    EXPECT_FALSE(UserData::isDetail()) << "nothing opens while the meal fades out";
    Frames(40);
    EXPECT_EQ(Sound::PlayingBGM(), "game");
    ASSERT_TRUE(Tap("Hole1", kFade));
    EXPECT_TRUE(Shown("Detail_Hole"));
    EXPECT_EQ(Sound::PlayingBGM(), "game");
}

// Beyond the wall ---------------------------------------------------------------------------------

TEST_F(RoomPlayTest, OnlyThePipeAboveTheCrateOpensAndTheCrateStaysWhereItWasLeft) {
    // With the crate in the middle only PipeCenter is in reach. The two outer pipes still take the
    // tap but answer with a text instead of their close-up.
    OpenReached(6);
    EXPECT_TRUE(UserData::GetFlag("VisitRoom6"));
    EXPECT_FLOAT_EQ(TF("Box")->localPosition.x, 0.0f) << "a fresh store: the crate in the middle";
    for (const char* pipe : {"PipeLeft", "PipeRight"}) {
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
        ASSERT_TRUE(Tap("Box", 2));
        EXPECT_TRUE(Playing("pyoko"));
        Frames(40);
        EXPECT_EQ(UserData::GetBoxPos(), c.pos);
        EXPECT_FLOAT_EQ(TF("Box")->localPosition.x, c.x);
        ASSERT_TRUE(Tap(c.pipe, kFade));
        EXPECT_TRUE(Shown(c.detail)) << c.pipe;
        // Closing the close-up builds the room again, so the crate's place now comes from the
        // stored position and no longer from the end of its jump.
        ASSERT_TRUE(Tap("ButtonBatsu", kFade));
        EXPECT_FLOAT_EQ(TF("Box")->localPosition.x, c.x) << "rebuilt, the crate stands where it was left";
    }
}

TEST_F(RoomPlayTest, ADamagedCratePositionReadsAsTheMiddle) {
    // The valid positions are 0 to 2, so 7 is read as 0 and logged. The tap at the end tells this
    // apart from counting on with the bad value: from 0 the next position is 1, whereas 8 modulo 3
    // would give 2.
    UserData::SetBoxPos(7);
    OpenReached(6);
    EXPECT_FLOAT_EQ(TF("Box")->localPosition.x, 0.0f);
    EXPECT_TRUE(logging::Contains("BoxPos = 7"));
    ASSERT_TRUE(Tap("PipeCenter", kFade));
    EXPECT_TRUE(Shown("Detail_PipingCenter"));
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    ASSERT_TRUE(Tap("Box", 40));
    EXPECT_EQ(UserData::GetBoxPos(), 1) << "the next tap goes on from the middle";
}

TEST_F(RoomPlayTest, TheValveHandleFitsOnlyTheMiddlePipeAndTurnsOnceTheLongWay) {
    Give(2);
    Give(9);
    OpenReached(6);
    ASSERT_TRUE(Tap("PipeCenter", kFade));
    // Item 2 is the wooden board, a wrong item that must neither fit nor be dropped from the
    // selection.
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
    // A turn of -270 degrees ends at the same picture as one of +90, so the end alone would not
    // show which way the handle went. Some 14 frames in it must already be beyond -90, which the
    // short way never reaches.
    Frames(12);
    EXPECT_LT(TF("Valve")->localRotation, -90.0f) << "it turns through three quarters, not a quarter back";
    Frames(30);
    EXPECT_FLOAT_EQ(TF("Valve")->localRotation, -270.0f);
    // The flag was set by the first tap, so the second must not add another three quarters and
    // reach -540.
    ASSERT_TRUE(Tap("Valve", 20));
    EXPECT_FLOAT_EQ(TF("Valve")->localRotation, -270.0f) << "a second tap does nothing";

    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_TRUE(Shown("Valve")) << "the room shows the handle on the pipe";
    // The close-up is built anew here, so the angle has to come from the stored flag and not from
    // a turn played again.
    ASSERT_TRUE(Tap("PipeCenter", kFade));
    EXPECT_FLOAT_EQ(TF("Valve")->localRotation, -270.0f) << "and the close-up shows it turned";
}

TEST_F(RoomPlayTest, SwitchboardAcceptsOnlyOneThreeTwoAndOpensOnTheValveAndTheSwitch) {
    OpenReached(7);
    ASSERT_TRUE(Tap("SwitchBoardClose", kFade));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(SpriteOf("Panel_" + std::to_string(n)), "SwitchBoard_Panel_1");
    // A panel starts at wiring 1 and goes up one per tap, with 4 followed by 1. The loop ends on
    // 1, so the cases below can count their taps from there.
    for (int wiring : {2, 3, 4, 1}) {
        ASSERT_TRUE(Tap("Panel_1"));
        EXPECT_EQ(SpriteOf("Panel_1"), "SwitchBoard_Panel_" + std::to_string(wiring)) << "four taps come back to 1";
    }
    EXPECT_FALSE(Hittable("Valve")) << "the handle is behind the shut door";
    EXPECT_FALSE(Hittable("SwitchOff"));

    // The wiring is the number of taps modulo 4, plus 1. The last row, 4, 6 and 5 taps, therefore
    // gives 1, 3, 2 and also proves that extra rounds do no harm. The row 0, 1, 2 gives 1, 2, 3,
    // with the last two panels swapped, and 0, 2, 0 gives 1, 3, 1, with only the third one wrong.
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
        CloseText();
    }
    EXPECT_TRUE(Shown("SwitchBoardOpenObject"));
    EXPECT_FALSE(Shown("SwitchBoardCloseObject"));
    // The handle and the switch can be reached only through the open door. The handle becomes item
    // 9, which the middle pipe in room 6 takes.
    ASSERT_TRUE(Tap("Valve"));
    EXPECT_TRUE(InBar(9));
    EXPECT_FALSE(Shown("Valve"));
    CloseText();

    ASSERT_TRUE(Tap("ButtonOk", kFade));
    EXPECT_FALSE(UserData::isDetail()) << "OK on the solved board closes it";
    EXPECT_TRUE(Shown("SwitchBoardOpen"));
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    EXPECT_TRUE(Shown("SwitchBoardOpenObject")) << "reopened: still open";
    // Only the solution is stored, not the wiring, so the panels show 1 again while the door stays
    // open.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(SpriteOf("Panel_" + std::to_string(n)), "SwitchBoard_Panel_1") << "and the panels start over";
    EXPECT_FALSE(Shown("Valve"));
}

TEST_F(RoomPlayTest, ThePowerOnTheFloodedFloorShocksTheBossAndLosesTheGame) {
    // The board is solved and the handle is taken from it, but nothing says that the handle was
    // put on the pipe or turned. The floor is therefore still under water when the power comes on.
    UserData::SetFlag("R7CordQuestClear", true);
    UserData::SetFlag("GetItemValve", true);
    OpenReached(7);
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    ASSERT_TRUE(Tap("SwitchOff", 2));
    EXPECT_TRUE(Playing("lever"));
    EXPECT_TRUE(UserData::GetFlag("OnClickSwitch"));
    EXPECT_TRUE(Shown("SwitchOn"));
    EXPECT_EQ(State("BossAnimation"), "Idle") << "nothing happens until the room is seen again";

    // Closing the board brings the room back, and the room decides by the water which clip to
    // play: BossElectrical on the wet floor, BossMove on the drained one.
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_EQ(State("BossAnimation"), "BossElectrical");
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_FALSE(Shown("RightButton"));
    EXPECT_TRUE(Playing("biribiri"));
    EXPECT_FALSE(Hittable("HintButton")) << "the hint screen is no way out of the failure";
    EXPECT_FALSE(UserData::GetFlag("ShowBossAnimation"));
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    EXPECT_FALSE(UserData::isDetail()) << "the switchboard waits: opening it cut the shock short";
    EXPECT_EQ(State("BossAnimation"), "BossElectrical");
    Give(1);
    // In the other tests items are given before the screen is built. Here it is already open, so
    // the bar has to be redrawn before the new item can be selected.
    game().SetItemBagImage();
    Select(1);
    ASSERT_TRUE(Tap("Water", 2));
    EXPECT_EQ(TapText(), "") << "a refused tap says nothing over the shock, item or not";
    // The clip has been running through the fade wait after the tap on the board and the few
    // frames of the selection and the last tap. Subtracting them keeps the whole wait near 180
    // frames, whatever length the fade has.
    Frames(180 - kFade - 6);
    EXPECT_TRUE(Shown("GameOverImage"));
    Frames(140);
    EXPECT_EQ(Scene(), "MovieAdBeforeScene");
    EXPECT_FALSE(Playing("biribiri"));
    // The switch is put back on the way out. If it stayed on, opening room 7 again would start the
    // shock at once and the player could not get past it.
    EXPECT_FALSE(UserData::GetFlag("OnClickSwitch")) << "the player continues with the switch off";
    EXPECT_FALSE(AnyError());

    // Continuing: the room is calm, and the valve can be turned first.
    OpenReached(7);
    EXPECT_EQ(State("BossAnimation"), "Idle");
    EXPECT_TRUE(Shown("BossCatObject"));
    EXPECT_TRUE(Shown("LeftButton"));
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    EXPECT_TRUE(Shown("SwitchOff"));
}

TEST_F(RoomPlayTest, ThePowerOnTheDrainedFloorFreesTheBossWhichOpensTheManhole) {
    // These flags are the story up to this point: the board solved, the handle taken, fitted to
    // the middle pipe and turned. Only the switch is left to the test.
    UserData::SetFlag("R7CordQuestClear", true);
    UserData::SetFlag("GetItemValve", true);
    UserData::SetFlag("UseItemValve", true);
    UserData::SetFlag("OnClickValve", true);
    OpenReached(7);
    EXPECT_FALSE(Shown("Water")) << "the valve drained the floor";
    Frames(10);
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    ASSERT_TRUE(Tap("SwitchOff", 2));
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_EQ(State("BossAnimation"), "BossMove");
    EXPECT_TRUE(UserData::GetFlag("ShowBossAnimation"));
    // The switchboard opened while the boss walks off: closing it shows the leaving again.
    ASSERT_TRUE(Tap("SwitchBoardOpen", kFade));
    // ShowBossAnimation says that the leaving has begun and ShowBossAnimationEnd that it was seen
    // to its end. As the second is still unset, the rebuilt room plays the clip from the start
    // instead of leaving the boss halfway.
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_FALSE(UserData::GetFlag("ShowBossAnimationEnd"));
    EXPECT_EQ(State("BossAnimation"), "BossMove");
    Frames(200);
    EXPECT_TRUE(UserData::GetFlag("ShowBossAnimationEnd"));
    EXPECT_FLOAT_EQ(TF("PrisonFront")->localPosition.y, 600.0f) << "the bars have risen";
    EXPECT_TRUE(Shown("LeftButton")) << "the arrows stay: the way on is open";
    EXPECT_TRUE(Shown("RightButton"));
    EXPECT_FALSE(Hittable("Body")) << "the boss has gone";

    // The arrow now leads to room 8, where the boss, its speech bubble and the crate at 290 are
    // all drawn from the finished animation.
    ASSERT_TRUE(Tap("RightButton", kFade));
    EXPECT_EQ(UserData::nowRoomNumber(), 8);
    EXPECT_TRUE(Shown("BossCatObject"));
    EXPECT_TRUE(Shown("Fukidashi"));
    EXPECT_FLOAT_EQ(TF("Box")->localPosition.x, 290.0f) << "the boss pushed the crate off the manhole";
    // The manhole needs two taps on two objects: Hole1 is the closed lid, and Hole2 is the opening
    // that leads down to room 9.
    ASSERT_TRUE(Tap("Hole1", kShown));
    EXPECT_TRUE(UserData::GetFlag("OnClickManHole"));
    ASSERT_TRUE(Tap("Hole2", kFade));
    EXPECT_EQ(UserData::nowRoomNumber(), 9);

    // Back in room 7 the boss does not leave a second time.
    UserData::SetFlag("VisitRoom9", false);
    OpenReached(7);
    EXPECT_EQ(State("BossAnimation"), "Idle");
    EXPECT_FALSE(Shown("BossCatObject"));
    EXPECT_FLOAT_EQ(TF("PrisonBack")->localPosition.y, 600.0f);
}

TEST_F(RoomPlayTest, BeforeTheBossMovesTheManholeIsHiddenUnderTheCrate) {
    // The boss has not left its cell in this store, so the crate still covers both the lid and the
    // opening. The board beside them must work all the same.
    OpenReached(8);
    EXPECT_FALSE(Shown("BossCatObject"));
    EXPECT_FALSE(Shown("Fukidashi"));
    EXPECT_FALSE(Hittable("Hole1"));
    EXPECT_FALSE(Hittable("Hole2"));
    ASSERT_TRUE(Tap("Board", kFade));
    EXPECT_TRUE(Shown("Detail_Board"));
}

TEST_F(RoomPlayTest, GridAcceptsExactlyTwoNineThirteenFourteenAndChecksAgainAfterwards) {
    OpenReached(9);
    ASSERT_TRUE(Tap("Quest1", kFade));
    EXPECT_FALSE(Hittable("Stopper"));
    // The two taps cancel each other, so the grid is all white again when the first row of the
    // cases begins.
    ASSERT_TRUE(Tap("Button_7"));
    EXPECT_EQ(SpriteOf("Button_7"), "Quest_ButtonBlack");
    ASSERT_TRUE(Tap("Button_7"));
    EXPECT_EQ(SpriteOf("Button_7"), "Quest_ButtonWhite") << "a second tap turns it white again";

    // A button toggles between black and white, and a miss turns all fifteen white, so a row that
    // follows a miss lists exactly the black buttons. In the row that is one cell early, each
    // number is one less than in the solution, which would pass if the buttons were counted from
    // 0.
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
    // The stopper can be taken although the latest answer was wrong, because the opening depends
    // on the stored solution and not on the buttons now shown.
    ASSERT_TRUE(Tap("Stopper"));
    EXPECT_TRUE(InBar(12));
    CloseText();
    ASSERT_TRUE(Tap("ButtonBatsu", kFade));
    EXPECT_TRUE(Shown("Quest2"));
    ASSERT_TRUE(Tap("Quest2", kFade));
    EXPECT_EQ(SpriteOf("Button_2"), "Quest_ButtonWhite") << "reopened, every button is white";
    EXPECT_FALSE(Shown("Stopper"));
}

TEST_F(RoomPlayTest, TheOpenBarrelSinksAndTheGameGoesOnWithTheBarrelStillInTheBar) {
    OpenReached(9);
    // The river takes the tap with nothing selected, so Tap succeeds, and only the missing
    // animation shows that nothing was started.
    ASSERT_TRUE(Tap("River", 2));
    EXPECT_FALSE(Shown("CatAnimation")) << "nothing selected: nothing happens";
    ASSERT_TRUE(Tap("Barrel"));
    EXPECT_TRUE(Playing("item_get"));
    EXPECT_TRUE(InBar(13));
    EXPECT_FALSE(Shown("Barrel"));
    CloseText();
    // Item 13 is the barrel without its stopper. It is shown to stay in the bar and selected, so
    // the player can still close it after the failure.
    Select(13);
    ASSERT_TRUE(Tap("River", 2));
    EXPECT_TRUE(UserData::GetFlag("GameOver"));
    EXPECT_EQ(State("CatAnimation"), "Failure");
    EXPECT_EQ(UserData::selectedItem(), 13) << "the barrel stays selected";
    EXPECT_FALSE(Hittable("HintButton")) << "the hint screen is no way out of the failure";
    // The clip runs in stages counted from the tap: the bubbling is heard at frame 92, the game
    // over picture is up by frame 252, and the scene has changed by frame 362.
    Frames(90);
    EXPECT_TRUE(Playing("bukubuku"));
    Frames(160);
    EXPECT_TRUE(Shown("GameOverImage"));
    Frames(110);
    EXPECT_EQ(Scene(), "MovieAdBeforeScene");
    EXPECT_FALSE(AnyError());

    // Opening the room again clears GameOver, which brings back the hint button and lets the river
    // be tried once more.
    OpenReached(9);
    EXPECT_FALSE(UserData::GetFlag("GameOver"));
    EXPECT_FALSE(Shown("CatAnimation"));
    EXPECT_TRUE(Hittable("HintButton"));
    EXPECT_TRUE(InBar(13));
}

TEST_F(RoomPlayTest, TheClosedBarrelCarriesTheCatAwayToTheEnding) {
    Give(14);
    OpenReached(9);
    // Item 14 is the closed barrel. The same tap on the river now plays Clear instead of Failure,
    // so the selected item alone decides the outcome.
    Select(14);
    ASSERT_TRUE(Tap("River", 2));
    EXPECT_EQ(State("CatAnimation"), "Clear");
    Frames(40);
    EXPECT_TRUE(Playing("WaterThrow"));
    // No tap is needed after the first one: once the clip is over it loads the ending and sets
    // GameClear by itself.
    Frames(300);
    EXPECT_EQ(Scene(), "MangaScene");
    EXPECT_TRUE(UserData::GetFlag("GameClear"));
}

TEST_F(RoomPlayTest, NoHintScreenCutsARoomsAnimationShort) {
    // A case starts its animation, names the object that plays it, and has its own test for the
    // regular end, since the three end in different ways: a state of the animator, a stored flag
    // and a change of scene.
    struct Case {
        const char* what;
        std::function<void()> start;
        const char* animated;
        int framesIn;  // how far into the clip the player reaches for the hint button
        std::function<bool()> playedOut;
    };
    // The cases share one store, and the screen opens in the furthest room reached, so their rooms
    // have to rise: 3, then 7, then 9. In another order an earlier case's visit would open the
    // wrong room.
    const Case cases[] = {
        {"the wall's explosion",
         [this] {
             UserData::SetInt("WallClickCount", 5);
             UserData::SetFlag("R3BomQuestClear", true);
             OpenReached(3);
         },
         "HoleObject", 60, [] { return State("HoleObject") == "Blasted"; }},
        {"the boss leaving its cell",
         [this] {
             // With the switch already on and the floor drained, opening room 7 is enough to start
             // the boss leaving, without a visit to the board.
             for (const char* flag : {"R7CordQuestClear", "GetItemValve", "UseItemValve", "OnClickValve", "OnClickSwitch"})
                 UserData::SetFlag(flag, true);
             OpenReached(7);
         },
         "BossAnimation", 60, [] { return UserData::GetFlag("ShowBossAnimationEnd"); }},
        {"the rescue, a moment before its end",
         [this] {
             Give(14);
             OpenReached(9);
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
        // The clip must still be running at this point. If it were over, the hint screen would
        // have nothing to cut short and the checks below would pass without proving anything.
        ASSERT_LT(ViewObject(c.animated)->GetComponent<Animator>()->normalizedTime(), 1.0f);
        // Both ways in are tried: the button, if it can be hit at all, and then its handler
        // directly. A button that is merely covered would hide a handler that still leaves the
        // room.
        if (Hittable("HintButton")) Tap("HintButton", 2);
        game().OnClickHintButton();
        Frames(kFade);
        EXPECT_NE(Scene(), "HintScene");
        // The wait lets the clip run out, which shows that the refused hint did not stop or freeze
        // it.
        Frames(300);
        EXPECT_TRUE(c.playedOut());
        // The rescue ends in the ending scene, which is past the game screen, so the return of the
        // hint button is checked only for the other two.
        if (Scene() == "GameScene") {
            ASSERT_TRUE(Tap("HintButton", kFade)) << "the hint button is back once the animation is over";
            EXPECT_EQ(Scene(), "HintScene");
        }
    }
}
