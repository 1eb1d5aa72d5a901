#pragma once
// Pictures of words that change with the language, as rows: the sprite SPRITE of the language's
// SHEET goes on OBJECT. Rooms and screens alike list their rows and put them in one call; a
// language whose sheet is empty keeps the pictures the tree was drawn with.
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "game/core/Language.h"
#include "game/presentation/ScreenFitting.h"

struct LanguageSprite {
    std::string object;
    std::string sprite;
    Sheet sheet;
    SpriteSize size = SpriteSize::Keep;
};

// Puts every row's sprite in the current language, its object found through FIND; WHO names the
// caller in messages. Each sheet is loaded once.
void PutLanguageSprites(const std::vector<LanguageSprite>& rows,
                        const std::function<engine::GameObject*(const std::string&)>& find, const std::string& who);
