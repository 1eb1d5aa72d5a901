#pragma once
// The UI canvas: a root object whose subtree is laid out as rectangles and drawn above the world.
//
// A Canvas covers the whole screen (ScreenSpaceOverlay) or the viewport of its camera
// (ScreenSpaceCamera, with worldCamera set; without one it covers the screen). A canvas with
// coversWindow set covers the whole window, the strips the platform keeps from the game included
// (engine/Screen.h); the platform's own views use it, the game never does. Canvases are
// drawn after every camera, lowest sortingOrder first; within a canvas later siblings are drawn
// on top. A Canvas below another canvas with overrideSorting set is drawn as its own layer with
// its own sortingOrder; without it, it is simply part of the outer canvas.
//
// Canvas units: the canvas's CanvasScaler (on the same object) scales units to pixels. With
// ScaleWithScreenSize the factor is 2^lerp(log2(w / refW), log2(h / refH), match): match 0
// follows the width, 1 the height. Without a scaler (or ConstantPixelSize) one unit is
// scaleFactor pixels. The canvas's own rectangle is the covered area in units, centred.
//
// Rectangles of the objects under a canvas (Transform's UI fields): an object's rectangle in
// its own frame is size x pivot-relative; size = sizeDelta + (anchorMax - anchorMin) x parent
// size; its origin (the pivot) lies at the parent rectangle's point lerp(anchorMin, anchorMax,
// pivot) plus localPosition; then rotation and scale apply about the pivot. With the default
// centred anchors and pivots, localPosition is simply the offset from the parent's centre.
//
// Data: {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": {"ref": "Main Camera",
//        "component": "Camera"}, "sortingOrder": 0}
//       {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 1136],
//        "match": 1}
//       {"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": true, "interactable": true}
#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    bool coversWindow = false;     // root canvases only

    // Screen pixels covered (origin lower-left).
    Rect pixelRect() const;
    // Pixels per canvas unit (from the scaler on this object, else 1).
    float scaleFactor() const;
    // The covered area in canvas units.
    Vec2 size() const;
    // Canvas units (origin at the centre of the covered area) <-> screen pixels.
    Vec2 CanvasToScreen(Vec2 p) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    // True for a canvas that is drawn as its own layer (a root canvas, or overrideSorting).
    bool isRootOrOverride() const;
};

class CanvasScaler : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{640, 1136};
    float match = 0;          // 0: follow the width, 1: follow the height
    float scaleFactor = 1;    // ConstantPixelSize

    // The factor for a covered area of PIXELS.
    float ScaleFor(Vec2 pixels) const;
};

// Alpha multiplies into everything below; blocksRaycasts false makes the subtree impossible to
// hit; interactable false makes its buttons ignore clicks. ignoreParentGroups stops the effect of
// groups further up.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool ignoreParentGroups = false;
};

namespace ui {
// The outermost Canvas at or above OBJECT (the one that lays it out), or null when OBJECT is not
// under a canvas.
Canvas* RootCanvasOf(const GameObject* object);
// Placement of T inside a parent rectangle PARENT_RECT (in the parent's frame): T's frame ->
// parent frame, and T's rectangle in its own frame.
void ChildPlacement(const Transform* t, Rect parentRect, Transform::Matrix& local, Rect& rect);
// OBJECT's rectangle in its own frame (pivot at the origin), in canvas units.
Rect LocalRect(const Transform* t);
// OBJECT's frame -> its root canvas's units.
Transform::Matrix LocalToCanvas(const Transform* t);
// The product of the CanvasGroup alphas that apply to OBJECT.
float GroupAlpha(const GameObject* object);
// False when a CanvasGroup above OBJECT (up to an ignoreParentGroups group) blocks raycasts.
bool BlocksRaycasts(const GameObject* object);
// False when a CanvasGroup above OBJECT is not interactable.
bool GroupsInteractable(const GameObject* object);
}  // namespace ui

template <>
struct FieldCodec<CanvasRenderMode> {
    static bool Read(const Json& j, LoadContext& ctx, CanvasRenderMode& out);
};
template <>
struct FieldCodec<CanvasScaleMode> {
    static bool Read(const Json& j, LoadContext& ctx, CanvasScaleMode& out);
};

}  // namespace engine
