/*
 * Tracks the enabled cameras and answers which of them draw, in what order and on which part of
 * the screen. Enabling and disabling maintain one shared list in enable order; allCameras filters
 * and sorts it anew on each call, and main takes the first entry. The pixel-to-world mapping is
 * left to the frame list.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/FrameList.h"
#include "engine/Screen.h"

namespace engine {
namespace {

std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// OUT may be partly filled on failure, so callers read into a temporary.
bool ReadNumbers(const Json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

void Camera::OnEnable() { Enabled().push_back(Ref<Camera>(this)); }

void Camera::OnDisable() {
    // Also sweeps out references whose camera is gone.
    std::erase_if(Enabled(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    std::erase_if(Enabled(), [](const Ref<Camera>& c) { return !c; });
    for (auto& c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    // Must be stable: cameras of equal depth keep their enable order, which main() relies on for
    // ties.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    auto all = allCameras();
    return all.empty() ? nullptr : all.front();
}

Rect Camera::pixelRect() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    // Clamps the edges, not the width: x -0.25 with w 1 covers 0 to 0.75, or 480 of 640 pixels.
    float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    float x1 = std::clamp(viewport.x + viewport.w, 0.0f, 1.0f), y1 = std::clamp(viewport.y + viewport.h, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return frame::WorldToScreen(*this).Apply(world); }
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return frame::WorldToScreen(*this).Inverse().Apply(screen); }

bool FieldCodec<Rect>::Read(const Json& j, LoadContext& ctx, Rect& out) {
    float v[4];
    if (!ReadNumbers(j, 4, v)) {
        ctx.Error("expected a rectangle [x, y, w, h], found " + j.dump());
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<CameraClearFlags>::Read(const Json& j, LoadContext& ctx, CameraClearFlags& out) {
    // Listed in the order of the enum's values, as data may also use 0 or 1.
    static const char* const names[] = {"SolidColor", "None"};
    return ReadNamedEnum(j, ctx, out, names);
}

NR_REGISTER_COMPONENT(Camera) {
    type.Field("orthographicSize", &Camera::orthographicSize)
        .Field("viewport", &Camera::viewport)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags);
}

}  // namespace engine
