// Room 9: the cellar with the river where the game ends; detail "Quest" (puzzle). From here on
// the game screen opens in this room.
#include "engine/Registry.h"
#include "game/content/ViewController.h"
#include "game/flow/UserData.h"

// The room map gives this room neither arrows nor exits, so a player who gets here stays until the
// game ends.
class Room9Controller : public RoomController {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    static const std::vector<LanguageSprite> sprites;
    const std::vector<TapRule>& Taps() const override { return taps; }
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
    const std::vector<LanguageSprite>& LanguageSprites() const override { return sprites; }

    // "CatAnimation" is in none of the tables, only in ChangeImagesByCode, so it is named here.
    std::vector<std::string> NamesUsed() const override { return {"CatAnimation"}; }

    // Item 13 is the barrel still without its stopper; the item table joins it with 12 to make 14.
    // The flag name is also the key of the rule that takes "Barrel" out of the room.
    void GetItemBarrel() { PickUp(13, "GetItemBarrel", "OnlySEItemGet"); }

protected:
    // The barrel on the river plays the cat's failure or rescue.
    void ChangeImagesByCode() override {
        // Either ending shows the same object, so this check does not tell failure from rescue.
        if (Flag("GameOver") || Flag("GameClear")) SetShown("CatAnimation", true);
    }
    // Clears both endings first, so that the result of an earlier try does not show "CatAnimation"
    // when the room is set up again. The visit flag must be spelled as RoomMap::VisitFlag(9)
    // builds it, since FirstRoom reads it to open the game here.
    void BeforeScan() override {
        UserData::SetFlag("GameOver", false);
        UserData::SetFlag("GameClear", false);
        SetFlag("VisitRoom9");
    }
};

// "Quest1" and "Quest2" are the same puzzle before and after it is solved, and both open it.
const std::vector<TapRule> Room9Controller::taps = {
    {"Quest1", OpenDetail("Quest")},
    {"Quest2", OpenDetail("Quest")},
    {"Barrel", Do<&Room9Controller::GetItemBarrel>()},
};

const std::vector<FlagRule> Room9Controller::flags = {
    {"GetItemBarrel", {"Barrel"}, {}},
    {"R9ButtonQuestClear", {"Quest1"}, {"Quest2"}},
};

const std::vector<LanguageSprite> Room9Controller::sprites = {
    {"GameOverImage", "GameOverImage", "Images/Overseas/Title_Texture_Overseas",
     "Images/Chinese/Title_Texture_Overseas"},
};

class DetailQuestController : public DetailController {
public:
    static const std::vector<FlagRule> flags;
    const std::vector<FlagRule>& FlagRules() const override { return flags; }
};

// Shares the puzzle's flag with the room, where it swaps "Quest1" for "Quest2".
const std::vector<FlagRule> DetailQuestController::flags = {
    {"R9ButtonQuestClear", {"CloseObject"}, {"OpenObject"}},
    {"GetItemStopper", {"Stopper"}, {}},
};

NR_REGISTER_COMPONENT(Room9Controller) {
    type.Base<RoomController>();
}
NR_REGISTER_COMPONENT(DetailQuestController) {
    type.Base<DetailController>();
}
