#pragma once
// The content check of the game screen: in each of the three languages it opens the game scene,
// builds every room and detail of the room map, the item popup for every item, the item-bar-full
// popup and the tutorial, and reports every content error: a view whose set-up stopped on a
// missing name, a controller other than the room map's, a tap that opens a detail the room does
// not have or leads to a room that is not one of its ways out, an unknown tap-text key, a missing
// language sprite or item picture, an object a flag shows that starts shown, and anything tappable
// smaller than 80 x 80 design px.
#include <string>

namespace engine {
class GameObject;
}

namespace ContentCheck {
// The number of errors found (each one logged).
int CheckGameScreen();
// The number of objects at or below ROOT that answer taps (a Button or a tap handler) on less
// than 80 x 80 design px, each logged with WHERE.
int CheckHitAreas(engine::GameObject* root, const std::string& where);
}  // namespace ContentCheck
