// Room 7: the boss cat's prison with the switchboard and the flooded floor; detail
// "SwitchBoard" (puzzle).
#include "engine/Registry.h"
#include "game/content/ViewController.h"

// Besides its tables the room has one change made in code, the raised bars, because a flag rule
// names objects and cannot give a position.
class Room7Controller : public RoomController {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    static const std::vector<LanguageSprite> sprites;
    const std::vector<TapRule>& Taps() const override { return taps; }
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
    const std::vector<LanguageSprite>& LanguageSprites() const override { return sprites; }
    // Names that the code below looks up without their being in a table. Keep this list the same
    // as the one in ChangeImagesByCode.
    std::vector<std::string> NamesUsed() const override { return {"PrisonFront", "PrisonBack"}; }

protected:
    // Once the boss has left, the prison's bars stand raised.
    void ChangeImagesByCode() override {
        // The flag that takes "BossCatObject" away in the rules also raises the bars, so both
        // changes belong to the same moment.
        if (!Flag("ShowBossAnimationEnd")) return;
        // The height is set, not added to, so running this again leaves the bars at 600. The other
        // coordinates stay as they are, and a bar that is not found is skipped.
        for (const char* bars : {"PrisonFront", "PrisonBack"})
            if (auto* o = GO(bars)) o->transform()->localPosition.y = 600.0f;
    }
};

// Both switchboard objects open the same view, because "R7CordQuestClear" swaps the closed one for
// the open one. The last three rows only say a line, looked up by its key.
const std::vector<TapRule> Room7Controller::taps = {
    {"SwitchBoardClose", OpenDetail("SwitchBoard")},
    {"SwitchBoardOpen", OpenDetail("SwitchBoard")},
    {"Body", Say("OnClickBoss")},
    {"WhiteCat", Say("OnClickWhiteCat")},
    {"Water", Say("OnClickWater")},
};

const std::vector<FlagRule> Room7Controller::flags = {
    {"R7CordQuestClear", {"SwitchBoardClose"}, {"SwitchBoardOpen"}},
    {"OnClickValve", {"Water"}, {}},
    {"ShowBossAnimationEnd", {"BossCatObject"}, {}},
};

const std::vector<LanguageSprite> Room7Controller::sprites = {
    {"GameOverImage", "GameOverImage", "Images/Overseas/Title_Texture_Overseas",
     "Images/Chinese/Title_Texture_Overseas"},
};

// The view's state comes wholly from flags; it adds no taps of its own.
class DetailSwitchBoardController : public DetailController {
public:
    static const std::vector<FlagRule> flags;
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

// "R7CordQuestClear" is shared with the room, so solving the cord puzzle opens the board in both
// places. The switch has its own flag and is not tied to the puzzle's row.
const std::vector<FlagRule> DetailSwitchBoardController::flags = {
    {"R7CordQuestClear", {"SwitchBoardCloseObject"}, {"SwitchBoardOpenObject"}},
    {"GetItemValve", {"Valve"}, {}},
    {"OnClickSwitch", {"SwitchOff"}, {"SwitchOn"}},
};

NR_REGISTER_COMPONENT(Room7Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailSwitchBoardController) {
    type.Base<DetailController>();
}
