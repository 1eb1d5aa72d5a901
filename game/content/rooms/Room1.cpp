// Room 1: the toilet, the handrail and the sink with its cabinet and drain pipe; details
// "Toilet" (view only), "Handrail" and "SinkQuest" (puzzles), "Sink" and "Pipe".
#include "game/content/rooms/Room1.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "game/content/AnswerCheckController.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"
#include "game/presentation/Sound.h"

// The room sets no flag itself: it shows what was done in its details. The tape, the screwdriver,
// the lid and the pipe each have a flag set there, and the rows below carry it over to the room's
// own objects.
class Room1Controller : public ViewTables<Room1Controller, RoomController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;

    void OnClickSink() {
        // Before the lamp puzzle is solved this tap does nothing, and with an item selected the
        // player gets noEffectText. The way to the puzzle is "SinkDoorPanel".
        if (Flag(flag::R2SinkQuestClear)) game().ShowDetail("Sink");
    }
};

// "Handrail1" and "Handrail2" are the rail before and after the pipe is taken. Both open the same
// detail, so the tap works in either state.
const std::vector<TapRule> Room1Controller::taps = {
    {"Toilet", OpenDetail("Toilet")},           {"Handrail1", OpenDetail("Handrail")},
    {"Handrail2", OpenDetail("Handrail")},      {"Sink", Do<&Room1Controller::OnClickSink>()},
    {"SinkDoorPanel", OpenDetail("SinkQuest")},
};

// Order matters for "Driver": with OnClickTape and GetItemDriver both set, the second row shows it
// and the third hides it again. Swapped, the taken screwdriver would reappear.
const std::vector<FlagRule> Room1Controller::flags = {
    {flag::R2SinkQuestClear, {"SinkDoorCloseObject"}, {"SinkDoorOpenObject"}},
    {flag::OnClickTape, {"SinkPipe1"}, {"SinkPipe2", "Driver"}},
    {flag::GetItemDriver, {"Driver"}, {}},
    {flag::GetItemPipe, {"Handrail1"}, {"Handrail2"}},
    {flag::OnClickHole, {"SinkHoleClose"}, {"SinkHoleOpen"}},
};

// The open cabinet: the screwdriver taped to the drain pipe, and the pipe's lid.
class DetailSinkController : public ViewTables<DetailSinkController, DetailController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;

    void OnClickTape() {
        // Set before the redraw, which then removes "Tape" and uncovers "Driver".
        SetFlag(flag::OnClickTape);
        Sound::PlaySE("Metal", 1.0f);
        ChangeImagesByFlag();
    }
    // If the bar refuses the item, PickUp leaves the flag unset, so the screwdriver stays here to
    // be taken later.
    void GetItemDriver() { PickUp(Item::Driver, flag::GetItemDriver); }
};

// Both states of the lid lead to "Pipe", so the iron rod can still be fetched on a later visit.
const std::vector<TapRule> DetailSinkController::taps = {
    {"HoleClose", OpenDetail("Pipe")},
    {"HoleOpen", OpenDetail("Pipe")},
    {"Tape", Do<&DetailSinkController::OnClickTape>()},
    {"Driver", Do<&DetailSinkController::GetItemDriver>()},
};

const std::vector<FlagRule> DetailSinkController::flags = {
    {flag::OnClickTape, {"Tape"}, {"Driver"}},
    {flag::GetItemDriver, {"Driver"}, {}},
    {flag::OnClickHole, {"HoleClose"}, {"HoleOpen"}},
};

// The drain pipe's lid, held by two hex screws; the iron rod lies inside.
class DetailPipeController : public ViewTables<DetailPipeController, DetailController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;

    // Runs from either screw. The one flag hides both, so a single use of the wrench frees the
    // lid.
    void UseItemWrench() {
        game().UseItem(false);
        game().ShowTapText("OnlySEMonoIn");
        SetFlag(flag::UseItemWrench);
        ChangeImagesByFlag();
    }
    void OnClickHole() {
        // The lid does not move while the screws hold it. The early return changes nothing on
        // screen, so a tap with an item selected gets noEffectText.
        if (!Flag(flag::UseItemWrench)) return;
        SetFlag(flag::OnClickHole);
        ChangeImagesByFlag();
    }
    void GetItemIronRod() { PickUp(Item::IronRod, flag::GetItemIronRod); }
};

