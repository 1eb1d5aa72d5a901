#pragma once
// The title screen: music, the visit count, the language's pictures, the sound switch, start /
// continue, links, and the review offer at the end of the logo animation every third visit.
#include <memory>

#include "engine/Object.h"
#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/presentation/LanguageSprites.h"
#include "game/presentation/ScreenFitting.h"

class TitleManager : public LayoutController {
public:
    ObjectMap GO;  // both canvases' trees
    ObjectMap& frontGO = GO;
    ObjectMap& backGO = GO;
    static const std::vector<LanguageSprite> sprites;
    engine::Ref<engine::GameObject> soundON;
    engine::Ref<engine::GameObject> soundOFF;
    engine::Ref<engine::GameObject> popup;

    engine::Routine OnActiveLayout() override;

    void OnClickStart();
    void OnClickContinue();
    void OnClickOtherApp();
    void OnClickBanner();
    void OnClickPrivacyPolicy();
    void SoundSwitchChange();

    void OpenPopupContinue();
    void OpenPopupReview();
    // Opens the review popup once no other popup is open, so it never covers one.
    engine::Routine OpenPopupReviewWhenFree();
    bool IsPopupOpen() const;
    void SoundSwitchImageChange();
    // Puts the language's title pictures on (Chinese keeps the scene's own, with the banner).
    void SetLanguageImages();
};

// On the logo's animated object: the logo animation's last event calls EndAnimation.
class LogoAnimationController : public engine::Component {
public:
    engine::Ref<TitleManager> titleManager;
    void EndAnimation();
    void ShowReviewPopup();

protected:
    void Start() override;
};
