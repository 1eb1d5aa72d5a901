/*
 * Turns a collected frame into clip, picture and rectangle calls on the page's canvas. Draw sets
 * the output size and scales first, since Clip, Picture and Solid work from them, then goes
 * through the cameras and, over them, the layers. Item picks an item's source, place and colour;
 * Picture and Solid turn y-up game pixels into y-down canvas pixels. Upload keeps one page picture
 * per texture and tint across frames, and Purge frees those whose texture is gone.
 */
#include "engine/backends/web/WebRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "engine/backends/web/WebCalls.h"

namespace engine::web {
namespace {

using frame::ItemKind;
using frame::Matrix;

std::uint8_t Byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Alpha is left out, as it goes with each draw call: a fade reuses one upload. Color (1, 0.5, 0)
// gives 0xFF8000; white gives 0xFFFFFF, which Upload takes as untinted.
std::uint32_t TintKey(Color c) {
    return std::uint32_t(Byte(c.r)) << 16 | std::uint32_t(Byte(c.g)) << 8 | std::uint32_t(Byte(c.b));
}

// Sprite rectangles count y from the bottom of the texture; the page's pictures from the top.
Rect SpriteSource(const Sprite& s) {
    // In a texture 256 high, a rectangle 32 high at y 16 starts at row 256 - 16 - 32 = 208.
    float th = float(s.texture->height());
    return {std::round(s.rect.x), std::round(th - s.rect.y - s.rect.h), std::round(s.rect.w), std::round(s.rect.h)};
}

}  // namespace

WebRenderer::~WebRenderer() {
    for (auto& [key, u] : uploaded_) nr_picture_free(u.id);
}

// The cache does not keep textures alive, so an expired source means its last owner let go. The
// page's copy is freed before the entry holding its id is erased.
void WebRenderer::Purge() {
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        if (it->second.source.expired()) {
            nr_picture_free(it->second.id);
            it = uploaded_.erase(it);
        } else {
            ++it;
        }
    }
}

std::uint32_t WebRenderer::Upload(const std::shared_ptr<Texture>& texture, Color tint) {
    const std::uint32_t tintKey = TintKey(tint);
    // A new key gets an empty entry here, its id 0 meaning not yet uploaded. A texture whose
    // version changed is sent again under the id it has.
    Uploaded& u = uploaded_[{texture->id(), tintKey}];
    if (u.id && u.version == texture->version()) return u.id;
    if (!u.id) u.id = nextId_++;
    u.source = texture;
    u.version = texture->version();
    const auto& px = texture->pixels();
    if (tintKey == 0xFFFFFF) {
        nr_picture_upload(u.id, texture->width(), texture->height(), px.data());
    } else {
        // The tint goes into a copy, so the shared texture keeps its colours: a byte of 200 with
        // tint 0.5 becomes 100. Alpha bytes stay as they are.
        std::vector<std::uint8_t> tinted(px);
        const float mul[3] = {tint.r, tint.g, tint.b};
        for (std::size_t i = 0; i < tinted.size(); i += 4)
            for (int k = 0; k < 3; ++k)
                tinted[i + std::size_t(k)] = Byte(float(px[i + std::size_t(k)]) / 255.0f * mul[k]);
        nr_picture_upload(u.id, texture->width(), texture->height(), tinted.data());
    }
    return u.id;
}

