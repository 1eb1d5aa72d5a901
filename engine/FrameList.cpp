/*
 * Walks the object trees of the loaded scenes depth first and turns their components into flat
 * lists of draw and hit items. Collect starts a Collector at each root; Visit settles an object's
 * placement, group alpha and canvas layer in a Context, adds the object's items, then passes the
 * Context down to its children. Items go to the world lists until a canvas is entered, and to that
 * canvas's layer below it. One running counter numbers items and layers in visiting order, and the
 * sorts that end Collect fall back on it.
 */
#include "engine/FrameList.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/UI.h"

namespace engine::frame {
namespace {

// What an object takes over from its parent. Visit changes its own copy, so siblings do not see
// each other's placement, alpha or layer.
struct Context {
    Matrix m;
    float z = 0;
    int layer = -1;   // index into frame.layers; -1 in the world
    Rect rect;        // this object's rectangle (canvas only)
    float alpha = 1;
    bool blocks = true;
};

// Scales by the smaller ratio and centres the result: a 50x50 picture in a 200x100 rectangle at
// 0,0 gets s = min(4, 2) = 2 and becomes 100x100 at x 50, y 0. An empty size on either side
// returns RECT unchanged and avoids a division by zero.
Rect FitInside(Rect rect, Vec2 native) {
    if (native.x <= 0 || native.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    float s = std::min(rect.w / native.x, rect.h / native.y);
    float w = native.x * s, h = native.y * s;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

// What a component is to the frame. Found once per C++ type and cached, so that walking the scene
// every tick costs no chain of dynamic casts per component.
enum class Role : unsigned char { None, Sprite, Image, RawImage, Text, Graphic, Box, Canvas, Group };

Role RoleOf(Component* c) {
    static std::vector<std::pair<const std::type_info*, Role>> cache;
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, role] : cache)
        if (t == type) return role;
    Role role = Role::None;
    // The specific graphics come before Graphic: a plain Graphic gets no draw item, so testing it
    // first would keep images and texts off the screen. A type that matches nothing is cached as
    // None.
    if (dynamic_cast<SpriteRenderer*>(c)) role = Role::Sprite;
    else if (dynamic_cast<Image*>(c)) role = Role::Image;
    else if (dynamic_cast<RawImage*>(c)) role = Role::RawImage;
    else if (dynamic_cast<Text*>(c)) role = Role::Text;
    else if (dynamic_cast<Graphic*>(c)) role = Role::Graphic;
    else if (dynamic_cast<BoxCollider*>(c)) role = Role::Box;
    else if (dynamic_cast<Canvas*>(c)) role = Role::Canvas;
    else if (dynamic_cast<CanvasGroup*>(c)) role = Role::Group;
    cache.emplace_back(type, role);
    return role;
}

class Collector {
public:
    Frame frame;

    void Visit(GameObject* o, const Context& parent) {
        if (!o->activeInHierarchy()) return;
        Context ctx = parent;
        Transform* t = o->transform();
        bool hasCanvas = false, hasGroup = false;
        // Canvas and group are looked for before anything is added, because they decide the layer
        // and alpha of this object's own items, whatever the order of its components.
        for (auto& c : o->components()) {
            Role role = RoleOf(c.get());
            hasCanvas = hasCanvas || role == Role::Canvas;
            hasGroup = hasGroup || role == Role::Group;
        }
        Canvas* canvas = hasCanvas ? o->GetComponent<Canvas>() : nullptr;
        // A disabled canvas counts as none: outside another canvas, the graphics below it then
        // have no layer and are dropped by Add.
        if (canvas && !canvas->isActiveAndEnabled()) canvas = nullptr;

        if (parent.layer < 0 && canvas) {
            BeginRootCanvas(canvas, ctx);
        } else if (parent.layer >= 0) {
            Matrix local;
            ui::ChildPlacement(t, parent.rect, local, ctx.rect);
            ctx.m = parent.m * local;
            ctx.z = parent.z + t->localPosition.z;
            // Without overrideSorting a nested canvas opens no layer; its items join the enclosing
            // one in visiting order.
            if (canvas && canvas->overrideSorting) BeginNestedCanvas(canvas, ctx);
        } else {
            ctx.m = parent.m * t->LocalMatrix();
            ctx.z = parent.z + t->localPosition.z;
        }
        if (auto* g = hasGroup ? o->GetComponent<CanvasGroup>() : nullptr; g && g->enabled()) {
            // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 when it ignores its parents.
            ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
            ctx.blocks = g->ignoreParentGroups ? g->blocksRaycasts : ctx.blocks && g->blocksRaycasts;
        }
        for (auto& c : o->components()) Add(o, c.get(), ctx);
        for (std::size_t i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i)->gameObject(), ctx);
    }

private:
    long order_ = 0;
    Canvas* rootCanvas_ = nullptr;

