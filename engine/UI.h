#pragma once
// UI graphics under a canvas: images, raw images, and buttons.
//
// A Graphic draws inside its object's rectangle (see Canvas.h) and, when raycastTarget is set,
// is hit by the pointer anywhere in that rectangle (whatever its alpha). The colour's alpha is
// multiplied by the CanvasGroup alphas above it.
//
// Data:
//   {"type": "Image", "sprite": "Images/GameUI_Texture/ItemBase", "color": "#ffffff",
//    "raycastTarget": true, "preserveAspect": false}
//   {"type": "RawImage", "texture": "Images/Photo", "uvRect": [0, 0, 1, 1]}
//   {"type": "Button", "interactable": true,
//    "onClick": [{"target": "GameManager", "call": "GameManager.OnClickHintButton"}]}
#include <functional>
#include <memory>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Sprite.h"

namespace engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;  // fit the sprite inside the rectangle, keeping its shape

    // Sets the rectangle's size to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();
};

// A texture made at run time (or loaded), stretched over the rectangle.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};  // part of the texture shown, in fractions (y from the bottom)
};

// Listeners of an event: functions added in code and calls bound in data. Invoke runs the data
// calls first, then the code listeners, each over a copy taken before the first one runs.
class Listeners {
public:
    std::vector<Call> calls;  // from data
    int AddListener(std::function<void()> fn);
    void RemoveListener(int id);
    void RemoveAllListeners();  // code listeners only; data calls stay
    void Invoke() const;
    std::size_t listenerCount() const { return fns_.size(); }

private:
    std::vector<std::pair<int, std::function<void()>>> fns_;
    int nextId_ = 1;
};

// A button clicks (press and release on it) when it, its object's CanvasGroups and its
// interactable flag allow. Its graphic is usually an Image on the same object; icons inside it
// pass their clicks up to it.
class Button : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Listeners onClick;

    bool IsInteractable() const;
    void OnPointerClick(PointerEventData& event) override;
};

// Data: an array of calls.
template <>
struct FieldCodec<Listeners> {
    static bool Read(const Json& j, LoadContext& ctx, Listeners& out);
};

}  // namespace engine
