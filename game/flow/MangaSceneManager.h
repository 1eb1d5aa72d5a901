#pragma once
// The story screen: comic pages on a strip that the next and return buttons slide by one page
// width. The opening (six pages) leads to the game, the ending (two pages, once the cat is free)
// to the clear screen.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/presentation/LanguageSprites.h"
#include "game/presentation/ScreenFitting.h"

class MangaSceneManager : public LayoutController {
public:
    static constexpr int openingPages = 6;
    static constexpr int endingPages = 2;

    ObjectMap GO;  // the screen's own tree
    static const std::vector<LanguageSprite> sprites;
    std::string status;
    float moveDistance = -1000.0f;
    // The page strip shown (its object: a placement node has no handle of its own).
    engine::Ref<engine::GameObject> moveTF;
    int clickCount = 0;
    float movePosition = 0.0f;

    engine::Routine OnActiveLayout() override;

    void OnClickButtonNext();
    void OnClickButtonReturn();
    void SetButtonReturn();

private:
    void MoveStrip();
};