    // Opens a layer whose origin is the middle of the canvas. With scale 2 and a pixel rectangle
    // of 800x600 at 0,0, canvas point (10, 5) lands on pixel (420, 310). Matrix and depth start
    // afresh, so the transforms above the canvas and its own do not move its items.
    void BeginRootCanvas(Canvas* canvas, Context& ctx) {
        rootCanvas_ = canvas;
        float s = canvas->scaleFactor();
        Rect px = canvas->pixelRect();
        Vec2 size = canvas->size();
        CanvasLayer layer{canvas, canvas->sortingOrder, order_++, {s, 0, 0, s, px.x + px.w / 2, px.y + px.h / 2}, px, s, {}, {}};
        frame.layers.push_back(std::move(layer));
        ctx.layer = int(frame.layers.size()) - 1;
        ctx.m = {};
        ctx.z = 0;
        ctx.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    }

    // Copies the enclosing layer for its screen mapping, clip and root canvas, then empties the
    // item lists. CTX keeps its matrix and rectangle, since both layers use the same canvas units.
    void BeginNestedCanvas(Canvas* canvas, Context& ctx) {
        CanvasLayer layer = frame.layers[ctx.layer];
        layer.draws.clear();
        layer.hits.clear();
        layer.sortingOrder = canvas->sortingOrder;
        layer.order = order_++;
        frame.layers.push_back(std::move(layer));
        ctx.layer = int(frame.layers.size()) - 1;
    }

    void AddDraw(const Context& ctx, ItemKind kind, Component* c, Rect quad, int sortingOrder) {
        // Group alpha does not reach world items: they get 1.
        DrawItem item{kind, c, ctx.m, quad, ctx.layer >= 0 ? ctx.alpha : 1.0f, sortingOrder, ctx.z, order_++};
        (ctx.layer >= 0 ? frame.layers[ctx.layer].draws : frame.worldDraws).push_back(item);
    }

    void AddHit(const Context& ctx, GameObject* o, Component* c, Rect box) {
        if (!ctx.blocks) return;
        int sorting = 0;
        // A box on an object with an enabled sprite sorts like that sprite, so hit order follows
        // drawing order.
        if (auto* sr = o->GetComponent<SpriteRenderer>(); sr && sr->enabled()) sorting = sr->sortingOrder;
        HitItem item{o, c, ctx.m, box, sorting, ctx.z, order_++};
        (ctx.layer >= 0 ? frame.layers[ctx.layer].hits : frame.worldHits).push_back(item);
    }

