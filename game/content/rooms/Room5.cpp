// Room 5: the corridor outside the bars, with the bowl of cutlet rice, the drain and the fence's
// writing; details "Fence" and "Bowl" (view only) and "Hole".
#include <algorithm>

#include "engine/Registry.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"
#include "game/presentation/Sound.h"

class Room5Controller : public ViewTables<Room5Controller, RoomController> {
public:
    static constexpr float bowlFadeTime = 1.0f;
    static constexpr float fadeAfterWait = 1.2f;

    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    static const std::vector<LanguageSprite> sprites;

    engine::Ref<engine::Graphic> bowlAnimSR;
    engine::Ref<engine::Graphic> bowlTextSR;
    bool mealOn = false;  // from the tap on the bowl until the music is back

    // The bowl of cutlet rice: the music stops and the meal fades in.
    void OnClickBowl() {
        Sound::StopBGM(0.5f);
        Sound::PlaySE("Katudon", 1.0f);
        SetFlag(flag::OnClickBowl);
        mealOn = true;
        SetShown("BowlAnim", true);
        bowlAnimSR = Picture("BowlAnim");
        bowlTextSR = Picture("BowlAnimText");
        FadeMeal(1.0f);
    }
    // A tap on the meal: it fades out, the bowl is empty, and the music comes back.
    void OnClickBowlAnim() {
        FadeMeal(0.0f);
        ChangeImagesByFlag();
        StartCoroutine(FadeAfter());
    }

private:
    engine::Routine FadeAfter() {
        co_await engine::Seconds(fadeAfterWait);
        SetShown("BowlAnim", false);
        Sound::PlayBGM("game", 1.0f);
        mealOn = false;
    }
    void FadeMeal(float alpha) {
        for (auto* picture : {bowlAnimSR.get(), bowlTextSR.get()})
            if (picture) engine::Tweens::Fade(picture, alpha, bowlFadeTime);
    }
    // The picture an object shows: its child "Picture" where the object itself is only the
    // (invisible) tap area, else the object's own graphic.
    engine::Ref<engine::Graphic> Picture(const std::string& name) {
        engine::GameObject* o = GO(name);
        if (engine::Transform* picture = o ? o->transform()->Find("Picture") : nullptr) o = picture->gameObject();
        return engine::Ref<engine::Graphic>(o ? o->GetComponent<engine::Graphic>() : nullptr);
    }
};

// The meal does not cover the whole corridor: the fence, its writing and the drain wait until it is
// over, as leaving the room then would end the routine that brings the music back.
static TapAction AfterTheMeal(TapAction action) {
    action.run = [run = action.run](ViewController& view) {
        if (!static_cast<Room5Controller&>(view).mealOn) run(view);
    };
    return action;
}

const std::vector<TapRule> Room5Controller::taps = {
    {"Fence", AfterTheMeal(GoToRoom(2))},
    {"HintText", AfterTheMeal(OpenDetail("Fence"))},
    {"Hole1", AfterTheMeal(OpenDetail("Hole"))},
    {"Hole2", AfterTheMeal(OpenDetail("Hole"))},
    {"Bowl2", AfterTheMeal(OpenDetail("Bowl"))},
    {"Bowl1", Do<&Room5Controller::OnClickBowl>()},
    {"BowlAnim", Do<&Room5Controller::OnClickBowlAnim>()},
};

const std::vector<FlagRule> Room5Controller::flags = {
    {flag::DoorOpen, {"FenceClose"}, {"FenceOpen"}},  // the pictures under "Fence"
    {flag::OnClickBowl, {"Bowl1"}, {"Bowl2"}},
    {flag::UseItemDriver_HoleClose, {"Hole1"}, {"Hole2"}},
};

const std::vector<LanguageSprite> Room5Controller::sprites = {
    {"BowlAnimText", "BowlAnimText", Sheet::Title},
};

// The drain outside the cell: a cover with slotted screws, soil to dig out in four scoops, and
// the bolt at the bottom.
class DetailHoleController : public ViewTables<DetailHoleController, DetailController> {
public:
    static constexpr int digs = 4;
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    std::vector<std::string> NamesUsed() const override { return {"Soil1", "Soil2", "Soil3", "Soil4", "Screw"}; }

    void UseItemDriver_HoleClose() {
        game().UseItem(false);
        SetFlag(flag::UseItemDriver_HoleClose);
        ChangeImagesByFlag();
    }
    void OnClickSoil() {
        SetFlag(flag::OnClickSoil);
        const int count = DigsDone();
        if (count >= digs) return;
        Sound::PlaySE("Dig_in", 1.0f);
        UserData::SetInt("OnClickSoilCount", count + 1);
        ChangeImagesByFlag();
    }
    void GetItemScrew() { PickUp(Item::Screw, flag::GetItemScrew); }
    // A damaged or edited count out of range counts from the nearest end.
    static int DigsDone() { return std::clamp(UserData::GetInt("OnClickSoilCount"), 0, digs); }

protected:
    void ChangeImagesByCode() override {
        const int count = DigsDone();
        if (count >= digs) {
            SetShown("Soil4", true);
            SetShown("Screw", true);
        } else {
            for (int i = 1; i <= count; ++i) SetShown("Soil" + std::to_string(i), true);
        }
        if (Flag(flag::GetItemScrew)) SetShown("Screw", false);
    }
};

const std::vector<TapRule> DetailHoleController::taps = {
    {"HoleClose", Use(Item::Driver, Do<&DetailHoleController::UseItemDriver_HoleClose>())},
    {"Soil", Do<&DetailHoleController::OnClickSoil>()},
    {"Screw", Do<&DetailHoleController::GetItemScrew>()},
};

const std::vector<FlagRule> DetailHoleController::flags = {
    {flag::UseItemDriver_HoleClose, {"HoleClose"}, {"HoleOpenObject"}},
};

NR_REGISTER_COMPONENT(Room5Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailHoleController) {
    type.Base<DetailController>();
}
