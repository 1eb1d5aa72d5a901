/*
 * Fits cameras and canvases to the screen's shape, and hands out sheet sprites by name. Each
 * fitting component fits itself once when it wakes or is first enabled, then passes the same work
 * to OnEveryResize, which stores it in the play state's RefitState. A single resize listener,
 * RefitAll, runs the stored fittings again. AtlasSprite stands apart from this: it fills a map
 * from a sheet, and Put looks sprites up there.
 */
#include "game/presentation/ScreenFitting.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"
#include "game/core/PlayState.h"

using namespace engine;

// For example 0.125 becomes 12.5, then 12, giving 0.12, while 0.375 becomes 37.5, then 38, giving
// 0.38.
float r2(float v) {
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return float(std::nearbyint(double(v) * 100.0) / 100.0);
}

namespace {

// Fittings to make again on a change of screen size, each while its anchor lives.
struct Refit {
    // Guards the closure, which may hold a bare pointer to this component: fit may run only while
    // the anchor lives.
    Ref<Component> anchor;
    std::function<void()> fit;
};

// The fittings of this run: a part of the play state.
struct RefitState : Component {
    std::vector<Refit> refits;
};

void RefitAll() {
    PlayState* state = PlayState::Find();
    RefitState* part = state ? state->GetComponent<RefitState>() : nullptr;
    if (!part) return;
    std::erase_if(part->refits, [](const Refit& r) { return !r.anchor; });
    auto refits = part->refits;  // a fitting may add another
    // The anchor is tested again here because an earlier fitting in this same pass may have
    // destroyed it.
    for (auto& r : refits)
        if (r.anchor) r.fit();
}

void OnEveryResize(Component* anchor, std::function<void()> fit) {
    // A local static, so the listener is added on the first call only, however many fittings
    // follow.
    static const int listener = Screen::AddResizeListener(RefitAll);
    (void)listener;
    PlayState::Part<RefitState>().refits.push_back({Ref<Component>(anchor), std::move(fit)});
}

void Letterbox(Camera& camera, float sizeH, float sizeW) {
    float design = sizeH / sizeW;
    // Both ratios are height over width. A 1000 x 1000 screen gives 1.0 against the design's
    // 1.775, so the width becomes 0.56 and x 0.22, with bars left and right. A taller screen takes
    // the other branch and gets bars above and below. Equal ratios leave the viewport untouched.
    float screen = float(Screen::height()) / float(Screen::width());
    if (design > screen)
        camera.viewport = Rect{r2((1 - screen / design) * 0.5f), 0, r2(screen / design), 1};
    else if (design < screen)
        camera.viewport = Rect{0, r2((1 - design / screen) * 0.5f), 1, r2(design / screen)};
}

}  // namespace

void CameraAspectComponents::Awake() {
    if (auto* camera = GetComponent<Camera>()) {
        // The viewport as the scene set it, taken before any fitting: a refit starts from it, so
        // a screen at exactly the design's shape (which letterboxes nothing) gets it back whole.
        const Rect unfitted = camera->viewport;
        Letterbox(*camera, sizeH, sizeW);
        // The anchor is the camera, not this component, which destroys itself at the end of Awake;
        // anchored to itself, the fitting would be dropped at the next resize.
        OnEveryResize(camera, [camera = Ref<Camera>(camera), unfitted, sizeH = sizeH, sizeW = sizeW] {
            camera->viewport = unfitted;
            Letterbox(*camera.get(), sizeH, sizeW);
        });
    } else {
        LogError("CameraAspectComponents on " + gameObject()->Path() + " needs a camera");
    }
    Object::Destroy(this);
}

void CameraAspectComponents2::Awake() {
    auto* camera = GetComponent<Camera>();
    if (!camera) {
        LogError("CameraAspectComponents2 on " + gameObject()->Path() + " needs a camera");
        return;
    }
    // Saved before the first Fit, which may overwrite the colour. Each refit puts it back first,
    // so a screen that becomes wide again regains it.
    unfittedBackground_ = camera->backgroundColor;
    Fit();
    OnEveryResize(this, [this] {
        if (auto* c = GetComponent<Camera>()) c->backgroundColor = unfittedBackground_;
        Fit();
    });
}