const std::vector<TapRule> DetailPipeController::taps = {
    {"ScrewLeft", Use(Item::Wrench, Do<&DetailPipeController::UseItemWrench>())},
    {"ScrewRight", Use(Item::Wrench, Do<&DetailPipeController::UseItemWrench>())},
    {"HoleClose", Do<&DetailPipeController::OnClickHole>()},
    {"IronRod", Do<&DetailPipeController::GetItemIronRod>()},
};

// OnClickHole is also read by the room and by the "Sink" detail, so opening the lid here changes
// the picture in all three views.
const std::vector<FlagRule> DetailPipeController::flags = {
    {flag::UseItemWrench, {"ScrewLeft", "ScrewRight"}, {}},
    {flag::OnClickHole, {"HoleCloseObject"}, {"HoleOpenObject"}},
    {flag::GetItemIronRod, {"IronRod"}, {}},
};

// The cabinet door's lamp panel: five lamps in each of three colours.
class DetailSinkQuestController : public ViewTables<DetailSinkQuestController, AnswerCheckController> {
public:
    static const std::vector<TapRule> taps;
    // DrawLamps builds these names at run time and no table holds them. Listing all 15 (3 colours
    // of 5 lamps) lets set-up report a missing lamp at once.
    std::vector<std::string> NamesUsed() const override {
        std::vector<std::string> names;
        for (int colour = 1; colour <= 3; ++colour)
            for (int lamp = 1; lamp <= LampPuzzle::lanpNumber; ++lamp)
                names.push_back(LampPuzzle::LampName(colour, lamp));
        return names;
    }

    // The button number is also the colour number, so a tap redraws just its own five lamps. A
    // refused tap gives neither sound nor redraw.
    void OnClickPanel(int n) {
        if (!lamps.OnClickPanel(n)) return;
        Sound::PlaySE("pyoko", 1.0f);
        DrawLamps(n);
    }

protected:
    AnswerCheckRules& Rules() override { return lamps; }
    // Once solved, OK opens the cabinet.
    bool BeforeCheck() override {
        if (!lamps.IsSolved()) return false;
        game().ShowDetail("Sink");
        return true;
    }
    void DrawInputs(Motion) override {
        for (int colour = 1; colour <= 3; ++colour) DrawLamps(colour);
    }

private:
    void DrawLamps(int colour) {
        // Lamps light from the first up to the count: an input of 3 shows lamps 1 to 3 and hides 4
        // and 5. The change also counts as an answer in SetShown, which keeps noEffectText away.
        for (int lamp = 1; lamp <= LampPuzzle::lanpNumber; ++lamp)
            SetShown(LampPuzzle::LampName(colour, lamp), lamp <= lamps.Input(colour));
    }
    LampPuzzle lamps;
};

const std::vector<TapRule> DetailSinkQuestController::taps = {
    {"Button_1", Panel<DetailSinkQuestController>(1)},
    {"Button_2", Panel<DetailSinkQuestController>(2)},
    {"Button_3", Panel<DetailSinkQuestController>(3)},
    {"ButtonOk", Do<&AnswerCheckController::AnswerCheck>(), Chain::Off},
};

// The handrail: two buttons pressed five times in the order of the footprints; solving it loosens
// the pipe.
class DetailHandrailController : public ViewTables<DetailHandrailController, AnswerCheckController> {
public:
    static const std::vector<TapRule> taps;
    // Taps() is read when set-up registers the handlers. Solving the puzzle does not unbind the
    // buttons of a view already open; there the solved tests in HandrailPuzzle::OnClickPanel and
    // ChangeButtonImage make them idle.
    static const std::vector<TapRule> solvedTaps;
    static const std::vector<FlagRule> flags;
    // A solved handrail takes no button taps at all.
    const std::vector<TapRule>& Taps() const override { return Flag(flag::R2HandrailQuestClear) ? solvedTaps : taps; }
    // In the solved state the tap table no longer names the two buttons, so they are listed here
    // to be checked either way.
    std::vector<std::string> NamesUsed() const override { return {"Button1", "Button2", "ButtonOk"}; }

    // One value for both buttons; Press and Release set it just before ChangeButtonImage reads it.
    bool isPush = false;

