// Room 3: the cracked wall with its rod puzzle, the white cat and the wooden board; detail
// "BomQuest" (puzzle). Once the puzzle is solved the wall blows open, once, and the hole leads to
// room 6.
#include "game/content/rooms/Room3.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "game/content/AnswerCheckController.h"
#include "game/content/RoomAnimation.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"
#include "game/presentation/Sound.h"

// Runs the wall of three rod dials from the first tap to the explosion, in the room and in its
// close-up. Taps in the close-up go through the tap table to handlers that ask WallPuzzle to apply
// the rule, then play a sound and redraw. WallPuzzle keeps the panel count, the iron rod and the
// rod positions in UserData, and the room asks it about the same store, so the two views agree
// without holding each other. The room and the hole object's own component can both start the
// explosion; each tests and sets ShowBombAnimation, so whichever comes first stops the other.
class Room3Controller : public ViewTables<Room3Controller, RoomController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    std::vector<std::string> NamesUsed() const override { return {"WallQuest1", "WallQuest2"}; }

    void GetItemWoodBoard() { PickUp(Item::WoodBoard, flag::GetItemWoodBoard); }

protected:
    void ChangeImagesByCode() override {
        if (!WallPuzzle::IsOpen()) return;
        SetShown("WallQuest1", false);
        SetShown("WallQuest2", true);
    }
    // The first visit after the wall puzzle is solved blows the wall open.
    void AfterSetUp() override {
        if (!Flag(flag::R3BomQuestClear) || Flag(flag::ShowBombAnimation)) return;
        engine::GameObject* hole = GO("HoleObject");
        engine::Animator* animator = hole ? hole->GetComponent<engine::Animator>() : nullptr;
        if (animator)
            animator->SetTrigger("Bomb");
        else
            engine::LogError(ViewName() + ": \"HoleObject\" has no animator");
        // Set even when the animator is missing, so later visits still reach the finished hole. No
        // redraw follows, because this flag's rule hides "HoleObject" and would take the explosion
        // off the screen.
        SetFlag(flag::ShowBombAnimation);
    }
};

const std::vector<TapRule> Room3Controller::taps = {
    {"Hole", GoToRoom(6)},
    {"HoleImage", GoToRoom(6)},
    {"WallQuest1", OpenDetail("BomQuest")},
    {"WallQuest2", OpenDetail("BomQuest")},
    {"WoodRod", Do<&Room3Controller::GetItemWoodBoard>()},
    {"WhiteCat", Say("OnClickWhiteCat")},
};

// Once both wall flags are set, the last two rules disagree on "HoleObject": the second shows it
// and the third hides it. Keep the hiding rule after the showing one.
const std::vector<FlagRule> Room3Controller::flags = {
    {flag::GetItemWoodBoard, {"WoodRod"}, {}},
    {flag::R3BomQuestClear, {}, {"HoleObject"}},
    {flag::ShowBombAnimation, {"HoleObject", "WhiteCat"}, {"HoleImage"}},
};

// The different-coloured patch of wall: a screwed panel that opens after five taps, three
// coloured circles with rods, and the red circle's empty socket for the iron rod.
class DetailBomQuestController : public ViewTables<DetailBomQuestController, AnswerCheckController> {
public:
    static constexpr float rodTurnTime = 0.5f;
    static const std::vector<TapRule> taps;
    std::vector<std::string> NamesUsed() const override {
        std::vector<std::string> names = {"WallClose", "WallOpen", "Buttons", "RodDontMove", "ButtonHold"};
        // Stops at "Wall4": "Wall5" is the panel's tap target and is already named in the tap
        // table.
        for (int i = 1; i < WallPuzzle::wallPanels; ++i) names.push_back("Wall" + std::to_string(i));
        for (int n = 1; n <= 3; ++n) names.push_back("RodMove_" + std::to_string(n));
        return names;
    }

