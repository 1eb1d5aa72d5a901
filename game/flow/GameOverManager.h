#pragma once
// The game-over screen, reached after a watched video: continue where the game stood, or share.
// It stays silent: the pre-video screen stopped every sound.
#include <memory>
#include <string>

#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/presentation/LanguageSprites.h"
#include "game/presentation/ScreenFitting.h"

class GameOverManager : public LayoutController {
public:
    ObjectMap GO;  // the screen's own tree
    // The language's title sheet, for the "game over" heading over the background.
    // The screen keeps its own picture in every language: the last opening page it once
    // borrowed promises that the escape begins, the wrong words after a failure.
    static const std::vector<LanguageSprite> sprites;

    engine::Routine OnActiveLayout() override;

    void OnClickButtonContinue();
    void OnClickButtonTwitter();
};

// The share button's settings: the title and text in each language; it shares them with the
// store link and a screenshot.
class ShareButton : public engine::Component {
public:
    std::string japanese;
    std::string english;
    std::string chinese;
    std::string titleJapanese;
    std::string titleEnglish;
    std::string titleChinese;

    // The language's text and title.
    std::string Text() const;
    std::string Title() const;
    void Share();
};
