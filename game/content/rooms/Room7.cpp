// Room 7: the boss cat's prison with the switchboard and the flooded floor; detail
// "SwitchBoard" (puzzle). The switch thrown on the wet floor electrocutes the boss and loses the
// game; thrown once the valve has drained the floor, it raises the bars and the boss walks off.
#include "game/content/rooms/Room7.h"

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/content/AnswerCheckController.h"
#include "game/content/GameManager.h"
#include "game/content/RoomAnimation.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"
#include "game/core/TapFeedback.h"
#include "game/core/UserData.h"
#include "game/presentation/Sound.h"

class Room7Controller : public ViewTables<Room7Controller, RoomController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    static inline const std::vector<LanguageSprite>& sprites = GameOverImageSprites();
    std::vector<std::string> NamesUsed() const override { return {"PrisonFront", "PrisonBack", "BossAnimation"}; }

    bool shocking = false;  // from the shock's start to the scene change it ends with

    // Behind bars the white cat begs for help; once they are up it is free and says so.
    void OnClickWhiteCat() {
        game().ShowTapText(Flag(flag::ShowBossAnimationEnd) ? "OnClickWhiteCatFree" : "OnClickWhiteCat");
    }

protected:
    // The switch's consequence, decided each time the room is built (so closing the switchboard
    // decides it): on the drained floor the boss leaves; on the wet floor it is shocked. A leaving
    // cut short (a close-up or the hint screen opened while it played) plays again, so the boss
    // never stays behind bars once it has gone on to room 8.
    void AfterSetUp() override {
        if (!Flag(flag::OnClickSwitch)) return;
        if (Flag(flag::OnClickValve)) {
            if (Flag(flag::ShowBossAnimationEnd)) return;
            FireBoss("BossMove");
            SetFlag(flag::ShowBossAnimation);
        } else if (!Flag(flag::ShowBossAnimation)) {
            FireBoss("BossElectrical");
            shocking = true;
            game().ShowHintButton(false);  // the hint screen and back would undo the failure
        }
    }
    // Once the boss has left, the prison's bars stand raised.
    void ChangeImagesByCode() override {
        if (!Flag(flag::ShowBossAnimationEnd)) return;
        for (const char* bars : {"PrisonFront", "PrisonBack"})
            if (auto* o = GO(bars)) o->transform()->localPosition.y = 600.0f;
    }

private:
    void FireBoss(const char* trigger) {
        engine::GameObject* boss = GO("BossAnimation");
        engine::Animator* animator = boss ? boss->GetComponent<engine::Animator>() : nullptr;
        if (animator)
            animator->SetTrigger(trigger);
        else
            engine::LogError(ViewName() + ": \"BossAnimation\" has no animator");
    }
};

// During the shock the room takes no tap: opening the switchboard would cut the clip short, and
// closing it again would start the shock over.
static TapAction UnlessShocking(TapAction action) {
    action.run = [run = action.run](ViewController& view) {
        if (!static_cast<Room7Controller&>(view).shocking)
            run(view);
        else
            TapFeedback::Answered();  // refused on purpose: no "that does nothing" over the shock
    };
    return action;
}

const std::vector<TapRule> Room7Controller::taps = {
    {"SwitchBoardClose", UnlessShocking(OpenDetail("SwitchBoard"))},
    {"SwitchBoardOpen", UnlessShocking(OpenDetail("SwitchBoard"))},
    {"Body", UnlessShocking(Say("OnClickBoss"))},
    {"WhiteCat", UnlessShocking(Do<&Room7Controller::OnClickWhiteCat>())},
    {"Water", UnlessShocking(Say("OnClickWater"))},
};

const std::vector<FlagRule> Room7Controller::flags = {
    {flag::R7CordQuestClear, {"SwitchBoardClose"}, {"SwitchBoardOpen"}},
    {flag::OnClickValve, {"Water"}, {}},
    {flag::ShowBossAnimationEnd, {"BossCatObject", "PrisonShade"}, {}},
    // The open switchboard in the room shows what its close-up holds.
    {flag::GetItemValve, {"SwitchBoardValve"}, {}},
    {flag::OnClickSwitch, {"SwitchBoardLeverOff"}, {"SwitchBoardLeverOn"}},
};

// The switchboard: three panels of wiring to set; solved, the board opens on the valve handle and
// the power switch.
class DetailSwitchBoardController : public ViewTables<DetailSwitchBoardController, AnswerCheckController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    std::vector<std::string> NamesUsed() const override { return {"Panel_1", "Panel_2", "Panel_3", "SwitchOn"}; }

    void OnClickPanel(int n) {
        std::optional<int> wiring = board.OnClickPanel(n);
        if (!wiring) return;
        Sound::PlaySE("pyoko", 1.0f);
        DrawPanel(n);
    }
    void GetItemValve() { PickUp(Item::Valve, flag::GetItemValve); }
    void OnClickSwitch() {
        game().ShowTapText("OnlySEMonoLever");
        SetFlag(flag::OnClickSwitch);
        ChangeImagesByFlag();
    }
    // Once solved, OK closes the view.
    void OnClickOk() {
        if (board.IsSolved())
            game().HideDetail();
        else
            AnswerCheck();
    }