// SRC (texture pixels from the top left) of TEXTURE over QUAD (object frame), placed by M (object
// frame -> the game screen's pixels, y up). The page's transform maps the picture's pixels
// straight to canvas pixels.
void WebRenderer::Picture(const std::shared_ptr<Texture>& texture, Rect src, Rect quad, const Matrix& m, Color color,
                          bool flipX, bool flipY) {
    if (!texture || color.a <= 0 || quad.w <= 0 || quad.h <= 0 || src.w <= 0 || src.h <= 0) return;
    // kx and ky are object units per source pixel. Drawing starts at the quad's upper-left corner;
    // a flip starts at the opposite edge with a negative step, covering the same quad.
    const float kx = quad.w / src.w, ky = quad.h / src.h;
    const float ox = flipX ? quad.x + quad.w : quad.x, oy = flipY ? quad.y : quad.y + quad.h;
    const float sxk = flipX ? -kx : kx, syk = flipY ? -ky : ky;
    // Canvas x is a * px + c * py + e and y is b * px + d * py + f, with px and py counted from
    // the source rectangle's corner. Turning y over in both picture and canvas negates b and c
    // once, d twice.
    double a = m.a * sxk, b = -m.b * sxk, c = -m.c * syk, d = m.d * syk;
    double e = m.a * ox + m.c * oy + m.tx, f = outH_ - (m.b * ox + m.d * oy + m.ty);
    a *= scaleX_, c *= scaleX_, e *= scaleX_;
    b *= scaleY_, d *= scaleY_, f *= scaleY_;
    if (std::abs(b) < 1e-6 && std::abs(c) < 1e-6 && a > 0 && d > 0) {
        // Axis-aligned: whole pixels, so that neighbouring pictures meet without a seam and an
        // unscaled picture is copied rather than resampled.
        double x0 = std::round(e), y0 = std::round(f), x1 = std::round(e + a * src.w), y1 = std::round(f + d * src.h);
        if (x1 <= x0 || y1 <= y0) return;
        // The edges are rounded, not the width: e 10.4 and width 20.3 give edges 10 and 31, and a
        // neighbour starting at 30.7 also lands on 31. The scale then fills those 21 pixels.
        a = (x1 - x0) / src.w, d = (y1 - y0) / src.h, e = x0, f = y0;
    }
    std::uint32_t id = Upload(texture, color);
    nr_draw_picture(id, src.x, src.y, src.w, src.h, a, b, c, d, e, f, std::clamp(color.a, 0.0f, 1.0f));
}

// A plain coloured rectangle (an image without a sprite: panels, fade overlays).
void WebRenderer::Solid(Rect quad, const Matrix& m, Color color) {
    if (color.a <= 0 || quad.w <= 0 || quad.h <= 0) return;
    const float ox = quad.x, oy = quad.y + quad.h;
    double a = m.a, b = -m.b, c = -m.c, d = m.d;
    double e = m.a * ox + m.c * oy + m.tx, f = outH_ - (m.b * ox + m.d * oy + m.ty);
    a *= scaleX_, c *= scaleX_, e *= scaleX_;
    b *= scaleY_, d *= scaleY_, f *= scaleY_;
    double w = quad.w, h = quad.h;
    if (std::abs(b) < 1e-6 && std::abs(c) < 1e-6 && a > 0 && d > 0) {
        double x0 = std::round(e), y0 = std::round(f), x1 = std::round(e + a * w), y1 = std::round(f + d * h);
        // From here w and h are canvas pixels, so the scale drops to 1.
        a = 1, d = 1, e = x0, f = y0, w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) return;
    }
    nr_draw_fill(a, b, c, d, e, f, w, h, Byte(color.r), Byte(color.g), Byte(color.b), std::clamp(color.a, 0.0f, 1.0f));
}

// The kind decides the cast, so it must match the component's real type. Item alpha fades images,
// raw images and text, but not sprite renderers.
void WebRenderer::Item(const frame::DrawItem& item, const Matrix& m) {
    Component* c = item.component;
    switch (item.kind) {
        case ItemKind::Sprite: {
            auto* sr = static_cast<SpriteRenderer*>(c);
            if (sr->sprite && sr->sprite->texture)
                Picture(sr->sprite->texture, SpriteSource(*sr->sprite), item.quad, m, sr->color, sr->flipX, sr->flipY);
            break;
        }
        case ItemKind::Image: {
            auto* img = static_cast<Image*>(c);
            Color col = img->color;
            col.a *= item.alpha;
            if (img->sprite && img->sprite->texture)
                Picture(img->sprite->texture, SpriteSource(*img->sprite), item.quad, m, col, false, false);
            else
                Solid(item.quad, m, col);
            break;
        }
        case ItemKind::RawImage: {
            auto* raw = static_cast<RawImage*>(c);
            Color col = raw->color;
            col.a *= item.alpha;
            if (!raw->texture) {
                Solid(item.quad, m, col);
                break;
            }
            float tw = float(raw->texture->width()), th = float(raw->texture->height());
            Rect uv = raw->uvRect;
            // uvRect counts from the bottom: y 0 and height 0.5 of a 100-high texture start at row
            // 50, the lower half.
            Rect src{std::round(uv.x * tw), std::round((1 - uv.y - uv.h) * th), std::round(uv.w * tw),
                     std::round(uv.h * th)};
            Picture(raw->texture, src, item.quad, m, col, false, false);
            break;
        }
        case ItemKind::Text: {
            auto* label = static_cast<Text*>(c);
            Color col = label->color;
            col.a *= item.alpha;
            if (col.a <= 0 || label->text.empty()) break;
            // Laid out at the pixels it is shown at, the page's scale included.
            const float scale = text::LayoutScale(std::hypot(m.a, m.b) * scaleX_);
            const TextImage& img = label->Layout(scale);
            if (!img.texture) break;
            Rect r = item.quad;
            // Alignment counts through a 3 by 3 grid from the upper left: 5 is column 2, row 1, so
            // right edge and middle height.
            int column = int(label->alignment) % 3, row = int(label->alignment) / 3;
            float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - img.size.x) / 2 : r.x + r.w - img.size.x;
            float y = row == 0 ? r.y + r.h - img.size.y : row == 1 ? r.y + (r.h - img.size.y) / 2 : r.y;
            Picture(img.texture, {0, 0, float(img.texture->width()), float(img.texture->height())},
                    {x, y, img.size.x, img.size.y}, m, col, false, false);
            break;
        }
    }
}

