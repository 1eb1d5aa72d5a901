#pragma once
// The tutorial popup of the first game screen: two pictures, one tap each; the second tap sets
// "TutorialFinish" and closes it for good.
#include <memory>

#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/presentation/LanguageSprites.h"
#include "game/presentation/ScreenFitting.h"

class Tutorial1Controller : public LayoutController {
public:
    ObjectMap& popupGO() { return GO; }
    ObjectMap GO;  // the popup's own tree
    static const std::vector<LanguageSprite> sprites;
    int clickCount = 0;

    engine::Routine OnActiveLayout() override;
    void OnClickTutorial();
    void Next();
    void Finish();
    void Hide();
};
