#pragma once
// Putting a language sheet's sprite on a named object of a screen, whether the object draws it
// as a UI image or as a world sprite.
#include <string>

#include "game/flow/ObjectController.h"
#include "game/presentation/ScreenFitting.h"

enum class SpriteSize { Keep, Native };

// Puts sprite SPRITE_NAME of SHEET on the object OBJECT_NAME of MAP. A missing object or sprite
// is logged and changes nothing; with SpriteSize::Native an image takes the sprite's own size.
void PutSheetSprite(ObjectMap& map, const std::string& objectName, const AtlasSprite& sheet,
                    const std::string& spriteName, SpriteSize size = SpriteSize::Keep);
