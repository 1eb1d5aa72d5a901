#pragma once
// A sprite drawn at its object's origin in the world (or, under a canvas, in canvas units).
//
// Data: {"type": "SpriteRenderer", "sprite": "Images/Room2_Texture/Bed", "color": "#ffffffff",
//        "sortingOrder": 0, "flipX": false, "flipY": false}
//
// World drawing order: higher sortingOrder on top; at equal order the smaller z is nearer the
// viewer and on top; then later in the hierarchy on top.
#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    // Convenience for fades and animation curves.
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace engine
