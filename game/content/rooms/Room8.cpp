// Room 8: the room with the manhole; detail "Board" (view only). Once the boss cat has moved
// here the manhole shows, opens and leads down to room 9.
#include "engine/Registry.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"

class Room8Controller : public ViewTables<Room8Controller, RoomController> {
public:
    static const std::vector<TapRule> taps;
    static const std::vector<FlagRule> flags;
    static const std::vector<LanguageSprite> sprites;

    std::vector<std::string> NamesUsed() const override { return {"Box"}; }

    void OnClickManHole() {
        SetFlag(flag::OnClickManHole);
        ChangeImagesByFlag();
    }

protected:
    // The boss pushed the box aside on its way here.
    void ChangeImagesByCode() override {
        if (!Flag(flag::ShowBossAnimation)) return;
        if (auto* box = GO("Box")) box->transform()->localPosition.x = 290.0f;
    }
};

const std::vector<TapRule> Room8Controller::taps = {
    {"Hole2", GoToRoom(9)},
    {"Board", OpenDetail("Board")},
    {"Hole1", Do<&Room8Controller::OnClickManHole>()},
};

const std::vector<FlagRule> Room8Controller::flags = {
    {flag::ShowBossAnimation, {}, {"BossCatObject", "Fukidashi", "Hole1"}},
    {flag::OnClickManHole, {"Hole1"}, {"Hole2"}},
};

const std::vector<LanguageSprite> Room8Controller::sprites = {
    {"Fukidashi", "Room8_Fukidashi", Sheet::Manga2},
};

NR_REGISTER_COMPONENT(Room8Controller) {
    type.Base<RoomController>();
}
