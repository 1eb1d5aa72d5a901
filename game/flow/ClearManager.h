#pragma once
// The clear screen after the ending story: back to the title, a review in the store, the
// publisher's other games and a banner for another of its games. The story music keeps playing.
#include <memory>

#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/presentation/LanguageSprites.h"
#include "game/presentation/ScreenFitting.h"

class ClearManager : public LayoutController {
public:
    ObjectMap GO;  // the screen's own tree
    static const std::vector<LanguageSprite> sprites;

    engine::Routine OnActiveLayout() override;

    void OnClickButtonTop();
    void OnClickButtonReview();
    void OnClickOtherApp();
    void OnClickBanner();
};

// On the clear mark, whose arrival animation calls SetSoundFinish as it lands.
class EndAnimationController : public engine::Component {
public:
    void SetSoundFinish();
};