    void OnClickPanel(int n) {
        if (handrail.OnClickPanel(n)) Sound::PlaySE("pyoko", 1.0f);
    }
    // Do<> takes a method without arguments, so the button number is a template parameter.
    template <int n>
    void Press() {
        isPush = true;
        ChangeButtonImage(n);
    }
    template <int n>
    void Release() {
        isPush = false;
        ChangeButtonImage(n);
    }
    void ChangeButtonImage(int n) {
        // A solved rail keeps its picture, and there is nothing to draw from until LoadSheets has
        // made the atlas.
        if (Flag(flag::R2HandrailQuestClear) || !atlasSprite) return;
        atlasSprite->Put(GO("Button" + std::to_string(n)), isPush ? "Handrail_ButtonPush" : "Handrail_Button",
                         ViewName());
    }
    void GetItemPipe() { PickUp(Item::Pipe, flag::GetItemPipe); }

protected:
    AnswerCheckRules& Rules() override { return handrail; }
    void LoadSheets() override { atlasSprite = std::make_unique<AtlasSprite>("Images/Room2_Texture"); }
    // Redraws through the flags table, whose first row swaps "Lod1" for "Lod2" and takes
    // "ButtonOk" away.
    void OnSolved() override { ChangeImagesByFlag(); }
    void DrawInputs(Motion) override {}

private:
    HandrailPuzzle handrail;
};

// Each button has three rows: Press and Release change its picture, while the Click row enters the
// number in the sequence.
const std::vector<TapRule> DetailHandrailController::taps = {
    {"Lod2", Do<&DetailHandrailController::GetItemPipe>()},
    {"Button1", Panel<DetailHandrailController>(1)},
    {"Button1", Do<&DetailHandrailController::Press<1>>(), Chain::On, TapKind::Press},
    {"Button1", Do<&DetailHandrailController::Release<1>>(), Chain::On, TapKind::Release},
    {"Button2", Panel<DetailHandrailController>(2)},
    {"Button2", Do<&DetailHandrailController::Press<2>>(), Chain::On, TapKind::Press},
    {"Button2", Do<&DetailHandrailController::Release<2>>(), Chain::On, TapKind::Release},
    {"ButtonOk", Do<&AnswerCheckController::AnswerCheck>(), Chain::Off},
};

const std::vector<TapRule> DetailHandrailController::solvedTaps = {
    {"Lod2", Do<&DetailHandrailController::GetItemPipe>()},
};

// The second row must stay below the first, which shows "Lod2" whenever the puzzle is solved;
// otherwise the taken pipe would come back.
const std::vector<FlagRule> DetailHandrailController::flags = {
    {flag::R2HandrailQuestClear, {"ButtonOk", "Lod1"}, {"Lod2"}},
    {flag::GetItemPipe, {"Lod2"}, {}},
};

// ViewTables sits between this class and RoomController in C++ but is left out here; the same
// holds for the rows below.
NR_REGISTER_COMPONENT(Room1Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailSinkController) {
    type.Base<DetailController>();
}
NR_REGISTER_COMPONENT(DetailPipeController) {
    type.Base<DetailController>();
}
NR_REGISTER_COMPONENT(DetailSinkQuestController) {
    type.Base<AnswerCheckController>();
}
NR_REGISTER_COMPONENT(DetailHandrailController) {
    type.Base<AnswerCheckController>();
}

// The puzzle rules ----------------------------------------------------------------------------------

LampPuzzle::LampPuzzle() : AnswerCheckRules({flag::R2SinkQuestClear, flag::R2SinkQuestFailure, {0, 0, 0, 0}, {0, 5, 3, 4}}) {}

bool LampPuzzle::OnClickPanel(int n) {
    if (IsSolved() || !IsInput(n)) return false;
    // Counts 0 to 5 and wraps: from 4 a tap gives 5, and the next gives 0, all lamps out. An
    // overshoot is corrected by going round again.
    answer_[n] = answer_[n] < lanpNumber ? answer_[n] + 1 : 0;
    return true;
}

std::string LampPuzzle::LampName(int colour, int lamp) {
    // LampName(2, 3) gives "RedLanp_3". The spelling must match the object names in the view. A
    // colour above 3 makes at() throw.
    return std::string(color.at(colour)) + "Lanp_" + std::to_string(lamp);
}

HandrailPuzzle::HandrailPuzzle()
    : AnswerCheckRules({flag::R2HandrailQuestClear, flag::R2HandrailQuestFailure, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 2, 1, 2}}) {}

bool HandrailPuzzle::OnClickPanel(int n) {
    if (IsSolved() || (n != 1 && n != 2)) return false;
    // Counted first, so the first press lands in slot 1. A sixth press makes the count 6 and is
    // not written: the first five stay, yet the result is true and the button still sounds.
    ++pushCount;
    if (pushCount <= presses) answer_[pushCount] = n;
    return true;
}

void HandrailPuzzle::Reset() {
    AnswerCheckRules::Reset();
    // The count must go back with the inputs. Left at 5, the next press would count as the sixth
    // and nothing could be entered again.
    pushCount = 0;
}
