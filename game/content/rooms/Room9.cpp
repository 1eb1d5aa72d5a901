// Room 9: the cellar with the river where the game ends; detail "Quest" (puzzle). From here on
// the game screen opens in this room. The closed barrel carries the white cat down the river;
// the open one sinks.
#include "game/content/rooms/Room9.h"

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "game/content/AnswerCheckController.h"
#include "game/content/RoomAnimation.h"
#include "game/content/RoomMap.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"
#include "game/presentation/LayoutController.h"
#include "game/presentation/Sound.h"

class Room9Controller : public ViewTables<Room9Controller, RoomController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    static inline const std::vector<LanguageSprite>& sprites = GameOverImageSprites();

    std::vector<std::string> NamesUsed() const override { return {"CatAnimation"}; }

    void GetItemBarrel() { PickUp(Item::OpenBarrel, flag::GetItemBarrel, "OnlySEItemGet"); }
    // The barrel on the river: the open one (13) loses the game, the closed one (14) frees the
    // cat. The barrel stays in the bar and stays selected.
    void UseItemBarrel() {
        if (Selected(Item::OpenBarrel))
            SetFlag(flag::GameOver);
        else if (Selected(Item::ClosedBarrel))
            SetFlag(flag::GameClear);
        // The hint screen and back would rebuild the room and undo the failure or skip the rescue.
        if (Flag(flag::GameOver) || Flag(flag::GameClear)) game().ShowHintButton(false);
        ChangeImagesByFlag();
        HideThrownBarrelIcon();
    }

private:
    // The thrown barrel floats off the bar's picture while it is on the river; the bar keeps it
    // (it is drawn again with the bar on the next visit).
    void HideThrownBarrelIcon() {
        if (!Flag(flag::GameOver) && !Flag(flag::GameClear)) return;
        for (int k = 1; k <= game().SlotCount(); ++k)
            if (game().ItemInSlot(k) == play().selectedItem) {
                game().HideSlotIcon(k);
                return;
            }
    }

protected:
    // The barrel on the river plays the cat's failure or rescue.
    void ChangeImagesByCode() override {
        if (Flag(flag::GameOver) || Flag(flag::GameClear)) SetShown("CatAnimation", true);
    }
    void BeforeScan() override {
        UserData::SetFlag(flag::GameOver, false);
        UserData::SetFlag(flag::GameClear, false);
        SetFlag(RoomMap::VisitFlag(RoomNumber()));
    }
};

const std::vector<TapRule> Room9Controller::taps = {
    {"Quest1", OpenDetail("Quest")},
    {"Quest2", OpenDetail("Quest")},
    {"Barrel", Do<&Room9Controller::GetItemBarrel>()},
    {"River", Do<&Room9Controller::UseItemBarrel>()},
};

const std::vector<FlagRule> Room9Controller::flags = {
    {flag::GetItemBarrel, {"Barrel"}, {}},
    {flag::R9ButtonQuestClear, {"Quest1"}, {"Quest2"}},
};

// The button board on the far wall: fifteen buttons, five across and three down, read like the
// paper scrap; solved, its door opens on the barrel's stopper.
class DetailQuestController : public ViewTables<DetailQuestController, AnswerCheckController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;

    void OnClickPanel(int n) {
        if (!grid.OnClickPanel(n)) return;
        Sound::PlaySE("pyoko", 1.0f);
        DrawButton(n);
    }
    void GetItemStopper() { PickUp(Item::Stopper, flag::GetItemStopper); }

protected:
    AnswerCheckRules& Rules() override { return grid; }
    void LoadSheets() override { atlasSprite = std::make_unique<AtlasSprite>("Images/Room9_Texture"); }
    void OnSolved() override { ChangeImagesByFlag(); }
    void DrawInputs(Motion) override {
        for (int n = 1; n <= ButtonGridPuzzle::buttons; ++n) DrawButton(n);
    }

private:
    void DrawButton(int n) {
        if (!atlasSprite) return;
        atlasSprite->Put(GO("Button_" + std::to_string(n)), ButtonGridPuzzle::ButtonSprite(grid.IsBlack(n)),
                         ViewName());
    }
    ButtonGridPuzzle grid;
};

const std::vector<TapRule> DetailQuestController::taps = [] {
    std::vector<TapRule> t = {{"Stopper", Do<&DetailQuestController::GetItemStopper>(), Chain::Off}};
    for (int n = 1; n <= ButtonGridPuzzle::buttons; ++n)
        t.push_back({"Button_" + std::to_string(n), Panel<DetailQuestController>(n)});
    t.push_back({"ButtonOk", Do<&AnswerCheckController::AnswerCheck>(), Chain::Off});
    return t;
}();

const std::vector<FlagRule> DetailQuestController::flags = {
    {flag::R9ButtonQuestClear, {"CloseObject"}, {"OpenObject"}},
    {flag::GetItemStopper, {"Stopper"}, {}},
};

NR_REGISTER_COMPONENT(Room9Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailQuestController) {
    type.Base<AnswerCheckController>();
}

// The puzzle rules ----------------------------------------------------------------------------------

namespace {
std::vector<int> GridAnswer() {
    std::vector<int> answer(ButtonGridPuzzle::buttons + 1, 0);
    for (int n : {2, 9, 13, 14}) answer[n] = 1;
    return answer;
}
}  // namespace

ButtonGridPuzzle::ButtonGridPuzzle()
    : AnswerCheckRules({flag::R9ButtonQuestClear, flag::R9ButtonQuestFailure, std::vector<int>(buttons + 1, 0), GridAnswer()}) {
}

std::optional<bool> ButtonGridPuzzle::OnClickPanel(int n) {
    if (!IsInput(n)) return std::nullopt;
    answer_[n] = answer_[n] ? 0 : 1;
    return answer_[n] != 0;
}

// The animations ------------------------------------------------------------------------------------

// On "CatAnimation". The room shows it once "GameOver" or "GameClear" is set; its enable hook
// picks the clip.
class CatObjectAnimationController : public RoomAnimation {
public:
    // Set in the prefab: the enable hook runs at the object's first activation, before Start.
    engine::Ref<engine::Animator> animator;

    void SetSoundWaterThrow() { Sound::PlaySE("WaterThrow", 1.0f); }
    void SetSoundWaterBukubuku() { Sound::PlaySE("bukubuku", 1.0f); }
    void StopSound() { Sound::StopSE("bukubuku"); }
    void SetGameClear() {
        UserData::SetFlag(flag::GameClear, true);
        LayoutController::ChangeScene("MangaScene");
    }

protected:
    void Start() override { animator = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>()); }
    void OnEnable() override {
        if (!animator) {
            engine::LogWarning("CatObjectAnimationController: no animator set; the barrel's animation does not start");
            return;
        }
        if (UserData::GetFlag(flag::GameOver))
            animator->SetTrigger("Failure");
        else if (UserData::GetFlag(flag::GameClear))
            animator->SetTrigger("Clear");
    }
};

NR_REGISTER_COMPONENT(CatObjectAnimationController) {
    type.Base<RoomAnimation>()
        .Field("animator", &CatObjectAnimationController::animator)
        .Method("SetSoundWaterThrow", &CatObjectAnimationController::SetSoundWaterThrow)
        .Method("SetSoundWaterBukubuku", &CatObjectAnimationController::SetSoundWaterBukubuku)
        .Method("StopSound", &CatObjectAnimationController::StopSound)
        .Method("SetGameClear", &CatObjectAnimationController::SetGameClear);
}