// Clips to R (the game screen's pixels, y up); false when nothing of R is inside the picture.
bool WebRenderer::Clip(Rect r) {
    // R is cut to the picture first. On false the page's clip is unchanged, so the caller must
    // skip what belongs inside R.
    double x0 = std::max(0.0f, r.x), x1 = std::min(fullW_, r.x + r.w);
    double top = std::max(0.0f, outH_ - (r.y + r.h)), bottom = std::min(fullH_, outH_ - r.y);
    if (x1 <= x0 || bottom <= top) return false;
    nr_draw_clip(std::round(x0 * scaleX_), std::round(top * scaleY_), std::round((x1 - x0) * scaleX_),
                 std::round((bottom - top) * scaleY_));
    return true;
}

// Uploads sprites and images ahead of Draw, even those at alpha 0, so they are ready when they
// fade in. Text and raw images are uploaded when first drawn.
void WebRenderer::Prepare(const frame::Frame& f) {
    auto add = [&](const frame::DrawItem& d) {
        std::shared_ptr<Texture> t;
        Color tint;
        if (d.kind == ItemKind::Sprite) {
            auto* s = static_cast<SpriteRenderer*>(d.component);
            if (s->sprite) t = s->sprite->texture, tint = s->color;
        } else if (d.kind == ItemKind::Image) {
            auto* i = static_cast<Image*>(d.component);
            if (i->sprite) t = i->sprite->texture, tint = i->color;
        }
        if (t) Upload(t, tint);
    };
    for (const auto& d : f.worldDraws) add(d);
    for (const auto& layer : f.layers)
        for (const auto& d : layer.draws) add(d);
}

void WebRenderer::Draw(const frame::Frame& f, Target target, int width, int height, FrameView view) {
    Purge();
    const bool game = view == FrameView::Game;
    fullW_ = float(game ? Screen::width() : Screen::windowWidth());
    fullH_ = float(game ? Screen::height() : Screen::windowHeight());
    // How far the game's y 0 lies below the picture's top. With height 1000 and top inset 40 it is
    // 1040, so the game's upper edge lands 40 pixels down.
    outH_ = float(game ? Screen::height() : Screen::height() + Screen::insetTop());
    scaleX_ = float(width) / fullW_;
    scaleY_ = float(height) / fullH_;
    nr_draw_begin(int(target), width, height);
    for (Camera* cam : f.cameras) {
        Rect px = cam->pixelRect();
        if (px.w <= 0 || px.h <= 0 || !Clip(px)) continue;
        if (cam->clearFlags == CameraClearFlags::SolidColor)
            Solid({0, 0, px.w, px.h}, Matrix{1, 0, 0, 1, px.x, px.y}, cam->backgroundColor);
        Matrix toScreen = frame::WorldToScreen(*cam);
        for (const auto& item : f.worldDraws) Item(item, toScreen * item.toLayer);
    }
    for (const auto& layer : f.layers) {
        if (game && layer.canvas->coversWindow) continue;  // the platform's views are not the game's
        if (!Clip(layer.clip)) continue;
        for (const auto& item : layer.draws) Item(item, layer.toScreen * item.toLayer);
    }
    nr_draw_end();
}

}  // namespace engine::web