    // A tap on the panel, whatever is selected (the selection is dropped).
    void UseItemDriver() {
        if (!WallPuzzle::TapPanel()) return;
        game().UseItem(false);
        Sound::PlaySE("mono_in", 1.0f);
        ChangeImagesByFlag();
    }
    void UseItemIronRod() {
        game().UseItem(true);
        WallPuzzle::FitIronRod();
        Sound::PlaySE("mono_in", 1.0f);
        ChangeImagesByFlag();
    }
    void OnClickPanel(int n) {
        std::optional<int> position = wall.OnClickPanel(n);
        // A rod that cannot turn gives no position, so the tap ends with neither sound nor
        // movement.
        if (!position) return;
        Sound::PlaySE("pyoko", 1.0f);
        TurnRod(n, *position, Motion::Animated);
    }
    // Once solved, OK closes the view; room 3 then blows the wall.
    void OnClickOk() {
        if (wall.IsSolved())
            game().HideDetail();
        else
            AnswerCheck();
    }

protected:
    AnswerCheckRules& Rules() override { return wall; }
    bool BeforeCheck() override { return wall.IsSolved(); }
    // The rods come back where they were left.
    void ResetInputs() override {
        // Must come before the drawing, which takes each rod's angle from the positions loaded
        // here.
        wall.AnswerSet();
        DrawInputs(Motion::AtOnce);
    }
    void DrawInputs(Motion motion) override {
        for (int n = 1; n <= 3; ++n) TurnRod(n, wall.Input(n), motion);
    }
    void ChangeImagesByCode() override {
        const int count = WallPuzzle::WallClickCount();
        if (WallPuzzle::IsOpen()) {
            SetShown("WallClose", false);
            SetShown("WallOpen", true);
            SetShown("Buttons", true);
        } else {
            // After three taps this hides "Wall1" to "Wall3". The fifth tap takes the branch above
            // instead, so "Wall5" stays tappable until the whole closed panel goes.
            for (int i = 1; i <= count; ++i) SetShown("Wall" + std::to_string(i), false);
        }
        if (WallPuzzle::IsIronRodFitted()) {
            SetShown("RedHole", false);
            SetShown("RodDontMove", true);
            SetShown("ButtonHold", false);
            SetShown("Button_3", true);
        }
    }

private:
    void TurnRod(int n, int position, Motion motion) {
        engine::GameObject* rod = GO("RodMove_" + std::to_string(n));
        if (!rod) return;
        const float angle = WallPuzzle::RodAngle(position);
        if (motion == Motion::Animated) {
            engine::Tweens::RotateTo(rod->transform(), angle, rodTurnTime);
        } else {
            // A turn still running from an earlier tap would keep overwriting the angle set below.
            engine::Tweens::Kill(rod->transform());
            rod->transform()->localRotation = angle;
        }
    }
    WallPuzzle wall;
};

// UseItemIronRod does not check which item is selected, so "RedHole" has to reach it through Use
// with the iron rod. "Wall5" has no such condition.
const std::vector<TapRule> DetailBomQuestController::taps = {
    {"Wall5", Do<&DetailBomQuestController::UseItemDriver>()},
    {"RedHole", Use(Item::IronRod, Do<&DetailBomQuestController::UseItemIronRod>())},
    {"Button_1", Panel<DetailBomQuestController>(1)},
    {"Button_2", Panel<DetailBomQuestController>(2)},
    {"Button_3", Panel<DetailBomQuestController>(3)},
    {"ButtonOk", Do<&DetailBomQuestController::OnClickOk>(), Chain::Off},
};

NR_REGISTER_COMPONENT(Room3Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailBomQuestController) {
    type.Base<AnswerCheckController>();
}

// The puzzle rules ----------------------------------------------------------------------------------

namespace {
const char* const answerSetFlag = flag::AnswerSet;
const char* const wallClickCount = "WallClickCount";
const char* const ironRodFlag = flag::UseItemIronRod;
}  // namespace

// Rods are numbered from 1, so the leading 0 in both lists only fills index 0. Start positions
// must lie within 1 to 8, because StoredPosition falls back on them unchecked.
WallPuzzle::WallPuzzle() : AnswerCheckRules({flag::R3BomQuestClear, flag::R3BomQuestFailure, {0, 1, 3, 5}, {0, 5, 1, 3}}) {}

