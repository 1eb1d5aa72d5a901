// Room 2: the cell where the game starts; the cell door, the paper scrap and the key beyond the
// bars; detail "Key". Its arrows appear only once the tutorial is closed.
#include "engine/Registry.h"
#include "game/content/ViewController.h"
#include "game/flow/GameManager.h"

class Room2Controller : public RoomController {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    static const std::vector<LanguageSprite> sprites;
    const std::vector<TapRule>& Taps() const override { return taps; }
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
    const std::vector<LanguageSprite>& LanguageSprites() const override { return sprites; }

    bool showArrow = false;

protected:
    void SetUpArrows() override {
        if (!Flag("TutorialFinish")) return;
        RoomController::SetUpArrows();
        showArrow = true;
    }
    // The tutorial closes while the room is shown: its arrows come then.
    void Update() override {
        if (!isSetUp() || showArrow || !Flag("TutorialFinish")) return;
        game().SetArrow("LR");
        showArrow = true;
    }
};

const std::vector<TapRule> Room2Controller::taps = {
    {"DoorOpenCollider", GoToRoom(5)},
    {"Key", OpenDetail("Key")},
};

const std::vector<FlagRule> Room2Controller::flags = {
    {"GetItemPaper", {"Paper"}, {}},
    {"GetItemKey", {"Key"}, {}},
    {"DoorOpen", {}, {"DoorOpenCollider"}},
    {"OnClickBowl", {"Bowl1"}, {"Bowl2"}},
    {"UseItemDriver_HoleClose", {"HoleClose"}, {"HoleOpen1"}},
};

const std::vector<LanguageSprite> Room2Controller::sprites = {
    {"GameOverImage", "GameOverImage", "Images/Overseas/Title_Texture_Overseas",
     "Images/Chinese/Title_Texture_Overseas"},
};

class DetailKeyController : public DetailController {
public:
    static const std::vector<FlagRule> flags;
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

const std::vector<FlagRule> DetailKeyController::flags = {
    {"GetItemKey", {"Key"}, {}},
};

NR_REGISTER_COMPONENT(Room2Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailKeyController) {
    type.Base<DetailController>();
}
