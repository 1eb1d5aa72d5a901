#pragma once
// The title's popups: the continue popup (a new game erases all stored progress) and the review
// popup. Both share the set-up: scan their own tree into the name map and put the language's
// message on the label "Text".
#include <memory>
#include <string>

#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/presentation/ScreenFitting.h"

class PopupController : public LayoutController {
public:
    ObjectMap& popupGO() { return GO; }
    // Removes the popup's own object.
    void Hide();

protected:
    ObjectMap GO;  // the popup's own tree
    // Scans the popup's tree and sets the game's line MESSAGE_KEY (of "Texts/SystemTexts") on
    // its label; the first step of every popup's set-up.
    void SetUpPopup(const char* messageKey);
};

class ContinueController : public PopupController {
public:
    static constexpr const char* message = "ContinueMessage";
    engine::Routine OnActiveLayout() override;
    void OnClickButtonYes();
    void OnClickButtonNo();
};

class ReviewController : public PopupController {
public:
    static constexpr const char* message = "ReviewMessage";
    std::unique_ptr<AtlasSprite> atlasSprite;
    engine::Routine OnActiveLayout() override;
    void OnClickButtonReview();
    void OnClickButtonLater();
    void OnClickButtonNotShow();
};
