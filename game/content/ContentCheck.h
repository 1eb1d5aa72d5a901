#pragma once
// The content check of the game screen: in each of the three languages it opens the game scene,
// builds every room and detail of the room map, the item popup for every item, the item-bar-full
// popup and the tutorial, and reports every content error: a view whose set-up stopped on a
// missing name, a controller other than the room map's, a tap that opens a detail the room does
// not have or leads to a room that is not one of its ways out, an unknown tap-text key, a missing
// language sprite or item picture, an object a flag shows that starts shown, and anything tappable
// smaller than 80 x 80 design px; and the layout of every view and popup (see CheckLayout).
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace ContentCheck {
// The number of errors found (each one logged).
int CheckGameScreen();
// The number of objects at or below ROOT that answer taps (a Button or a tap handler) on less
// than 80 x 80 design px, each logged with WHERE.
int CheckHitAreas(engine::GameObject* root, const std::string& where);
// The number of layout faults at or below ROOT (laid out on a canvas), each logged with WHERE: two
// shown tap targets that overlap (a part inside a larger thing and drawn over it aside, and a
// catch-all that covers the screen), a tap target reaching past the screen's edge, a shown button
// closer than 8 design px to it, a text box leaving the panel drawn behind it, and a tap target of
// ROOT over one of CONTROLS (the game screen's arrows, bar and buttons shown with it).
int CheckLayout(engine::GameObject* root, const std::string& where,
                const std::vector<engine::GameObject*>& controls = {});
}  // namespace ContentCheck
