// Room 6: the pipe room behind the blasted wall. The box slides between three places; only the
// pipe above it opens its detail ("PipingLeft" and "PipingRight" view only, "PipingCenter").
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "game/content/ViewController.h"
#include "game/flow/UserData.h"
#include "game/presentation/Sound.h"

// Keeps a sliding box in step with a stored position and lets that position decide which pipe can
// be looked at closely. A tap on the box advances the position, stores it and starts the slide; a
// tap on a pipe compares the stored value with the one place that pipe needs. When the view is set
// up again, the box is put back from the stored value.
class Room6Controller : public RoomController {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    const std::vector<TapRule>& Taps() const override { return taps; }
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
    std::vector<std::string> NamesUsed() const override { return {"Box"}; }

    // Box positions 0 (middle), 1 (right), 2 (left) by their local x.
    static constexpr float boxPosition[3] = {0.0f, 210.0f, -210.0f};
    // Index into boxPosition, so it must stay within 0 to 2.
    int clickCount = 0;

    void OnClickBox() {
        // Taps run 0, 1, 2, 0: middle to right, right to left, left back to middle.
        clickCount = clickCount >= 2 ? 0 : clickCount + 1;
        // Stored before the slide begins, so the pipes already answer to the new place during the
        // half second the box is moving.
        UserData::SetBoxPos(clickCount);
        Sound::PlaySE("pyoko", 1);
        if (auto* box = GO("Box")) engine::Tweens::MoveLocalX(box->transform(), boxPosition[clickCount], 0.5f);
    }
    void OnClickPipeLeft() { OpenAbove(2, "PipingLeft"); }
    void OnClickPipeCenter() { OpenAbove(0, "PipingCenter"); }
    void OnClickPipeRight() { OpenAbove(1, "PipingRight"); }

protected:
    void BeforeScan() override { SetFlag("VisitRoom6"); }
    void ChangeImagesByCode() override {
        // Taking the index from the store makes the next tap go on from the place shown; the box
        // is set there at once, without a slide.
        clickCount = StoredBoxPos();
        if (auto* box = GO("Box")) box->transform()->localPosition.x = boxPosition[clickCount];
    }

private:
    // A stored position outside 0 to 2 counts as the middle.
    static int StoredBoxPos() {
        int pos = UserData::GetBoxPos();
        return pos >= 0 && pos <= 2 ? pos : 0;
    }
    void OpenAbove(int boxPos, const char* detail) {
        // With 2 stored, the box is at x -210 and only the left pipe opens; taps on the other two
        // do nothing.
        if (StoredBoxPos() == boxPos) game().ShowDetail(detail);
    }
};

const std::vector<TapRule> Room6Controller::taps = {
    {"Box", Do<&Room6Controller::OnClickBox>()},
    {"PipeLeft", Do<&Room6Controller::OnClickPipeLeft>()},
    {"PipeCenter", Do<&Room6Controller::OnClickPipeCenter>()},
    {"PipeRight", Do<&Room6Controller::OnClickPipeRight>()},
};

const std::vector<FlagRule> Room6Controller::flags = {
    {"UseItemValve", {}, {"Valve"}},
};

class DetailPipingCenterController : public DetailController {
public:
    static const std::vector<FlagRule> flags;
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

// The room's own rule uses this flag too, so the valve appears in both views.
const std::vector<FlagRule> DetailPipingCenterController::flags = {
    {"UseItemValve", {"Hole"}, {"Valve"}},
};

NR_REGISTER_COMPONENT(Room6Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailPipingCenterController) {
    type.Base<DetailController>();
}
