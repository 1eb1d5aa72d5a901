// Room 6: the pipe room behind the blasted wall. The box slides between three places; only the
// pipe above it opens its detail ("PipingLeft" and "PipingRight" view only, "PipingCenter").
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "game/content/RoomMap.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"
#include "game/presentation/Sound.h"

class Room6Controller : public ViewTables<Room6Controller, RoomController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    std::vector<std::string> NamesUsed() const override { return {"Box"}; }

    // Box positions 0 (middle), 1 (right), 2 (left) by their local x.
    static constexpr float boxPosition[3] = {0.0f, 210.0f, -210.0f};
    int clickCount = 0;

    void OnClickBox() {
        clickCount = clickCount >= 2 ? 0 : clickCount + 1;
        UserData::SetBoxPos(clickCount);
        Sound::PlaySE("pyoko", 1);
        if (auto* box = GO("Box")) engine::Tweens::MoveLocalX(box->transform(), boxPosition[clickCount], 0.5f);
    }
    void OnClickPipeLeft() { OpenAbove(2, "PipingLeft"); }
    void OnClickPipeCenter() { OpenAbove(0, "PipingCenter"); }
    void OnClickPipeRight() { OpenAbove(1, "PipingRight"); }

protected:
    void BeforeScan() override { SetFlag(RoomMap::VisitFlag(RoomNumber())); }
    void ChangeImagesByCode() override {
        clickCount = StoredBoxPos();
        if (auto* box = GO("Box")) box->transform()->localPosition.x = boxPosition[clickCount];
    }

private:
    // A stored position outside 0 to 2 counts as the middle.
    static int StoredBoxPos() {
        int pos = UserData::GetBoxPos();
        if (pos >= 0 && pos <= 2) return pos;
        engine::LogWarning("Room6Controller: stored box position BoxPos = " + std::to_string(pos) +
                           " is not 0 to 2; the box stands in the middle");
        return 0;
    }
    // Without the crate under it a pipe's end is out of reach, and the player is told so.
    void OpenAbove(int boxPos, const char* detail) {
        if (StoredBoxPos() == boxPos)
            game().ShowDetail(detail);
        else
            game().ShowTapText("OnClickPipeOutOfReach");
    }
};

const std::vector<TapRule> Room6Controller::taps = {
    {"Box", Do<&Room6Controller::OnClickBox>()},
    {"PipeLeft", Do<&Room6Controller::OnClickPipeLeft>()},
    {"PipeCenter", Do<&Room6Controller::OnClickPipeCenter>()},
    {"PipeRight", Do<&Room6Controller::OnClickPipeRight>()},
};

const std::vector<FlagRule> Room6Controller::flags = {
    {flag::UseItemValve, {}, {"Valve"}},
};

// The middle pipe's close-up: an empty valve stem ("Hole") that takes the valve handle, which
// then turns once, three quarters of a turn, and drains the prison next door.
class DetailPipingCenterController : public ViewTables<DetailPipingCenterController, DetailController> {
public:
    static constexpr float valveTurn = -270.0f;
    static constexpr float valveTurnTime = 0.5f;
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;

    void UseItemValve() {
        game().UseItem(true);
        SetFlag(flag::UseItemValve);
        ChangeImagesByFlag();
    }
    void OnClickValve() {
        if (Flag(flag::OnClickValve)) return;
        if (auto* valve = GO("Valve"))
            engine::Tweens::RotateTo(valve->transform(), valveTurn, valveTurnTime, engine::RotateMode::FullTurn);
        SetFlag(flag::OnClickValve);
    }

protected:
    // A valve turned on an earlier visit stands turned.
    void ChangeImagesByCode() override {
        if (!Flag(flag::OnClickValve)) return;
        if (auto* valve = GO("Valve")) valve->transform()->localRotation = valveTurn;
    }
};

const std::vector<TapRule> DetailPipingCenterController::taps = {
    {"Hole", Use(Item::Valve, Do<&DetailPipingCenterController::UseItemValve>())},
    {"Valve", Do<&DetailPipingCenterController::OnClickValve>()},
};

const std::vector<FlagRule> DetailPipingCenterController::flags = {
    {flag::UseItemValve, {"Hole"}, {"Valve"}},
};

NR_REGISTER_COMPONENT(Room6Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailPipingCenterController) {
    type.Base<DetailController>();
}
