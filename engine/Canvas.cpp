/*
 * Works out where canvases and the UI objects under them lie, and what canvas groups do to them. A
 * canvas takes a pixel rectangle from the window, a camera or the screen and divides it by its
 * scale factor to get its size in canvas units, with the origin at the centre. Placement recurses
 * up to the root canvas and composes the way back down, each object sizing itself from its
 * parent's rectangle. Group queries walk the same parent chain. Results are computed afresh on
 * each call, so field changes show at once.
 */
#include "engine/Canvas.h"

#include <cmath>

#include "engine/Screen.h"

namespace engine {
namespace {

Canvas* EnabledCanvas(const GameObject* o) {
    auto* c = o->GetComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

// toCanvas maps the object's own units to the root canvas; rect is in the object's own units with
// the pivot at (0, 0).
struct Placement {
    Transform::Matrix toCanvas;
    Rect rect;
};

Placement PlacementOf(const Transform* t) {
    const GameObject* o = t->gameObject();
    // Ends the recursion at the root canvas, whose own transform plays no part: a size of 640 x
    // 1136 gives the rectangle (-320, -568, 640, 1136). A nested canvas is placed like any other
    // child.
    if (Canvas* c = EnabledCanvas(o); c && !ui::RootCanvasOf(t->parent() ? t->parent()->gameObject() : nullptr)) {
        Vec2 s = c->size();
        return {{}, {-s.x / 2, -s.y / 2, s.x, s.y}};
    }
    // With no canvas above, the topmost object has no parent rectangle for its anchors, so
    // sizeDelta alone is its size.
    if (!t->parent()) {
        Vec2 s = t->sizeDelta;
        return {t->LocalMatrix(), {-t->pivot.x * s.x, -t->pivot.y * s.y, s.x, s.y}};
    }
    Placement parent = PlacementOf(t->parent());
    Transform::Matrix local;
    Rect rect;
    ui::ChildPlacement(t, parent.rect, local, rect);
    return {parent.toCanvas * local, rect};
}

}  // namespace

Rect Canvas::pixelRect() const {
    // Covering the window wins over the render mode. A camera that is missing or inactive falls
    // through to the whole screen.
    if (coversWindow) return Screen::windowRect();
    if (renderMode == CanvasRenderMode::ScreenSpaceCamera)
        if (Camera* cam = worldCamera.get(); cam && cam->isActiveAndEnabled()) return cam->pixelRect();
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    Rect r = pixelRect();
    return scaler->ScaleFor({r.w, r.h});
}

Vec2 Canvas::size() const {
    Rect r = pixelRect();
    float s = scaleFactor();
    return {r.w / s, r.h / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    Rect r = pixelRect();
    float s = scaleFactor();
    // On a 640 x 1136 rectangle at (0, 0) with scale 2, canvas point (10, 0) lands on pixel (340,
    // 568).
    return {r.x + r.w / 2 + p.x * s, r.y + r.h / 2 + p.y * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    Rect r = pixelRect();
    float s = scaleFactor();
    return {(screen.x - r.x - r.w / 2) / s, (screen.y - r.y - r.h / 2) / s};
}

bool Canvas::isRootOrOverride() const {
    // The search starts at the parent, since this canvas would otherwise find itself.
    const GameObject* parent = transform()->parent() ? transform()->parent()->gameObject() : nullptr;
    return overrideSorting || !ui::RootCanvasOf(parent);
}

float CanvasScaler::ScaleFor(Vec2 pixels) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return 1.0f;
    // Blending in logarithms makes doubling and halving cancel out. For a 640 x 1136 reference on
    // 1280 x 1136 pixels, lw is 1 and lh is 0, so match 0.5 gives about 1.41, not 1.5. Match 0
    // follows the width, 1 the height.
    float lw = std::log2(pixels.x / referenceResolution.x);
    float lh = std::log2(pixels.y / referenceResolution.y);
    float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(Lerp(lw, lh, m));
}

namespace ui {

// Goes on to the top after a hit, so the outermost enabled canvas wins. OBJECT itself counts, and
// null gives null.
Canvas* RootCanvasOf(const GameObject* object) {
    Canvas* root = nullptr;
    for (const GameObject* o = object; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        if (Canvas* c = EnabledCanvas(o)) root = c;
    return root;
}

void ChildPlacement(const Transform* t, Rect parentRect, Transform::Matrix& local, Rect& rect) {
    Vec2 psize{parentRect.w, parentRect.h};
    // Anchors that coincide leave sizeDelta as the size; anchors 0 and 1 stretch with the parent,
    // so a sizeDelta of -20 under a width of 640 gives 620.
    Vec2 size{t->sizeDelta.x + (t->anchorMax.x - t->anchorMin.x) * psize.x,
              t->sizeDelta.y + (t->anchorMax.y - t->anchorMin.y) * psize.y};
    Vec2 anchor{Lerp(t->anchorMin.x, t->anchorMax.x, t->pivot.x), Lerp(t->anchorMin.y, t->anchorMax.y, t->pivot.y)};
    Vec2 origin{parentRect.x + anchor.x * psize.x + t->localPosition.x,
                parentRect.y + anchor.y * psize.y + t->localPosition.y};
    local = Transform::Matrix::TRS(origin, t->localRotation, {t->localScale.x, t->localScale.y});
    // Laid out around the pivot, so the rotation and scale in LOCAL turn and grow the object about
    // it.
    rect = {-t->pivot.x * size.x, -t->pivot.y * size.y, size.x, size.y};
}

Rect LocalRect(const Transform* t) { return PlacementOf(t).rect; }

Transform::Matrix LocalToCanvas(const Transform* t) { return PlacementOf(t).toCanvas; }

namespace {
// Visits groups from the object upwards. A group that ignores its parents is still applied before
// the walk stops; a disabled one is skipped together with that flag.
template <class Fn>
void ForGroups(const GameObject* object, Fn&& fn) {
    for (const GameObject* o = object; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        fn(*g);
        if (g->ignoreParentGroups) return;
    }
}
}  // namespace

float GroupAlpha(const GameObject* object) {
    float a = 1;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Without groups the result is 1.
    ForGroups(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool BlocksRaycasts(const GameObject* object) {
    bool blocks = true;
    ForGroups(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

bool GroupsInteractable(const GameObject* object) {
    bool on = true;
    ForGroups(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

}  // namespace ui

bool FieldCodec<CanvasRenderMode>::Read(const Json& j, LoadContext& ctx, CanvasRenderMode& out) {
    static const char* const names[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera"};
    return ReadNamedEnum(j, ctx, out, names);
}

bool FieldCodec<CanvasScaleMode>::Read(const Json& j, LoadContext& ctx, CanvasScaleMode& out) {
    static const char* const names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
    return ReadNamedEnum(j, ctx, out, names);
}

// coversWindow is not listed, so data cannot set it through these fields.
NR_REGISTER_COMPONENT(Canvas) {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

NR_REGISTER_COMPONENT(CanvasScaler) {
    type.Field("scaleMode", &CanvasScaler::scaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("match", &CanvasScaler::match)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

NR_REGISTER_COMPONENT(CanvasGroup) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