    void Add(GameObject* o, Component* c, const Context& ctx) {
        if (!c->enabled() || c->IsDestroyed()) return;
        Role role = RoleOf(c);
        switch (role) {
            case Role::Sprite: {
                auto* sr = static_cast<SpriteRenderer*>(c);
                if (sr->sprite) AddDraw(ctx, ItemKind::Sprite, c, sr->sprite->bounds(), sr->sortingOrder);
                break;
            }
            case Role::Image:
            case Role::RawImage:
            case Role::Text:
            case Role::Graphic: {
                if (ctx.layer < 0) return;  // UI graphics outside a canvas are neither drawn nor hit
                auto* g = static_cast<Graphic*>(c);
                if (role == Role::Image) {
                    auto* img = static_cast<Image*>(c);
                    Rect quad = ctx.rect;
                    if (img->preserveAspect && img->sprite) quad = FitInside(quad, img->sprite->nativeSize());
                    AddDraw(ctx, ItemKind::Image, c, quad, 0);
                } else if (role == Role::RawImage) {
                    AddDraw(ctx, ItemKind::RawImage, c, ctx.rect, 0);
                } else if (role == Role::Text) {
                    AddDraw(ctx, ItemKind::Text, c, ctx.rect, 0);
                }
                // The hit box is the full rectangle, even where preserveAspect has drawn the
                // picture smaller.
                if (g->raycastTarget) AddHit(ctx, o, c, ctx.rect);
                break;
            }
            case Role::Box: {
                auto* box = static_cast<BoxCollider*>(c);
                if (box->size.x <= 0 || box->size.y <= 0) box->FitToGraphic();
                if (box->size.x > 0 && box->size.y > 0) AddHit(ctx, o, c, box->box());
                break;
            }
            default:
                break;
        }
    }
};

// Sorting order outweighs depth: order 1 at z 5 lies above order 0 at z -3. With equal orders, z
// 10 lies below z 2.
bool WorldBelow(int sa, float za, long oa, int sb, float zb, long ob) {
    if (sa != sb) return sa < sb;
    if (za != zb) return za > zb;  // farther first
    return oa < ob;
}

}  // namespace

// orthographicSize is half the visible height. At size 5 in an 800x600 view at 0,0, k = 600 / 10 =
// 60; with the camera at x 2, world x 3 maps to 400 - 120 + 180 = 460, one unit right of the
// centre.
Matrix WorldToScreen(const Camera& cam) {
    Rect r = cam.pixelRect();
    float size = cam.orthographicSize > 0 ? cam.orthographicSize : 1.0f;
    float k = r.h / (2 * size);
    Vec3 p = cam.transform()->position();
    return {k, 0, 0, k, r.x + r.w / 2 - k * p.x, r.y + r.h / 2 - k * p.y};
}

Frame Collect() {
    Collector c;
    c.frame.cameras = Camera::allCameras();
    for (Scene* scene : SceneManager::LoadedScenes()) {
        auto roots = scene->roots();
        for (auto& root : roots) c.Visit(root.get(), Context{});
    }
    Frame& f = c.frame;
    std::stable_sort(f.worldDraws.begin(), f.worldDraws.end(), [](const DrawItem& a, const DrawItem& b) {
        return WorldBelow(a.sortingOrder, a.z, a.order, b.sortingOrder, b.z, b.order);
    });
    std::stable_sort(f.worldHits.begin(), f.worldHits.end(), [](const HitItem& a, const HitItem& b) {
        return WorldBelow(a.sortingOrder, a.z, a.order, b.sortingOrder, b.z, b.order);
    });
    // Reordering the layers breaks the indices held in Context, so it has to wait until the walk
    // is over.
    std::stable_sort(f.layers.begin(), f.layers.end(), [](const CanvasLayer& a, const CanvasLayer& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.order < b.order;
    });
    // A member of a local is not moved on return by itself; without the move every list would be
    // copied.
    return std::move(c.frame);
}

void LeaveOut(Frame& f, const std::vector<const GameObject*>& hidden) {
    auto isHidden = [&](const GameObject* o) {
        for (const GameObject* h : hidden)
            if (h && (o == h || o->transform()->IsChildOf(h->transform()))) return true;
        return false;
    };
    auto drawnHidden = [&](const DrawItem& item) { return isHidden(item.component->gameObject()); };
    // A nested layer names its root canvas here, so hiding the root drops its nested layers too.
    // Hiding a nested canvas is left to the per-item test below.
    std::erase_if(f.layers, [&](const CanvasLayer& layer) { return isHidden(layer.canvas->gameObject()); });
    for (auto& layer : f.layers) std::erase_if(layer.draws, drawnHidden);
    std::erase_if(f.worldDraws, drawnHidden);
}

}  // namespace engine::frame
