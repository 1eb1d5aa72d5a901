/*
 * Steps the player through two tutorial pictures: the first tap swaps them and the second stores
 * the finished flag and removes the popup.
 */
#include "game/content/Tutorial1Controller.h"

#include "engine/Registry.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"

using namespace engine;

Routine Tutorial1Controller::OnActiveLayout() {
    // The scan has to come first, since the sprite lookup reads the tree it fills.
    GO.Scan(gameObject());
    PutLanguageSprites(sprites, [this](const std::string& name) { return popupGO()[name]; }, "Tutorial1Controller");
    co_await NextFrame();
}

const std::vector<LanguageSprite> Tutorial1Controller::sprites = {
    {"Tutorial1", "Tutorial1", Sheet::Manga2},
    {"Tutorial2", "Tutorial2", Sheet::Manga2},
};

void Tutorial1Controller::OnClickTutorial() {
    // Takes the count before raising it, so the taps see 0, then 1. Later taps do nothing.
    const int taken = clickCount++;
    if (taken == 0)
        Next();
    else if (taken == 1)
        Finish();
}

void Tutorial1Controller::Next() {
    // The base class must be named, because this class's own Hide() takes no argument and conceals
    // the one that does.
    LayoutController::Hide("Tutorial1");
    Show("Tutorial2");
}

void Tutorial1Controller::Finish() {
    // Room 2 watches this flag and brings in its arrows once it is set.
    UserData::SetFlag(flag::TutorialFinish, true);
    Hide();
}

void Tutorial1Controller::Hide() {
    Object::Destroy(gameObject());
}

NR_REGISTER_COMPONENT(Tutorial1Controller) {
    type.Base<LayoutController>().Method("OnClickTutorial", &Tutorial1Controller::OnClickTutorial);
}
