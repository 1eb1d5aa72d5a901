/*
 * Finds an object by name, takes the named sprite from the sheet and gives it to whichever drawing
 * component the object has.
 */
#include "game/flow/SheetSprites.h"

#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"

using namespace engine;

void PutSheetSprite(ObjectMap& map, const std::string& objectName, const AtlasSprite& sheet,
                    const std::string& spriteName, SpriteSize size) {
    GameObject* o = map[objectName];
    Image* image = o ? o->GetComponent<Image>() : nullptr;
    SpriteRenderer* renderer = o ? o->GetComponent<SpriteRenderer>() : nullptr;
    if (!image && !renderer) {
        LogError("no \"" + objectName + "\" to put the sprite \"" + spriteName + "\" on");
        return;
    }
    auto sprite = sheet.GetSprite(spriteName);
    if (!sprite) return;
    // An object with both components gets the sprite on its image only; for a world sprite the
    // size argument has no effect.
    if (image) {
        image->sprite = sprite;
        if (size == SpriteSize::Native) image->SetNativeSize();
    } else {
        renderer->sprite = sprite;
    }
}
