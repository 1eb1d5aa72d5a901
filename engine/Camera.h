#pragma once
// Orthographic cameras. World units are design pixels: a camera of orthographicSize 568 shows
// 1136 units from its bottom edge to its top edge, centred on the camera object's position; the
// visible width follows the viewport's aspect ratio.
//
// The viewport is a rectangle of the screen in fractions (x, y from the lower-left corner,
// width, height); outside it nothing of this camera is drawn, so a smaller viewport gives black
// bars (letterboxing). Cameras draw in ascending depth; each fills its viewport with its
// background colour first (clearFlags SolidColor) or draws over what is there (None).
//
// Data: {"type": "Camera", "orthographicSize": 568, "viewport": [0, 0, 1, 1],
//        "backgroundColor": "#000000", "depth": 0, "clearFlags": "SolidColor"}
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace engine {

enum class CameraClearFlags { SolidColor, None };

class Camera : public Component {
public:
    float orthographicSize = 568;
    Rect viewport{0, 0, 1, 1};
    Color backgroundColor{0, 0, 0, 1};
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;

    // The enabled camera of lowest depth (the first enabled at equal depth), or null.
    static Camera* main();
    // Every enabled camera on an active object, in drawing order.
    static std::vector<Camera*> allCameras();

    // The viewport in screen pixels (origin lower-left) on the current screen.
    Rect pixelRect() const;
    float aspect() const;  // viewport width / height in pixels
    // Screen pixels (lower-left origin) <-> world units.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Rectangles in data: [x, y, w, h].
template <>
struct FieldCodec<Rect> {
    static bool Read(const Json& j, LoadContext& ctx, Rect& out);
};
// "SolidColor" / "None" or 0 / 1.
template <>
struct FieldCodec<CameraClearFlags> {
    static bool Read(const Json& j, LoadContext& ctx, CameraClearFlags& out);
};

}  // namespace engine
