#pragma once
// Engine-internal: one pass over the loaded scenes that gathers what is drawn and what can be
// hit, in order, with each item's placement. Drawing and pointer hit testing share it, so what
// the player sees on top is what a tap reaches.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Camera;
class Canvas;

namespace frame {

using Matrix = Transform::Matrix;

enum class ItemKind { Sprite, Image, RawImage, Text };

struct DrawItem {
    ItemKind kind;
    Component* component;
    Matrix toLayer;  // object frame -> world units or canvas units
    Rect quad;       // in the object's frame
    float alpha;     // group alpha (canvas items), multiplied into the colour when drawn
    int sortingOrder;
    float z;
    long order;      // hierarchy order
};

struct HitItem {
    GameObject* object;
    Component* source;
    Matrix toLayer;
    Rect box;  // in the object's frame
    int sortingOrder;
    float z;
    long order;
};

struct CanvasLayer {
    Canvas* canvas;      // the canvas that lays the items out (the root canvas)
    int sortingOrder;
    long order;
    Matrix toScreen;     // canvas units -> screen pixels (origin lower-left)
    Rect clip;           // screen pixels
    float scale;         // pixels per canvas unit
    std::vector<DrawItem> draws;  // bottom first
    std::vector<HitItem> hits;    // bottom first
};

struct Frame {
    std::vector<Camera*> cameras;      // drawing order
    std::vector<DrawItem> worldDraws;  // bottom first
    std::vector<HitItem> worldHits;    // bottom first
    std::vector<CanvasLayer> layers;   // bottom first
};

Frame Collect();
// Leaves out of F every item drawn by one of HIDDEN or an object under it, and the whole canvas of
// a hidden canvas root.
void LeaveOut(Frame& f, const std::vector<const GameObject*>& hidden);
// World units -> screen pixels for CAMERA.
Matrix WorldToScreen(const Camera& camera);

}  // namespace frame
}  // namespace engine