void WallPuzzle::AnswerSet() {
    if (!UserData::GetFlag(answerSetFlag)) {
        answer_ = puzzle_.start;
        Store();
        // Set after Store, so the flag stands only once there are positions to read. From then on
        // the start positions no longer replace the player's own.
        UserData::SetFlag(answerSetFlag, true);
    }
    for (int n = 1; n <= inputCount(); ++n) answer_[n] = StoredPosition(n);
}

std::optional<int> WallPuzzle::OnClickPanel(int n) {
    if (!IsInput(n) || (n == 3 && !IsIronRodFitted())) return std::nullopt;
    // Counts on from the stored position, not from answer_, so a damaged value is replaced by the
    // rod's start before the step is taken.
    int position = StoredPosition(n);
    // Position 7 gives 8, and 8 gives 1.
    answer_[n] = position >= positions ? 1 : position + 1;
    UserData::SetBomQuestAnswer(n, answer_[n]);
    return answer_[n];
}

void WallPuzzle::Reset() {
    // The base class goes first, as Store saves whatever answer_ holds. Without that save, the
    // next AnswerSet would bring the old positions back.
    AnswerCheckRules::Reset();
    Store();
}

float WallPuzzle::RodAngle(int position) {
    // Each position is 45 degrees further than the last: position 4 gives -135. The clamp keeps
    // the index inside the table, so 0 is drawn as position 1 and 9 as position 8.
    return rodRotate.at(std::clamp(position, 1, positions));
}

int WallPuzzle::StoredPosition(int n) const {
    int stored = UserData::GetBomQuestAnswer(n);
    if (stored >= 1 && stored <= positions) return stored;
    // Only the returned value is corrected. The store keeps the bad number, and this warning
    // repeats at each read, until a tap on the rod or a reset writes a new one.
    engine::LogWarning("DetailBomQuestController: stored rod position BomQuestNumber" + std::to_string(n) + " = " +
               std::to_string(stored) + " is not 1 to 8; the rod starts at " + std::to_string(puzzle_.start[n]));
    return puzzle_.start[n];
}

void WallPuzzle::Store() const {
    for (int n = 1; n <= inputCount(); ++n) UserData::SetBomQuestAnswer(n, answer_[n]);
}

bool WallPuzzle::TapPanel() {
    int count = WallClickCount();
    if (count >= wallPanels) return false;
    // With four taps done this stores 5, which makes IsOpen true; the next call returns false and
    // writes nothing.
    UserData::SetInt(wallClickCount, count + 1);
    UserData::SetFlag(flag::UseItemDriver, true);
    return true;
}

int WallPuzzle::WallClickCount() {
    // A stored -2 counts as 0 and a stored 9 as 5, so IsOpen can compare for equality.
    return std::clamp(UserData::GetInt(wallClickCount), 0, wallPanels);
}

void WallPuzzle::FitIronRod() {
    UserData::SetFlag(ironRodFlag, true);
}
bool WallPuzzle::IsIronRodFitted() {
    return UserData::GetFlag(ironRodFlag);
}

// The animations ------------------------------------------------------------------------------------

// On "HoleObject": the wall blows open. The room fires "Bomb" and sets "ShowBombAnimation" in the
// frame that first shows this object; the flag stays set, so the explosion plays once and later
// visits show the finished hole instead.
class HoleObjectAnimationController : public RoomAnimation {
public:
    void SetSoundExplosion() { Sound::PlaySE("explosion", 1.0f); }

protected:
    void Start() override { animator = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>()); }
    void OnEnable() override {
        // Without an animator this leaves the flag alone, so the explosion is not marked as played
        // when nothing was triggered.
        if (!animator || UserData::GetFlag(flag::ShowBombAnimation)) return;
        animator->SetTrigger("Bomb");
        UserData::SetFlag(flag::ShowBombAnimation, true);
    }

private:
    engine::Ref<engine::Animator> animator;
};

// The method is registered under a text name, so renaming it in the class alone does not change
// the name it is looked up by.
NR_REGISTER_COMPONENT(HoleObjectAnimationController) {
    type.Base<RoomAnimation>().Method("SetSoundExplosion", &HoleObjectAnimationController::SetSoundExplosion);
}
