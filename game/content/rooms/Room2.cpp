// Room 2: the cell where the game starts; the cell door, the paper scrap and the key beyond the
// bars, the bowl of room 5 seen through them; detail "Key". Its arrows appear only once the
// tutorial is closed.
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "game/content/RoomAnimation.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"
#include "game/presentation/Sound.h"

class Room2Controller : public ViewTables<Room2Controller, RoomController> {
public:
    static constexpr float doorOpenX = 230.0f;
    static constexpr float doorSlideTime = 1.0f;

    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    static inline const std::vector<LanguageSprite>& sprites = GameOverImageSprites();
    std::vector<std::string> NamesUsed() const override { return {"BowlAnimation"}; }

    bool showArrow = false;

    void GetItemPaper() { PickUp(Item::Paper, flag::GetItemPaper); }

    // The key slides the cell door open.
    void DoorOpen() {
        game().UseItem(true);
        game().ShowTapText("OnlySEJail");
        engine::Tweens::MoveLocalX(GO("FenceDoorClose")->transform(), doorOpenX, doorSlideTime);
        SetShown("DoorOpenCollider", true);
        SetFlag(flag::DoorOpen);
    }

    // A pipe through the bars at the bowl knocks it over: the game is lost.
    void UseItemOnClickBowl() {
        if (!Selected(Item::Pipe) && !Selected(Item::HookedPipe)) return;
        Sound::StopBGM(0.5f);
        SetShown("Bowl1", false);  // the failure's clip knocks over a bowl of its own
        SetShown("BowlAnimation", true);
        game().SetArrow("N");
        game().ShowHintButton(false);
    }

protected:
    void SetUpArrows() override {
        if (!Flag(flag::TutorialFinish)) return;
        RoomController::SetUpArrows();
        showArrow = true;
    }
    // The tutorial closes while the room is shown: its arrows come then.
    void Update() override {
        if (!isSetUp() || showArrow || !Flag(flag::TutorialFinish)) return;
        RoomController::SetUpArrows();
        showArrow = true;
    }
    void ChangeImagesByCode() override {
        if (!Flag(flag::DoorOpen)) return;
        engine::Transform* door = GO("FenceDoorClose")->transform();
        door->localPosition.x = doorOpenX;
    }
};

const std::vector<TapRule> Room2Controller::taps = {
    {"DoorOpenCollider", GoToRoom(5)},
    {"Paper", Do<&Room2Controller::GetItemPaper>()},
    {"Key", OpenDetail("Key")},
    {"FenceDoorClose", Use(Item::Key, Do<&Room2Controller::DoorOpen>())},
    {"Bowl1", Do<&Room2Controller::UseItemOnClickBowl>()},
};

const std::vector<FlagRule> Room2Controller::flags = {
    {flag::GetItemPaper, {"Paper"}, {}},
    {flag::GetItemKey, {"Key"}, {}},
    {flag::DoorOpen, {}, {"DoorOpenCollider"}},
    {flag::OnClickBowl, {"Bowl1"}, {"Bowl2"}},
    {flag::UseItemDriver_HoleClose, {"HoleClose"}, {"HoleOpen1"}},
};

// The key on the corridor floor, out of reach of a hand.
class DetailKeyController : public ViewTables<DetailKeyController, DetailController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;

    // Only the hooked pipe reaches it; it stays in the bar, selected.
    void GetItemKey() {
        if (Selected(Item::Pipe))
            game().ShowTapText("UseItemPipe_Key");
        else if (!Selected(Item::HookedPipe))
            game().ShowTapText("OnClickKey");
        else
            PickUp(Item::Key, flag::GetItemKey);
    }
};

const std::vector<TapRule> DetailKeyController::taps = {
    {"Key", Do<&DetailKeyController::GetItemKey>()},
};

const std::vector<FlagRule> DetailKeyController::flags = {
    {flag::GetItemKey, {"Key"}, {}},
};

NR_REGISTER_COMPONENT(Room2Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailKeyController) {
    type.Base<DetailController>();
}

// The animations ------------------------------------------------------------------------------------

// On "BowlAnimation": the pipe knocks the bowl over, the boss cat looks in, and the game is lost
// (the laugh, the failure picture and the way on are all the shared calls).
class BowlAnimationController : public RoomAnimation {};

NR_REGISTER_COMPONENT(BowlAnimationController) {
    type.Base<RoomAnimation>();
}