void CameraAspectComponents2::Fit() {
    auto* camera = GetComponent<Camera>();
    if (!camera) return;
    camera->orthographicSize = DefaultOrthographicSize;
    if (float(Screen::width()) / float(Screen::height()) < DesignRatioW / DesignRatioH) {
        camera->backgroundColor = Color{0, 0, 0, 0.1f};
        // Chosen so that size * width / height comes to MaxDesignWidth / 2: with 640, a 1000 x
        // 2000 screen gets 2 * 640 * 0.5 = 640, and 640 * 0.5 = 320.
        camera->orthographicSize = float(Screen::height()) / float(Screen::width()) * float(MaxDesignWidth) * 0.5f;
    }
}

void CanvasSizeAjust::OnEnable() {
    Fit();
    // OnEnable can run many times, but the refit is registered once. Resizes while disabled are
    // skipped, since the next OnEnable fits to the size of that moment.
    if (!refitted_) {
        refitted_ = true;
        OnEveryResize(this, [this] {
            if (isActiveAndEnabled()) Fit();
        });
    }
}

void CanvasSizeAjust::Fit() {
    auto* canvas = GetComponent<CanvasScaler>();
    if (!canvas) {
        LogError("CanvasSizeAjust on " + gameObject()->Path() + " needs a canvas scaler");
        return;
    }
    // The design itself, 640 / 1136 = 0.563, falls on the height side; 1080 x 2400, at 0.45, goes
    // by width.
    canvas->match = float(Screen::width()) / float(Screen::height()) <= 0.55f ? 0.0f : 1.0f;
}

AtlasSprite::AtlasSprite(const std::string& path) {
    LoadSprite(path);
}

// Adds to the map without clearing it, so several sheets can be loaded into one; a later sprite of
// the same name replaces the earlier. A sheet that fails to load leaves the map as it was.
void AtlasSprite::LoadSprite(const std::string& path) {
    auto sheet = SpriteSheet::LoadFromResource(path);
    if (!sheet) return;
    for (auto& sprite : sheet->sprites()) {
        std::string name = sprite->name;
        // Cuts at the last dot only: "a.b.png" is stored as "a.b".
        if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
        spriteDic[name] = sprite;
    }
}

std::shared_ptr<Sprite> AtlasSprite::GetSprite(const std::string& imgName) const {
    auto it = spriteDic.find(imgName);
    if (it != spriteDic.end()) return it->second;
    Log("以下のspriteが見つかりません: " + imgName);
    return nullptr;
}

bool AtlasSprite::Put(GameObject* object, const std::string& spriteName, const std::string& who,
                      SpriteSize size) const {
    auto* image = object ? object->GetComponent<Image>() : nullptr;
    auto* renderer = object ? object->GetComponent<SpriteRenderer>() : nullptr;
    if (!image && !renderer) {
        LogError(who + ": no picture to put \"" + spriteName + "\" on" + (object ? " at " + object->Path() : ""));
        return false;
    }
    auto sprite = GetSprite(spriteName);
    if (!sprite) return false;
    // An Image wins when the object has both. The size choice applies to an Image only, and a
    // missing sprite has already returned, leaving the old picture in place.
    if (image) {
        image->sprite = sprite;
        if (size == SpriteSize::Native) image->SetNativeSize();
    } else {
        renderer->sprite = sprite;
    }
    return true;
}

NR_REGISTER_COMPONENT(CameraAspectComponents) {
    type.Field("sizeH", &CameraAspectComponents::sizeH).Field("sizeW", &CameraAspectComponents::sizeW);
}
NR_REGISTER_COMPONENT(CameraAspectComponents2) {
    type.Field("MaxDesignHeight", &CameraAspectComponents2::MaxDesignHeight)
        .Field("MaxDesignWidth", &CameraAspectComponents2::MaxDesignWidth)
        .Field("DesignRatioW", &CameraAspectComponents2::DesignRatioW)
        .Field("DesignRatioH", &CameraAspectComponents2::DesignRatioH)
        .Field("DefaultOrthographicSize", &CameraAspectComponents2::DefaultOrthographicSize);
}
NR_REGISTER_COMPONENT(CanvasSizeAjust) {}