protected:
    AnswerCheckRules& Rules() override { return board; }
    bool BeforeCheck() override { return board.IsSolved(); }
    void LoadSheets() override { atlasSprite = std::make_unique<AtlasSprite>("Images/Room7_Texture"); }
    void OnSolved() override { ChangeImagesByFlag(); }
    void DrawInputs(Motion) override {
        for (int n = 1; n <= SwitchBoardPuzzle::panels; ++n) DrawPanel(n);
    }

private:
    void DrawPanel(int n) {
        if (!atlasSprite) return;
        atlasSprite->Put(GO("Panel_" + std::to_string(n)), SwitchBoardPuzzle::PanelSprite(board.Input(n)), ViewName());
    }
    SwitchBoardPuzzle board;
};

const std::vector<TapRule> DetailSwitchBoardController::taps = {
    {"Valve", Do<&DetailSwitchBoardController::GetItemValve>()},
    {"SwitchOff", Do<&DetailSwitchBoardController::OnClickSwitch>()},
    {"Panel_1", Panel<DetailSwitchBoardController>(1)},
    {"Panel_2", Panel<DetailSwitchBoardController>(2)},
    {"Panel_3", Panel<DetailSwitchBoardController>(3)},
    {"ButtonOk", Do<&DetailSwitchBoardController::OnClickOk>(), Chain::Off},
};

const std::vector<FlagRule> DetailSwitchBoardController::flags = {
    {flag::R7CordQuestClear, {"SwitchBoardCloseObject"}, {"SwitchBoardOpenObject"}},
    {flag::GetItemValve, {"Valve"}, {}},
    {flag::OnClickSwitch, {"SwitchOff"}, {"SwitchOn"}},
};

NR_REGISTER_COMPONENT(Room7Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailSwitchBoardController) {
    type.Base<AnswerCheckController>();
}

// The puzzle rules ----------------------------------------------------------------------------------

SwitchBoardPuzzle::SwitchBoardPuzzle()
    : AnswerCheckRules({flag::R7CordQuestClear, flag::R7CordQuestFailure, {0, 1, 1, 1}, {0, 1, 3, 2}}) {}

std::optional<int> SwitchBoardPuzzle::OnClickPanel(int n) {
    if (!IsInput(n)) return std::nullopt;
    answer_[n] = answer_[n] >= wirings ? 1 : answer_[n] + 1;
    return answer_[n];
}

std::string SwitchBoardPuzzle::PanelSprite(int wiring) {
    return "SwitchBoard_Panel_" + std::to_string(wiring);
}

// The animations ------------------------------------------------------------------------------------

// On "BossAnimation". The room fires "BossMove" or "BossElectrical" when it is built. Only the
// shock clip hides the arrows: it ends the game, while the boss leaving leaves the player in the
// room with the way on to room 8.
class BossCatAnimationController : public RoomAnimation {
public:
    static constexpr float barsRaisedY = 600.0f;
    static constexpr float barsRaiseTime = 1.0f;

    void SetSoundBiribiri() { Sound::PlaySE("biribiri", 1.0f); }
    void StopSound() { Sound::StopAllSE(); }
    void ArrowButtonOff() {
        if (GameManager* game = GameManager::Current()) game->SetArrow("N");
    }
    // The cell's bars, which lie outside the animated tree, slide up out of the way.
    void RaiseBars() {
        Sound::PlaySE("jail", 1.0f);
        for (const char* bars : {"PrisonFront", "PrisonBack"})
            if (engine::GameObject* o = ViewObject(*this, bars, "BossCatAnimationController"))
                engine::Tweens::MoveLocalY(o->transform(), barsRaisedY, barsRaiseTime);
        // The cell's shade goes with its bars, so no outline of the cell stays on the wall.
        if (engine::GameObject* shade = ViewObject(*this, "PrisonShade", "BossCatAnimationController"))
            if (auto* picture = shade->GetComponent<engine::Graphic>()) engine::Tweens::Fade(picture, 0.0f, barsRaiseTime);
    }
    // The boss has gone: its tap goes with it (the next building of the room hides the boss for
    // good).
    void AnimationEnd() {
        UserData::SetFlag(flag::ShowBossAnimationEnd, true);
        if (engine::GameObject* body = ViewObject(*this, "Body", "BossCatAnimationController")) body->SetActive(false);
    }
    void SetGameOver() override {
        Sound::StopSE("biribiri");
        UserData::SetFlag(flag::OnClickSwitch, false);
        RoomAnimation::SetGameOver();
    }
};

NR_REGISTER_COMPONENT(BossCatAnimationController) {
    type.Base<RoomAnimation>()
        .Method("SetSoundBiribiri", &BossCatAnimationController::SetSoundBiribiri)
        .Method("StopSound", &BossCatAnimationController::StopSound)
        .Method("ArrowButtonOff", &BossCatAnimationController::ArrowButtonOff)
        .Method("RaiseBars", &BossCatAnimationController::RaiseBars)
        .Method("AnimationEnd", &BossCatAnimationController::AnimationEnd);
}
