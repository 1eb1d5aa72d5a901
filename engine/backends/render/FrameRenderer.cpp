// Draws the collected frame through an SDL renderer (a window's, or the software renderer on an
// off-screen surface).
#include <SDL.h>

#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/FrameList.h"
#include "engine/FrameTimes.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/ScenePreparation.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Threads.h"
#include "engine/UI.h"

namespace engine {
namespace {

using frame::DrawItem;
using frame::ItemKind;
using frame::Matrix;

constexpr float kPi = 3.14159265358979f;

std::uint8_t Byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Turns a y-up rectangle into SDL's y-down pixels. The edges are rounded, not the size, so
// rectangles that share an edge still meet without a gap. With outH 100, {0.4, 10, 10.2, 20} has
// edges 0.4 and 10.6, so it becomes {0, 70, 11, 20}.
SDL_Rect ToSdl(Rect r, int outH) {
    int x0 = int(std::lround(r.x)), x1 = int(std::lround(r.x + r.w));
    int y0 = int(std::lround(float(outH) - (r.y + r.h))), y1 = int(std::lround(float(outH) - r.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool ScaleInto(const std::uint8_t* rgba, int width, int height, const SDL_Rect& src, void* out, int pitch, int toW,
               int toH);

// A plain one-colour rectangle drawn over everything (a fade): window pixels from the top left,
// its colour and opacity as bytes.
struct Overlay {
    SDL_Rect rect;
    std::uint8_t r, g, b, a;
};

}  // namespace

struct FrameRenderer::Impl {
    // What is known of a picture, and its texture at its own size, made only when it is drawn at
    // that size (a software window draws most pictures from scaled copies, made from the
    // picture's own pixels: a texture of the picture beside them would only take memory).
    struct Cached {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        bool known = false;          // the flags below are those of VERSION
        bool textureStale = false;   // TEXTURE holds an older version
        std::uint64_t version = 0;
        bool opaque = false;   // every pixel has full alpha: drawn without blending when it can be
        bool uniform = false;  // every pixel is the same (a plain panel or overlay): drawn as a fill
        Color colour;          // that pixel
    };
    SDL_Renderer* renderer;
    std::map<std::uint64_t, Cached> cache;
    bool software = false;  // the renderer draws in memory (scaled copies pay off)
    std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->Fill({1, 1, 1, 1});
        return t;
    }();
    int outH = 0;
    int drawn = 0;

    ~Impl() {
        for (auto& [key, copy] : scaled) SDL_DestroyTexture(copy.texture);
        for (auto& [id, c] : cache)
            if (c.texture) SDL_DestroyTexture(c.texture);
    }

    void Purge() {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.source.expired()) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    Cached* Upload(const std::shared_ptr<Texture>& tex) {
        Cached& c = cache[tex->id()];
        if (c.known && c.version == tex->version()) return &c;
        FrameWorkTimer timer(FrameWork::Upload);
        c.source = tex;
        c.version = tex->version();
        c.known = true;
        c.textureStale = c.texture != nullptr;
        c.opaque = true;
        const auto& px = tex->pixels();
        for (std::size_t i = 3; i < px.size() && c.opaque; i += 4) c.opaque = px[i] == 255;
        c.uniform = px.size() >= 4;
        for (std::size_t i = 4; i < px.size() && c.uniform; i += 4) c.uniform = std::equal(&px[i], &px[i] + 4, &px[0]);
        if (c.uniform) c.colour = {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
        return &c;
    }

    // The picture's texture at its own size, converted once to the target's own layout so that
    // blits need no conversion.
    SDL_Texture* Unscaled(Cached& c, const Texture& tex) {
        if (c.texture && !c.textureStale) return c.texture;
        FrameWorkTimer timer(FrameWork::Upload);
        if (!c.texture) {
            c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tex.width(),
                                          tex.height());
            if (!c.texture) {
                LogError(std::string("Drawing: cannot make a texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
        SDL_ConvertPixels(tex.width(), tex.height(), SDL_PIXELFORMAT_RGBA32, const_cast<Texture&>(tex).pixels().data(),
                          tex.width() * 4, SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
        SDL_UnlockTexture(c.texture);
        c.textureStale = false;
        return c.texture;
    }

    // A software renderer scales a picture while copying it, and when the copy is clipped it picks
    // other source pixels near the clip's edge; so each picture is scaled once to the size it is
    // drawn at and copied unscaled from then on. Drawing part of a frame then gives exactly the
    // pixels of drawing all of it, and a still picture costs no scaling at all.
    struct ScaledKey {
        std::uint64_t id, version;
        int x, y, w, h, toW, toH;
        // The id has to stay first in this order: DropOlderSizes walks the copies of one picture
        // as a single run of neighbours in the map.
        bool operator<(const ScaledKey& o) const {
            return std::tie(id, version, x, y, w, h, toW, toH) <
                   std::tie(o.id, o.version, o.x, o.y, o.w, o.h, o.toW, o.toH);
        }
    };
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
    };

    SDL_Texture* Scaled(const Texture& tex, const Cached& cached, SDL_Rect src, int toW, int toH) {
        if (toW <= 0 || toH <= 0 || toW > 8192 || toH > 8192) return nullptr;
        ScaledKey key{tex.id(), cached.version, src.x, src.y, src.w, src.h, toW, toH};
        if (auto found = scaled.find(key); found != scaled.end()) {
            found->second.lastUse = draws;
            return found->second.texture;
        }
        FrameWorkTimer timer(FrameWork::Scale);
        ++scaledWhileDrawing;
        DropOlderSizes(key);
        ScaledCopy& copy = scaled[key];
        copy.lastUse = draws;
        auto& px = const_cast<Texture&>(tex).pixels();
        copy.texture = LockedTexture(toW, toH);
        if (copy.texture) {
            const bool ok = ScaleInto(px.data(), tex.width(), tex.height(), src, lockedPixels, lockedPitch, toW, toH);
            SDL_UnlockTexture(copy.texture);
            if (!ok) {
                SDL_DestroyTexture(copy.texture);
                copy.texture = nullptr;
            }
        }
        if (!copy.texture)
            scaled.erase(key);
        else
            scaledBytes += std::size_t(toW) * toH * 4;
        return copy.texture ? copy.texture : nullptr;
    }

    // A texture of TO_W x TO_H made to be written in place: locked, its pixels at lockedPixels.
    void* lockedPixels = nullptr;
    int lockedPitch = 0;
    SDL_Texture* LockedTexture(int toW, int toH) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, toW, toH);
        if (texture && SDL_LockTexture(texture, nullptr, &lockedPixels, &lockedPitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        return texture;
    }

    // Scaled copies that Prepare makes together, on several cores, each written in place into
    // its texture.
    struct ScaleJob {
        ScaledKey key;
        std::shared_ptr<Texture> texture;
        SDL_Rect src;
        SDL_Texture* to = nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        bool ok = false;
    };
    std::vector<ScaleJob> scaleJobs;

    void QueueScale(const std::shared_ptr<Texture>& tex, const Cached& cached, SDL_Rect src, int toW, int toH) {
        if (toW <= 0 || toH <= 0 || toW > 8192 || toH > 8192) return;
        ScaledKey key{tex->id(), cached.version, src.x, src.y, src.w, src.h, toW, toH};
        if (scaled.count(key)) {
            scaled[key].lastUse = draws;
            return;
        }
        for (auto& job : scaleJobs)
            if (!(job.key < key) && !(key < job.key)) return;
        scaleJobs.push_back({key, tex, src, nullptr});
    }

    // The queued copies are scaled on helper threads, each straight into its texture.
    void RunScaleJobs() {
        if (scaleJobs.empty()) return;
        FrameWorkTimer timer(FrameWork::Scale);
        for (auto& job : scaleJobs) {
            job.texture->pixels();  // decoded here, not on a helper
            job.to = LockedTexture(job.key.toW, job.key.toH);
            job.pixels = lockedPixels;
            job.pitch = lockedPitch;
        }
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next++) < scaleJobs.size();) {
                ScaleJob& job = scaleJobs[i];
                if (!job.to) continue;
                const Texture& tex = *job.texture;
                const auto& px = const_cast<Texture&>(tex).pixels();
                job.ok = ScaleInto(px.data(), tex.width(), tex.height(), job.src, job.pixels, job.pitch, job.key.toW,
                                   job.key.toH);
            }
        };
        static const int cores = threads::UsableCores();
        const std::size_t helpers = std::min<std::size_t>({scaleJobs.size() - 1, std::size_t(cores - 1), 3});
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
        work();
        for (auto& t : threads) t.join();
        for (auto& job : scaleJobs) {
            if (!job.to) continue;
            SDL_UnlockTexture(job.to);
            if (!job.ok) {
                SDL_DestroyTexture(job.to);
                continue;
            }
            DropOlderSizes(job.key);
            scaled[job.key] = {job.to, draws};
            scaledBytes += std::size_t(job.key.toW) * job.key.toH * 4;
        }
        scaleJobs.clear();
    }

    // A picture being scaled by an animation gets a new size every frame: only the two sizes drawn
    // last are kept of each.
    void DropOlderSizes(const ScaledKey& key) {
        // Leaves out the version and the target size, so copies made from an earlier version of
        // the same part count as sizes too and are dropped in turn.
        auto same = [&](const ScaledKey& k) {
            return k.id == key.id && k.x == key.x && k.y == key.y && k.w == key.w && k.h == key.h;
        };
        std::vector<std::map<ScaledKey, ScaledCopy>::iterator> sizes;
        // Starts at the smallest key this id can have. Collecting iterators works because erasing
        // one map entry leaves the iterators to the others valid.
        for (auto it = scaled.lower_bound(ScaledKey{key.id, 0, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
             it != scaled.end() && it->first.id == key.id; ++it)
            if (same(it->first)) sizes.push_back(it);
        while (sizes.size() >= 2) {
            auto oldest = std::min_element(sizes.begin(), sizes.end(),
                                           [](auto& a, auto& b) { return a->second.lastUse < b->second.lastUse; });
            SDL_DestroyTexture((*oldest)->second.texture);
            scaledBytes -= std::size_t((*oldest)->first.toW) * (*oldest)->first.toH * 4;
            scaled.erase(*oldest);
            sizes.erase(oldest);
        }
    }

    // Scaled copies not drawn for a while, or of pictures that are gone, are let go; beyond what
    // the frame being drawn used, at most two screens' worth are kept, the most recently drawn
    // first.
    void PurgeScaled() {
        std::size_t used = 0;
        for (auto it = scaled.begin(); it != scaled.end();) {
            auto source = cache.find(it->first.id);
            bool gone = source == cache.end() || source->second.version != it->first.version;
            if (gone || draws - it->second.lastUse > 120) {
                SDL_DestroyTexture(it->second.texture);
                scaledBytes -= std::size_t(it->first.toW) * it->first.toH * 4;
                it = scaled.erase(it);
            } else {
                if (it->second.lastUse > frameStart) used += std::size_t(it->first.toW) * it->first.toH * 4;
                ++it;
            }
        }
        usedBytes = used;
        const std::size_t spare = std::size_t(std::max(fullW, 1)) * std::max(fullH, 1) * 4 * 2;
        while (scaledBytes > used + spare) {
            auto oldest = scaled.end();
            for (auto it = scaled.begin(); it != scaled.end(); ++it)
                if (it->second.lastUse <= frameStart &&
                    (oldest == scaled.end() || it->second.lastUse < oldest->second.lastUse))
                    oldest = it;
            if (oldest == scaled.end()) break;
            SDL_DestroyTexture(oldest->second.texture);
            scaledBytes -= std::size_t(oldest->first.toW) * oldest->first.toH * 4;
            scaled.erase(oldest);
        }
    }

    // Draws SRC (texture pixels, top-left origin) of TEX over QUAD (object frame) placed by M
    // (object frame -> screen pixels, y up).
    void Blit(const std::shared_ptr<Texture>& tex, SDL_Rect src, Rect quad, const Matrix& m, Color color, bool flipX,
              bool flipY) {
        if (!tex || color.a <= 0 || quad.w <= 0 || quad.h <= 0 || src.w <= 0 || src.h <= 0) return;
        float sx = std::hypot(m.a, m.b);
        if (sx <= 0) return;
        float angle = std::atan2(m.b, m.a);
        float sy = (m.a * m.d - m.b * m.c) / sx;
        if (sy < 0) {
            sy = -sy;
            flipY = !flipY;
        }
        if (sy <= 0) return;
        Cached* cached = Upload(tex);
        if (!cached) return;
        SDL_Texture* t = nullptr;
        Vec2 c = m.Apply({quad.x + quad.w / 2, quad.y + quad.h / 2});
        float w = quad.w * sx, h = quad.h * sy;
        SDL_FRect dst{c.x - w / 2, float(outH) - c.y - h / 2, w, h};
        const bool axisAligned = std::abs(angle) < 1e-5f && !flipX && !flipY;
        SDL_Rect whole{int(std::lround(dst.x)), int(std::lround(dst.y)), int(std::lround(dst.w)),
                       int(std::lround(dst.h))};
        if (axisAligned && software && cached->uniform) {
            if (prepareOnly) return;
            // A filled rectangle blends several times faster than a scaled, tinted copy.
            FillRect(whole, {color.r * cached->colour.r, color.g * cached->colour.g, color.b * cached->colour.b,
                             color.a * cached->colour.a});
            ++drawn;
            return;
        }
        if (axisAligned && software && (whole.w != src.w || whole.h != src.h)) {
            if (prepareOnly) {
                QueueScale(tex, *cached, src, whole.w, whole.h);
                return;
            }
            if (SDL_Texture* scaled = Scaled(*tex, *cached, src, whole.w, whole.h)) {
                t = scaled;
                src = {0, 0, whole.w, whole.h};
            }
        }
        if (prepareOnly && scaleOnly) return;  // no texture at its own size for what is not seen
        if (!t) t = Unscaled(*cached, *tex);
        if (prepareOnly || !t) return;
        SDL_SetTextureColorMod(t, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(t, Byte(color.a));
        SDL_SetTextureBlendMode(t, cached->opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (axisAligned) {
            // Axis-aligned: whole pixels, so that an unscaled sprite is copied rather than resampled.
            SDL_RenderCopy(renderer, t, &src, &whole);
        } else {
            int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(renderer, t, &src, &dst, -angle * 180.0f / kPi, nullptr, SDL_RendererFlip(flip));
        }
        ++drawn;
    }

    void FillRect(const SDL_Rect& r, Color color) {
        if (color.a <= 0) return;
        SDL_SetRenderDrawBlendMode(renderer, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRect(renderer, &r);
    }

    // A plain coloured rectangle (an image without a sprite: panels, fade overlays).
    void Solid(Rect quad, const Matrix& m, Color color) {
        if (color.a <= 0 || prepareOnly) return;
        if (std::abs(m.b) > 1e-6f || std::abs(m.c) > 1e-6f) {
            Blit(white, {0, 0, 1, 1}, quad, m, color, false, false);
            return;
        }
        Vec2 a = m.Apply({quad.x, quad.y}), b = m.Apply({quad.x + quad.w, quad.y + quad.h});
        Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        SDL_Rect fill = ToSdl(r, outH);
        SDL_SetRenderDrawBlendMode(renderer, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRect(renderer, &fill);
        ++drawn;
    }

    // Where a label's laid-out picture lies in its rectangle.
    static Rect TextPlace(const Text& label, const TextImage& img, Rect r) {
        // The alignments are numbered row by row, three to a row, from the top left. Alignment 5
        // is column 2, row 1: right, middle. A 60 by 20 picture in {0, 0, 100, 40} then lies at
        // (40, 10). A picture larger than the rectangle sticks out of it.
        int column = int(label.alignment) % 3, row = int(label.alignment) / 3;
        float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - img.size.x) / 2 : r.x + r.w - img.size.x;
        float y = row == 0 ? r.y + r.h - img.size.y : row == 1 ? r.y + (r.h - img.size.y) / 2 : r.y;
        return {x, y, img.size.x, img.size.y};
    }

    // The sprite's rectangle counts y from the bottom of the texture, and SDL counts from the top.
    // In a texture 256 high, a sprite 32 high at y 200 starts at row 256 - 200 - 32 = 24.
    static SDL_Rect SpriteSource(const Sprite& s) {
        int th = s.texture->height();
        return {int(std::lround(s.rect.x)), int(std::lround(float(th) - s.rect.y - s.rect.h)),
                int(std::lround(s.rect.w)), int(std::lround(s.rect.h))};
    }

    void DrawItem(const frame::DrawItem& item, const Matrix& m) {
        Component* c = item.component;
        switch (item.kind) {
            case ItemKind::Sprite: {
                auto* sr = static_cast<SpriteRenderer*>(c);
                Blit(sr->sprite->texture, SpriteSource(*sr->sprite), item.quad, m, sr->color, sr->flipX, sr->flipY);
                break;
            }
            case ItemKind::Image: {
                auto* img = static_cast<Image*>(c);
                Color col = img->color;
                col.a *= item.alpha;
                if (img->sprite && img->sprite->texture)
                    Blit(img->sprite->texture, SpriteSource(*img->sprite), item.quad, m, col, false, false);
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
                SDL_Rect src{int(std::lround(uv.x * tw)), int(std::lround((1 - uv.y - uv.h) * th)),
                             int(std::lround(uv.w * tw)), int(std::lround(uv.h * th))};
                Blit(raw->texture, src, item.quad, m, col, false, false);
                break;
            }
            case ItemKind::Text: {
                auto* label = static_cast<Text*>(c);
                Color col = label->color;
                col.a *= item.alpha;
                if (col.a <= 0 || label->text.empty()) break;
                const TextImage& img = label->Layout(text::LayoutScale(std::hypot(m.a, m.b)));
                if (!img.texture) break;
                Rect r = item.quad;
                int column = int(label->alignment) % 3, row = int(label->alignment) / 3;
                float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - img.size.x) / 2 : r.x + r.w - img.size.x;
                float y = row == 0 ? r.y + r.h - img.size.y : row == 1 ? r.y + (r.h - img.size.y) / 2 : r.y;
                Blit(img.texture, {0, 0, img.texture->width(), img.texture->height()}, {x, y, img.size.x, img.size.y},
                     m, col, false, false);
                break;
            }
        }
    }

    // Clips to R (screen pixels) within the area being drawn; false when nothing of R is in it
    // (an empty clip rectangle would turn clipping off).
    bool Clip(Rect r) {
        // Reads the area set by Draw, so each camera or layer is cut both to its own rectangle and
        // to the part being redrawn.
        SDL_Rect clip = ToSdl(r, outH), inside;
        if (!SDL_IntersectRect(&clip, &area, &inside)) return false;
        SDL_RenderSetClipRect(renderer, &inside);
        return true;
    }

    // Whether ITEM, placed by M and clipped to CLIP, lands in the area being drawn. Pictures
    // off screen (the comic's other pages) are neither decoded, nor uploaded, nor scaled.
    bool Visible(const frame::DrawItem& item, const Matrix& m, Rect clip) const {
        if (item.kind == ItemKind::Text) return true;  // a label's picture may reach past its rectangle
        SDL_Rect r = Bounds(item.quad, m, clip), inside;
        return SDL_IntersectRect(&r, &area, &inside);
    }

    // The picture an item draws from: none for a label or an image without a sprite.
    static std::shared_ptr<Texture> TextureOf(const frame::DrawItem& item) {
        switch (item.kind) {
            case ItemKind::Sprite: {
                auto* s = static_cast<SpriteRenderer*>(item.component);
                return s->sprite ? s->sprite->texture : nullptr;
            }
            case ItemKind::Image: {
                auto* i = static_cast<Image*>(item.component);
                return i->sprite ? i->sprite->texture : nullptr;
            }
            case ItemKind::RawImage:
                return static_cast<RawImage*>(item.component)->texture;
            case ItemKind::Text:
                break;
        }
        return nullptr;
    }

    // The pictures of a new screen are decoded together, on several cores, before drawing.
    std::vector<std::shared_ptr<Texture>> TexturesOf(const frame::Frame& f) const {
        std::vector<std::shared_ptr<Texture>> textures;
        auto add = [&](const frame::DrawItem& d, const Matrix& m, Rect clip) {
            if (Visible(d, m, clip)) textures.push_back(TextureOf(d));
        };
        for (Camera* cam : f.cameras) {
            Rect px = cam->pixelRect();
            if (px.w <= 0 || px.h <= 0) continue;
            Matrix toScreen = frame::WorldToScreen(*cam);
            for (const auto& d : f.worldDraws) add(d, toScreen * d.toLayer, px);
        }
        for (const auto& layer : f.layers) {
            if (game && layer.canvas->coversWindow) continue;
            for (const auto& d : layer.draws) add(d, layer.toScreen * d.toLayer, layer.clip);
        }
        std::erase(textures, nullptr);
        std::sort(textures.begin(), textures.end());
        textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
        return textures;
    }
    static void DecodeTextures(const std::vector<std::shared_ptr<Texture>>& textures) {
        FrameWorkTimer timer(FrameWork::Decode);
        std::vector<const Texture*> all;
        for (auto& t : textures) all.push_back(t.get());
        std::vector<const Texture*> undecoded;
        for (const Texture* t : all)
            if (!t->decoded()) undecoded.push_back(t);
        if (!undecoded.empty()) ScenePreparation::FinishFor(undecoded);
        Texture::DecodeAll(all);
    }

    // Does what drawing F would do but the drawing itself: decodes, uploads and scales what is
    // on screen, item by item until DEADLINE (a steady-clock time); false when time ran out first.
    bool Prepare(const frame::Frame& f, double deadline) {
        SetView(FrameView::Window);
        area = {0, 0, fullW, fullH};
        DecodeTextures(TexturesOf(f));
        prepareOnly = true;
        bool done = true;
        auto each = [&](const frame::DrawItem& item, const Matrix& m, Rect clip) {
            if (!done || !Visible(item, m, clip)) return;
            if (Now() > deadline) {
                done = false;
                return;
            }
            DrawItem(item, m);
        };
        for (Camera* cam : f.cameras) {
            Rect px = cam->pixelRect();
            if (px.w <= 0 || px.h <= 0) continue;
            Matrix toScreen = frame::WorldToScreen(*cam);
            for (const auto& item : f.worldDraws) each(item, toScreen * item.toLayer, px);
        }
        for (const auto& layer : f.layers)
            for (const auto& item : layer.draws) each(item, layer.toScreen * item.toLayer, layer.clip);
        prepareOnly = false;
        RunScaleJobs();
        return done;
    }

    // Scales ahead the pictures a sideways slide would bring into view next: those just beside
    // their clip, within one clip's width, while the screen is still (a comic's next and last
    // page). Only as many as the scaled copies' bound keeps beside what is on screen; each
    // picture decoded already (those that are not are left to the frame that shows them); one
    // copy a call, so that a wait is not overrun. True when nothing is left to do.
    bool PrepareAhead(const frame::Frame& f, double deadline) {
        SetView(FrameView::Window);
        area = {0, 0, fullW, fullH};
        const std::size_t spare = std::size_t(std::max(fullW, 1)) * std::max(fullH, 1) * 4 * 2;
        std::size_t room = scaledBytes < usedBytes + spare ? usedBytes + spare - scaledBytes : 0;
        prepareOnly = scaleOnly = true;
        bool done = true;
        auto each = [&](const frame::DrawItem& item, const Matrix& m, Rect clip) {
            if (!done || item.kind == ItemKind::Text || Visible(item, m, clip)) return;
            const Rect beside{clip.x - clip.w, clip.y, clip.w * 3, clip.h};
            SDL_Rect near = Bounds(item.quad, m, beside), screen{-fullW, 0, fullW * 3, fullH}, both;
            if (!SDL_IntersectRect(&near, &screen, &both)) return;
            std::shared_ptr<Texture> tex = TextureOf(item);
            if (!tex || !tex->decoded()) return;
            const std::size_t bytes = std::size_t(std::max(near.w, 0)) * std::max(near.h, 0) * 4;
            if (bytes > room) return;
            if (Now() > deadline || !scaleJobs.empty()) {  // one copy a call: a wait's worth
                done = false;
                return;
            }
            const std::size_t jobs = scaleJobs.size();
            DrawItem(item, m);
            if (scaleJobs.size() > jobs) room -= bytes;
        };
        for (Camera* cam : f.cameras) {
            Rect px = cam->pixelRect();
            if (px.w <= 0 || px.h <= 0) continue;
            Matrix toScreen = frame::WorldToScreen(*cam);
            for (const auto& item : f.worldDraws) each(item, toScreen * item.toLayer, px);
        }
        for (const auto& layer : f.layers) {
            if (layer.canvas->coversWindow) continue;
            for (const auto& item : layer.draws) each(item, layer.toScreen * item.toLayer, layer.clip);
        }
        prepareOnly = scaleOnly = false;
        RunScaleJobs();
        return done;
    }

    static double Now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    // The picture's size in pixels before scaling to the output, and where the game's screen lies
    // in it: outH is the picture's top in the game screen's pixels (y up).
    void SetView(FrameView view) {
        // Has to run before ToSdl, Clip or Bounds is used, as their results depend on outH. For a
        // game screen 1136 high under a top strip of 40, the window view has outH 1176, so the
        // screen's top edge falls on row 40; in the game view it falls on row 0.
        game = view == FrameView::Game;
        fullW = game ? Screen::width() : Screen::windowWidth();
        fullH = game ? Screen::height() : Screen::windowHeight();
        outH = game ? Screen::height() : Screen::height() + Screen::insetTop();
    }

    // The pixels drawing ITEM placed by M overwrites whatever lay under them, as Blit and Solid
    // draw it: an opaque picture or plain rectangle, axis-aligned, drawn without blending. Empty
    // for anything that blends, turns or flips.
    SDL_Rect Cover(const frame::DrawItem& item, const Matrix& m) {
        const SDL_Rect none{0, 0, 0, 0};
        std::shared_ptr<Texture> tex;
        Color color;
        bool flipped = false;
        switch (item.kind) {
            case ItemKind::Sprite: {
                auto* sr = static_cast<SpriteRenderer*>(item.component);
                if (!sr->sprite || !sr->sprite->texture) return none;
                tex = sr->sprite->texture;
                color = sr->color;
                flipped = sr->flipX || sr->flipY;
                break;
            }
            case ItemKind::Image: {
                auto* img = static_cast<Image*>(item.component);
                color = img->color;
                color.a *= item.alpha;
                if (img->sprite) tex = img->sprite->texture;
                break;
            }
            case ItemKind::RawImage: {
                auto* raw = static_cast<RawImage*>(item.component);
                color = raw->color;
                color.a *= item.alpha;
                tex = raw->texture;
                break;
            }
            case ItemKind::Text:
                return none;
        }
        const Rect quad = item.quad;
        if (color.a < 1 || flipped || quad.w <= 0 || quad.h <= 0) return none;
        if (!tex) {  // as Solid fills it
            if (std::abs(m.b) > 1e-6f || std::abs(m.c) > 1e-6f) return none;
            Vec2 a = m.Apply({quad.x, quad.y}), b = m.Apply({quad.x + quad.w, quad.y + quad.h});
            return ToSdl({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}, outH);
        }
        // As Blit places an axis-aligned picture.
        const float sx = std::hypot(m.a, m.b);
        if (sx <= 0 || std::abs(std::atan2(m.b, m.a)) >= 1e-5f) return none;
        const float sy = (m.a * m.d - m.b * m.c) / sx;
        if (sy <= 0) return none;
        Cached* cached = Upload(tex);
        if (!cached) return none;
        if (software && cached->uniform ? color.a * cached->colour.a < 1 : !cached->opaque) return none;
        Vec2 c = m.Apply({quad.x + quad.w / 2, quad.y + quad.h / 2});
        const float w = quad.w * sx, h = quad.h * sy;
        SDL_FRect dst{c.x - w / 2, float(outH) - c.y - h / 2, w, h};
        return {int(std::lround(dst.x)), int(std::lround(dst.y)), int(std::lround(dst.w)), int(std::lround(dst.h))};
    }

    // Calls EACH for every step of drawing F, in order: a camera's background (ITEM null), what
    // each camera sees, each layer's drawing; CLIP is where the step draws (screen pixels).
    template <class Each>
    void Steps(const frame::Frame& f, Each&& each) {
        for (Camera* cam : f.cameras) {
            Rect px = cam->pixelRect();
            if (px.w <= 0 || px.h <= 0) continue;
            each(cam, nullptr, Matrix{}, px);
            Matrix toScreen = frame::WorldToScreen(*cam);
            for (const auto& item : f.worldDraws) each(cam, &item, toScreen * item.toLayer, px);
        }
        for (const auto& layer : f.layers) {
            if (game && layer.canvas->coversWindow) continue;  // the platform's views are not the game's
            for (const auto& item : layer.draws) each(nullptr, &item, layer.toScreen * item.toLayer, layer.clip);
        }
    }

    // Draws the frame, or only the part of it inside ONLY (picture pixels from the top left).
    // Whatever lies under the topmost step that covers the whole area with opaque pixels is not
    // drawn (a strip of a page: neither the black under it nor the camera's background).
    void Draw(const frame::Frame& f, int width, int height, FrameView view, const SDL_Rect* only = nullptr,
              bool occlude = true) {
        Purge();
        if (!only) frameStart = draws;
        ++draws;
        drawn = 0;
        SetView(view);
        area = only ? *only : SDL_Rect{0, 0, fullW, fullH};
        DecodeTextures(TexturesOf(f));
        // Step 0 is the black under everything; the steps counted by Steps follow.
        int top = 0;
        if (occlude && width == fullW && height == fullH) {
            int step = 0;
            auto within = [&](SDL_Rect r, Rect clip) {
                SDL_Rect c = ToSdl(clip, outH), in, both;
                return SDL_IntersectRect(&r, &c, &in) && SDL_IntersectRect(&in, &area, &both) &&
                       SDL_RectEquals(&both, &area);
            };
            Steps(f, [&](Camera* cam, const frame::DrawItem* item, const Matrix& m, Rect clip) {
                ++step;
                if (!item) {
                    if (cam->clearFlags == CameraClearFlags::SolidColor && Byte(cam->backgroundColor.a) == 255 &&
                        within(ToSdl(clip, outH), clip))
                        top = step;
                } else if (Visible(*item, m, clip) && within(Cover(*item, m), clip)) {
                    top = step;
                }
            });
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderSetScale(renderer, float(width) / float(fullW), float(height) / float(fullH));
        if (top == 0) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            if (only)
                SDL_RenderFillRect(renderer, &area);
            else
                SDL_RenderClear(renderer);
        }
        int step = 0;
        bool covered = true;  // the covering step did draw
        std::optional<Rect> clipped;
        Steps(f, [&](Camera* cam, const frame::DrawItem* item, const Matrix& m, Rect clip) {
            if (++step < top) return;
            if (!clipped || std::memcmp(&*clipped, &clip, sizeof clip) != 0) {
                clipped = clip;
                if (!Clip(clip)) clipped.reset();
            }
            if (!clipped) return;
            const int before = drawn;
            if (!item) {
                if (cam->clearFlags == CameraClearFlags::SolidColor) {
                    Color bg = cam->backgroundColor;
                    // An opaque colour blended gives the colour itself: filled plainly, several
                    // times faster than the software renderer's blending fill.
                    SDL_SetRenderDrawBlendMode(renderer, Byte(bg.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), Byte(bg.a));
                    SDL_Rect all = ToSdl(clip, outH);
                    SDL_RenderFillRect(renderer, &all);
                }
            } else if (Visible(*item, m, clip)) {
                DrawItem(*item, m);
            }
            if (step == top && item && drawn == before) covered = false;
        });
        SDL_RenderSetClipRect(renderer, nullptr);
        if (!covered) {
            // The covering picture could not be drawn after all: the area is drawn again whole.
            Draw(f, width, height, view, only, false);
            return;
        }
        PurgeScaled();
    }

    // What each thing drawn looks like and where it lands: PIECES of one frame, compared with the
    // last frame's to find what has to be drawn again.
    struct Piece {
        std::uint64_t look;
        SDL_Rect rect;  // screen pixels from the top left
        // A picture drawn axis-aligned at whole pixels, which looks the same wherever it is put:
        // its look but for where it is (0 for anything else), the pixels it is drawn on and the
        // clip it is drawn within.
        std::uint64_t shape = 0;
        SDL_Rect placed{0, 0, 0, 0};
        SDL_Rect clip{0, 0, 0, 0};
        SDL_Rect footprint{0, 0, 0, 0};  // the pixels it may change: RECT, or less where that is known
        bool camera = false;  // a camera's background
    };

    class Hash {
    public:
        void Bytes(const void* p, std::size_t n) {
            auto* b = static_cast<const unsigned char*>(p);
            for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
        }
        template <class T>
        Hash& operator<<(const T& v) {
            // Hashes the raw bytes of V, so it suits plain types without padding, whose bytes
            // would be arbitrary. A pointer counts by its address, not by what it points to.
            Bytes(&v, sizeof v);
            return *this;
        }
        // Hashes the characters; the general version would take the string object's own bytes
        // instead. The length is added so that "ab" then "c" differs from "a" then "bc".
        Hash& operator<<(const std::string& v) {
            Bytes(v.data(), v.size());
            return *this << v.size();
        }
        std::uint64_t h = 1469598103934665603ull;
    };

    // The screen pixels QUAD covers under M, a pixel wider on every side, within CLIP.
    SDL_Rect Bounds(Rect quad, const Matrix& m, Rect clip) const {
        // All four corners are taken, as any of them can be the outermost once the quad is turned.
        Vec2 p[4] = {m.Apply({quad.x, quad.y}), m.Apply({quad.x + quad.w, quad.y}), m.Apply({quad.x, quad.y + quad.h}),
                     m.Apply({quad.x + quad.w, quad.y + quad.h})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        // The margin covers rounding and the soft edges of turned pictures. From x 10.5 to 20.5
        // the area starts at 10 - 2 = 8 and is 10 + 5 = 15 wide, ending at 23.
        SDL_Rect r{int(std::floor(x0)) - 2, int(std::floor(float(outH) - y1)) - 2, int(std::ceil(x1 - x0)) + 5,
                   int(std::ceil(y1 - y0)) + 5};
        SDL_Rect c = ToSdl(clip, outH), out{0, 0, 0, 0};
        // A piece wholly outside its clip ends with no width or height, and Merge throws it away.
        SDL_IntersectRect(&r, &c, &out);
        return out;
    }

    Piece PieceOf(const frame::DrawItem& d, const Matrix& m, Rect clip) {
        Hash h;
        Matrix still = m;
        still.tx = still.ty = 0;
        h << int(d.kind) << d.component << still << d.quad << d.alpha << clip;
        Rect quad = d.quad, picture = d.quad;
        bool shifts = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
        bool solid = false;  // a plain rectangle, filled as Solid fills it
        switch (d.kind) {
            case ItemKind::Sprite: {
                auto* s = static_cast<SpriteRenderer*>(d.component);
                h << s->sprite.get() << s->color << s->flipX << s->flipY;
                shifts = shifts && s->sprite && s->sprite->texture && !s->flipX && !s->flipY;
                break;
            }
            case ItemKind::Image: {
                auto* i = static_cast<Image*>(d.component);
                h << i->sprite.get() << i->color;
                if (i->sprite && i->sprite->texture) h << i->sprite->texture->version();
                shifts = shifts && i->sprite && i->sprite->texture;  // a plain rectangle is filled at its own rounding
                solid = !i->sprite || !i->sprite->texture;
                break;
            }
            case ItemKind::RawImage: {
                auto* r = static_cast<RawImage*>(d.component);
                h << r->texture.get() << r->color << r->uvRect;
                if (r->texture) h << r->texture->version();
                shifts = shifts && r->texture;
                solid = !r->texture;
                break;
            }
            case ItemKind::Text: {
                auto* t = static_cast<Text*>(d.component);
                h << t->text << t->color << t->fontSize << int(t->alignment) << t->wrap << t->lineSpacing
                  << int(t->language);
                if (!t->text.empty()) {
                    const TextImage& img = t->Layout(text::LayoutScale(std::hypot(m.a, m.b)));
                    Rect placed = TextPlace(*t, img, d.quad);
                    picture = placed;
                    float x0 = std::min(quad.x, placed.x), y0 = std::min(quad.y, placed.y);
                    quad = {x0, y0, std::max(quad.x + quad.w, placed.x + placed.w) - x0,
                            std::max(quad.y + quad.h, placed.y + placed.h) - y0};
                }
                break;
            }
        }
        Piece piece{0, Bounds(quad, m, clip)};
        piece.clip = ToSdl(clip, outH);
        piece.footprint = piece.rect;
        if (shifts) {
            // As Blit places an axis-aligned picture.
            Vec2 c = m.Apply({picture.x + picture.w / 2, picture.y + picture.h / 2});
            float w = picture.w * m.a, hh = picture.h * m.d;
            piece.placed = {int(std::lround(c.x - w / 2)), int(std::lround(float(outH) - c.y - hh / 2)),
                            int(std::lround(w)), int(std::lround(hh))};
            Hash shape = h;
            shape << piece.placed.w << piece.placed.h;
            piece.shape = shape.h | 1;
            SDL_IntersectRect(&piece.placed, &piece.clip, &piece.footprint);
        } else if (solid && std::abs(m.b) <= 1e-6f && std::abs(m.c) <= 1e-6f) {
            Vec2 a = m.Apply({d.quad.x, d.quad.y}), b = m.Apply({d.quad.x + d.quad.w, d.quad.y + d.quad.h});
            SDL_Rect fill = ToSdl({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}, outH);
            SDL_IntersectRect(&fill, &piece.clip, &piece.footprint);
        }
        h << m.tx << m.ty;
        piece.look = h.h;
        return piece;
    }

    std::vector<Piece> PiecesOf(const frame::Frame& f) {
        std::vector<Piece> pieces;
        for (Camera* cam : f.cameras) {
            Rect px = cam->pixelRect();
            if (px.w <= 0 || px.h <= 0) continue;
            Hash h;
            h << cam << px << int(cam->clearFlags) << cam->backgroundColor;
            Piece background{h.h, ToSdl(px, outH)};
            background.camera = true;
            pieces.push_back(background);
            Matrix toScreen = frame::WorldToScreen(*cam);
            for (const auto& item : f.worldDraws) pieces.push_back(PieceOf(item, toScreen * item.toLayer, px));
        }
        for (const auto& layer : f.layers)
            for (const auto& item : layer.draws)
                pieces.push_back(PieceOf(item, layer.toScreen * item.toLayer, layer.clip));
        return pieces;
    }

    // The areas where this frame differs from the last one. Unchanged pieces must keep their
    // order among themselves, or everything is drawn again.
    std::vector<SDL_Rect> Changes(const std::vector<Piece>& now) {
        // Looks are counted, not just noted, as two pieces may be identical. With A, B, C last
        // time and A, C, D now, A and C are kept, D is marked in the first loop and B in the
        // second.
        std::unordered_map<std::uint64_t, int> before;
        for (auto& p : last) ++before[p.look];
        std::vector<SDL_Rect> dirty;
        std::vector<std::uint64_t> keptNow, keptBefore;
        std::unordered_map<std::uint64_t, int> kept;
        for (auto& p : now) {
            auto it = before.find(p.look);
            if (it != before.end() && it->second > 0) {
                --it->second;
                ++kept[p.look];
                keptNow.push_back(p.look);
            } else {
                dirty.push_back(p.rect);
            }
        }
        // Uses up the counts of kept pieces, so if a look appeared twice before and once now, the
        // second one is marked as gone.
        for (auto& p : last) {
            auto it = kept.find(p.look);
            if (it != kept.end() && it->second > 0) {
                --it->second;
                keptBefore.push_back(p.look);
            } else {
                dirty.push_back(p.rect);
            }
        }
        // Where pieces overlap, their order decides which is on top. A, B turning into B, A
        // changes no look but can change pixels, so the whole area is returned.
        if (keptNow != keptBefore) return {area};
        return Merge(std::move(dirty));
    }

    // Overlapping or close areas become one; many become their bounding box.
    static std::vector<SDL_Rect> Merge(std::vector<SDL_Rect> rects) {
        std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
        // Starts over after every union, as the larger rectangle may now reach one that was
        // checked before. Each round removes a rectangle, so it ends, and no two of those left
        // overlap.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < rects.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                    // Areas are joined across gaps of less than 16 pixels. {0, 0, 10, 10} grows to
                    // reach x 26 and so meets {20, 0, 10, 10}; the two become {0, 0, 30, 10}.
                    SDL_Rect a = rects[i], grown{a.x - 16, a.y - 16, a.w + 32, a.h + 32};
                    if (SDL_HasIntersection(&grown, &rects[j])) {
                        SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
                        rects.erase(rects.begin() + long(j));
                        merged = true;
                    }
                }
        }
        // Every area costs a full pass over the frame's items in Draw, so beyond four a single
        // larger area is used.
        if (rects.size() > 4) {
            SDL_Rect all = rects[0];
            for (auto& r : rects) SDL_UnionRect(&all, &r, &all);
            rects = {all};
        }
        return rects;
    }

    // Joins two rectangles wherever the one around both is no larger than the two together.
    static std::vector<SDL_Rect> Overlapping(std::vector<SDL_Rect> rects) {
        std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
        auto size = [](const SDL_Rect& r) { return long(r.w) * r.h; };
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t i = 0; i < rects.size() && !joined; ++i)
                for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
                    SDL_Rect both;
                    SDL_UnionRect(&rects[i], &rects[j], &both);
                    if (size(both) <= size(rects[i]) + size(rects[j])) {
                        rects[i] = both;
                        rects.erase(rects.begin() + long(j));
                        joined = true;
                    }
                }
        }
        return rects;
    }

    // When pictures of the same clip moved sideways by the same whole number of pixels (the
    // comic's strip of pages sliding), the area they cover in either frame is scrolled in the
    // kept picture and only what scrolling cannot give is drawn: the strip it uncovers, and
    // wherever anything else is now or was before the scroll (the pixels under the moved
    // pictures are the camera's plain background, the same everywhere).
    struct Shift {
        int dx = 0;
        SDL_Rect region{0, 0, 0, 0};     // scrolled by dx
        std::vector<SDL_Rect> redraw;    // to draw after the scroll
    };
    std::optional<Shift> FindShift(const std::vector<Piece>& now) const {
        if (now.size() != last.size()) return std::nullopt;
        auto moved = [&](std::size_t i) {
            const Piece &a = now[i], &b = last[i];
            return a.look != b.look && a.shape != 0 && a.shape == b.shape && a.placed.y == b.placed.y &&
                   a.placed.w == b.placed.w && a.placed.h == b.placed.h && SDL_RectEquals(&a.clip, &b.clip);
        };
        // The step taken by most of the moved pixels on screen, within the clip of the first moved
        // picture. Pictures outside the clip (the strip's other pages) have no say: each rounds
        // its own position, and theirs may differ by a pixel from what is seen.
        std::map<int, long> votes;
        const SDL_Rect* clip = nullptr;
        auto seen = [](const SDL_Rect& r) { return long(std::max(r.w, 0)) * std::max(r.h, 0); };
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (!moved(i)) continue;
            if (!clip) clip = &now[i].clip;
            if (!SDL_RectEquals(clip, &now[i].clip)) continue;
            votes[now[i].placed.x - last[i].placed.x] += seen(now[i].footprint) + seen(last[i].footprint);
        }
        votes.erase(0);
        std::erase_if(votes, [](const auto& v) { return v.second == 0; });
        if (votes.empty()) return std::nullopt;
        Shift shift;
        shift.dx = std::max_element(votes.begin(), votes.end(), [](auto& a, auto& b) { return a.second < b.second; })
                       ->first;
        std::vector<bool> mover(now.size(), false);
        bool any = false;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (!moved(i) || !SDL_RectEquals(clip, &now[i].clip) || now[i].placed.x - last[i].placed.x != shift.dx)
                continue;
            mover[i] = true;
            for (const SDL_Rect* r : {&now[i].footprint, &last[i].footprint}) {
                if (r->w <= 0 || r->h <= 0) continue;
                if (!any) shift.region = *r;
                SDL_UnionRect(&shift.region, r, &shift.region);
                any = true;
            }
        }
        SDL_Rect screen{0, 0, fullW, fullH}, region;
        if (!any || !SDL_IntersectRect(&shift.region, &screen, &region) || region.w <= std::abs(shift.dx))
            return std::nullopt;
        shift.region = region;
        const SDL_Rect& R = shift.region;
        auto add = [&](SDL_Rect r, int dx, bool within) {
            r.x += dx;
            SDL_Rect in;
            if (!within) {
                if (r.w > 0 && r.h > 0) shift.redraw.push_back(r);
            } else if (SDL_IntersectRect(&r, &R, &in)) {
                shift.redraw.push_back(in);
            }
        };
        // The strip the scroll uncovers.
        add(shift.dx > 0 ? SDL_Rect{R.x, R.y, shift.dx, R.h} : SDL_Rect{R.x + R.w + shift.dx, R.y, -shift.dx, R.h}, 0,
            false);
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (mover[i]) continue;
            if (now[i].look == last[i].look) {
                // Still: its pixels inside the region are wrong after the scroll, where it is and
                // where the scroll carried it.
                SDL_Rect inside;
                if (i == 0 && now[i].camera && SDL_IntersectRect(&R, &now[i].rect, &inside) &&
                    SDL_RectEquals(&inside, &R))
                    continue;  // the plain background under everything
                add(now[i].footprint, 0, true);
                add(now[i].footprint, shift.dx, true);
            } else {
                add(now[i].footprint, 0, false);
                add(last[i].footprint, 0, false);
                add(last[i].footprint, shift.dx, true);
            }
        }
        // Kept apart where joining would draw more (drawing an overlap twice gives the same
        // pixels): merged, a thin strip at the edge and a button would become most of the region.
        // A still button, drawn where it is and where the scroll carried it, overlaps itself.
        shift.redraw = Overlapping(std::move(shift.redraw));
        if (shift.redraw.size() > 16) shift.redraw = Merge(std::move(shift.redraw));
        return shift;
    }

    // Moves the pixels of REGION in SURFACE by DX along their rows (the part pushed out of it is
    // lost, the part uncovered left as it was).
    void Scroll(SDL_Surface* surface, const SDL_Rect& region, int dx) {
        SDL_RenderFlush(renderer);
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        const int n = region.w - std::abs(dx), bpp = surface->format->BytesPerPixel;
        const int from = region.x + std::max(-dx, 0), to = region.x + std::max(dx, 0);
        auto* base = static_cast<std::uint8_t*>(surface->pixels);
        for (int y = region.y; y < region.y + region.h; ++y) {
            std::uint8_t* row = base + std::ptrdiff_t(y) * surface->pitch;
            std::memmove(row + std::ptrdiff_t(to) * bpp, row + std::ptrdiff_t(from) * bpp, std::size_t(n) * bpp);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }

    // HIDDEN: an area that nothing drawn now would show (an opaque overlay covers it); changes
    // that lie wholly inside it are owed and drawn by the first call that shows them. KEPT: the
    // surface this renderer draws on, when moved pictures may be scrolled in it.
    // WINDOW: the window's surface, where the kept picture is copied. When SCROLL_WINDOW is set
    // the window shows this renderer's last picture exactly (nothing over it), and a scroll moves
    // the window's pixels instead of the kept picture's: the kept picture is left behind there
    // (STALE) until a frame needs it, and only the areas drawn are to be copied to the window;
    // the scrolled region is then in windowScrolled, to be presented with them.
    std::vector<SDL_Rect> DrawChanges(const frame::Frame& f, int width, int height, bool everything,
                                      const SDL_Rect* hidden = nullptr, SDL_Surface* kept = nullptr,
                                      SDL_Surface* window = nullptr, bool scrollWindow = false) {
        windowScrolled.reset();
        frameStart = draws;
        SetView(FrameView::Window);
        area = {0, 0, fullW, fullH};
        auto pieces = PiecesOf(f);
        const std::array<int, 4> layout{Screen::width(), Screen::height(), Screen::insetTop(), Screen::insetBottom()};
        everything = everything || !lastValid || width != lastW || height != lastH || layout != lastLayout;
        std::optional<Shift> shift;
        if (!everything && kept && software && !hidden && owed.empty() && kept->w == fullW && kept->h == fullH)
            shift = FindShift(pieces);
        std::vector<SDL_Rect> areas =
            everything ? std::vector<SDL_Rect>{area} : shift ? shift->redraw : Changes(pieces);
        if (shift && window && scrollWindow) {
            Scroll(window, shift->region, shift->dx);
            Grow(stale, shift->region);
            windowScrolled = shift->region;
            ++scrolls;
        } else {
            if (window && kept && stale.w > 0 && !everything) {
                // The kept picture catches up with the window before anything reads it (past the
                // clip the drawing left on it).
                SDL_Rect r = stale, clip;
                SDL_GetClipRect(kept, &clip);
                SDL_SetClipRect(kept, nullptr);
                SDL_SetSurfaceBlendMode(window, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(window, &r, kept, &r);
                SDL_SetClipRect(kept, &clip);
            }
            stale = {0, 0, 0, 0};
            if (shift) {
                Scroll(kept, shift->region, shift->dx);
                ++scrolls;
            }
        }
        if (!everything && !owed.empty()) {
            areas.insert(areas.end(), owed.begin(), owed.end());
            areas = Merge(std::move(areas));
        }
        owed.clear();
        if (hidden) {
            // What lies under HIDDEN is owed; only the rest of each area is drawn.
            std::vector<SDL_Rect> shown;
            for (const SDL_Rect& a : areas) {
                SDL_Rect both;
                if (a.w <= 0 || a.h <= 0) continue;
                if (!SDL_IntersectRect(&a, hidden, &both)) {
                    shown.push_back(a);
                    continue;
                }
                owed.push_back(both);
                const int ax1 = a.x + a.w, ay1 = a.y + a.h, bx1 = both.x + both.w, by1 = both.y + both.h;
                shown.push_back({a.x, a.y, a.w, both.y - a.y});                 // above
                shown.push_back({a.x, by1, a.w, ay1 - by1});                    // below
                shown.push_back({a.x, both.y, both.x - a.x, both.h});           // left
                shown.push_back({bx1, both.y, ax1 - bx1, both.h});              // right
            }
            std::erase_if(shown, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
            areas = std::move(shown);
        }
        last = std::move(pieces);
        lastValid = true;
        lastW = width;
        lastH = height;
        lastLayout = layout;
        SDL_Rect screen{0, 0, fullW, fullH};
        for (auto& a : areas) {
            SDL_Rect inside;
            if (a.w <= 0 || a.h <= 0 || !SDL_IntersectRect(&a, &screen, &inside)) {
                a = {0, 0, 0, 0};
                continue;
            }
            a = inside;
            Draw(f, width, height, FrameView::Window, &a);
        }
        std::erase_if(areas, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
        if (shift && !windowScrolled) {
            areas.push_back(shift->region);
            areas = Merge(std::move(areas));
        }
        return areas;
    }

    // The topmost thing drawn, when it is a plain one-colour rectangle (a fade overlay): taken out
    // of F and returned as the window pixels it fills, its colour and opacity, exactly as drawing
    // it would have filled them.
    std::optional<Overlay> TakeOverlay(frame::Frame& f) {
        SetView(FrameView::Window);
        area = {0, 0, fullW, fullH};
        // The overlay's layer is the topmost one but for layers of their own strip of the window
        // (a banner), which it must not overlap.
        frame::CanvasLayer* top = nullptr;
        std::vector<SDL_Rect> above;
        for (auto it = f.layers.rbegin(); it != f.layers.rend() && !top; ++it) {
            if (it->draws.empty()) continue;
            if (it->canvas->coversWindow) {
                for (const auto& d : it->draws) above.push_back(PieceOf(d, it->toScreen * d.toLayer, it->clip).rect);
                continue;
            }
            top = &*it;
        }
        if (!top || top->draws.back().kind != ItemKind::Image) return std::nullopt;
        const frame::DrawItem& item = top->draws.back();
        auto* img = static_cast<Image*>(item.component);
        const Matrix m = top->toScreen * item.toLayer;
        if (std::abs(m.b) > 1e-6f || std::abs(m.c) > 1e-6f || m.a <= 0 || m.d <= 0) return std::nullopt;
        Color col = img->color;
        col.a *= item.alpha;
        SDL_Rect rect;
        if (img->sprite && img->sprite->texture) {
            Cached* cached = Upload(img->sprite->texture);
            if (!cached || !cached->uniform || !software) return std::nullopt;
            col = {col.r * cached->colour.r, col.g * cached->colour.g, col.b * cached->colour.b,
                   col.a * cached->colour.a};
            // As Blit places an axis-aligned picture.
            Vec2 c = m.Apply({item.quad.x + item.quad.w / 2, item.quad.y + item.quad.h / 2});
            float w = item.quad.w * m.a, h = item.quad.h * m.d;
            SDL_FRect dst{c.x - w / 2, float(outH) - c.y - h / 2, w, h};
            rect = {int(std::lround(dst.x)), int(std::lround(dst.y)), int(std::lround(dst.w)), int(std::lround(dst.h))};
        } else {
            Vec2 a = m.Apply({item.quad.x, item.quad.y}), b = m.Apply({item.quad.x + item.quad.w, item.quad.y + item.quad.h});
            rect = ToSdl({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}, outH);
        }
        // An overlay faded to nothing is taken out too (it draws nothing), so that the frames
        // around a fade's last step keep the same pieces and draw nothing again.
        const std::uint8_t alpha = Byte(col.a);
        SDL_Rect clip = ToSdl(top->clip, outH), inLayer, onScreen;
        if (!SDL_IntersectRect(&rect, &clip, &inLayer) || !SDL_IntersectRect(&inLayer, &area, &onScreen))
            return std::nullopt;
        for (const SDL_Rect& strip : above) {
            SDL_Rect both;
            if (SDL_IntersectRect(&strip, &onScreen, &both)) return std::nullopt;
        }
        top->draws.pop_back();
        return Overlay{onScreen, Byte(col.r), Byte(col.g), Byte(col.b), alpha};
    }

    // The window's picture: the kept one (this renderer's target) with the overlay, if any, over
    // it. What the window shows of the overlay's rectangle is remembered, so that a still overlay
    // or a hidden scene is not sent again.
    enum class Shown { Kept, Filled, Blended };
    Shown shown = Shown::Kept;
    SDL_Rect shownRect{0, 0, 0, 0};
    Overlay shownOverlay{};

    std::vector<SDL_Rect> Compose(const frame::Frame& whole, SDL_Surface* kept, SDL_Surface* window, bool everything) {
        SDL_SetSurfaceBlendMode(kept, SDL_BLENDMODE_NONE);  // copied as it is
        frame::Frame f = whole;
        std::optional<Overlay> overlay = TakeOverlay(f);
        if (overlay && overlay->a == 0) overlay.reset();
        const bool opaque = overlay && overlay->a == 255;
        std::vector<SDL_Rect> areas = DrawChanges(f, window->w, window->h, everything,
                                                  opaque ? &overlay->rect : nullptr, kept, window,
                                                  !overlay && shown == Shown::Kept);
        SDL_RenderFlush(renderer);
        bool overlayTouched = false;
        for (auto& a : areas) {
            SDL_Rect r = a, both;
            SDL_BlitSurface(kept, &r, window, &r);
            if (overlay && SDL_IntersectRect(&a, &overlay->rect, &both)) overlayTouched = true;
        }
        if (windowScrolled) {
            areas.push_back(*windowScrolled);
            areas = Merge(std::move(areas));
        }
        if (shown != Shown::Kept && (!overlay || !SDL_RectEquals(&shownRect, &overlay->rect))) {
            // The overlay moved or lifted: what it covered shows the kept picture again.
            SDL_Rect r = shownRect;
            SDL_BlitSurface(kept, &r, window, &r);
            areas.push_back(shownRect);
            shown = Shown::Kept;
        }
        if (overlay) {
            const Overlay& o = *overlay;
            const bool same = shown != Shown::Kept && o.r == shownOverlay.r && o.g == shownOverlay.g &&
                              o.b == shownOverlay.b && o.a == shownOverlay.a;
            if (opaque) {
                if (!same || shown != Shown::Filled || overlayTouched || everything) {
                    SDL_Rect r = o.rect;
                    SDL_FillRect(window, &r, SDL_MapRGBA(window->format, o.r, o.g, o.b, 255));
                    areas.push_back(o.rect);
                }
                shown = Shown::Filled;
            } else {
                if (!same || shown != Shown::Blended || overlayTouched || everything) {
                    FrameWorkTimer timer(FrameWork::Blend);
                    FrameRenderer::BlendOver(kept, window, o.rect, o.r, o.g, o.b, o.a);
                    areas.push_back(o.rect);
                }
                shown = Shown::Blended;
            }
            shownRect = o.rect;
            shownOverlay = o;
        }
        return Merge(std::move(areas));
    }

    // Draws what is owed under an opaque overlay into the kept picture ahead of the frame that
    // shows it, band by band until DEADLINE (a steady-clock time), while nothing has changed
    // since the last Compose: the window still shows the overlay there, and the first frame of
    // the fade-in then has only the blend to do. True when nothing is owed any more.
    bool DrawOwed(const frame::Frame& whole, int width, int height, double deadline) {
        if (owed.empty()) return true;
        if (!lastValid || width != lastW || height != lastH) return false;
        frame::Frame f = whole;
        std::optional<Overlay> overlay = TakeOverlay(f);
        if (!overlay || overlay->a != 255 || shown != Shown::Filled || !SDL_RectEquals(&overlay->rect, &shownRect))
            return false;
        const std::array<int, 4> layout{Screen::width(), Screen::height(), Screen::insetTop(), Screen::insetBottom()};
        if (layout != lastLayout || !Changes(PiecesOf(f)).empty()) return false;
        constexpr int kBand = 128;  // rows drawn at a time
        std::vector<SDL_Rect> left;
        for (const SDL_Rect& a : owed)
            for (int y = a.y; y < a.y + a.h; y += kBand) {
                SDL_Rect band{a.x, y, a.w, std::min(kBand, a.y + a.h - y)};
                if (!left.empty() || Now() > deadline) {
                    left.push_back(band);
                    continue;
                }
                Draw(f, width, height, FrameView::Window, &band);
            }
        SDL_RenderFlush(renderer);
        owed = Merge(std::move(left));
        return owed.empty();
    }

    // R grown to take in MORE.
    static void Grow(SDL_Rect& r, const SDL_Rect& more) {
        if (r.w <= 0 || r.h <= 0)
            r = more;
        else
            SDL_UnionRect(&r, &more, &r);
    }

    SDL_Rect stale{0, 0, 0, 0};              // where the kept picture is behind the window
    std::optional<SDL_Rect> windowScrolled;  // the region the last DrawChanges scrolled in the window
    std::map<ScaledKey, ScaledCopy> scaled;
    std::size_t scaledBytes = 0;
    std::size_t usedBytes = 0;  // of the scaled copies the last drawing used
    bool prepareOnly = false;        // Prepare: everything but the drawing
    bool scaleOnly = false;          // PrepareAhead: only the scaled copies
    std::vector<SDL_Rect> owed;      // changes not drawn yet because they were hidden
    std::uint64_t draws = 0;
    std::uint64_t frameStart = 0;  // draws before the frame being drawn (a frame draws area by area)
    int scrolls = 0;
    int scaledWhileDrawing = 0;
    SDL_Rect area{0, 0, 0, 0};
    std::vector<Piece> last;
    bool lastValid = false;
    int lastW = 0, lastH = 0;
    std::array<int, 4> lastLayout{};  // the game screen's size and the strips, when last drawn
    bool game = false;                // drawing the game's screen alone
    int fullW = 0, fullH = 0;
};

FrameRenderer::FrameRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    SDL_RendererInfo info;
    impl_->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
FrameRenderer::~FrameRenderer() = default;
void FrameRenderer::Draw(int width, int height, FrameView view) {
    impl_->Draw(frame::Collect(), width, height, view);
}
void FrameRenderer::Draw(const frame::Frame& frame, int width, int height, FrameView view) {
    impl_->Draw(frame, width, height, view);
}
std::vector<SDL_Rect> FrameRenderer::DrawChanges(const frame::Frame& frame, int width, int height, bool everything) {
    return impl_->DrawChanges(frame, width, height, everything);
}
std::vector<SDL_Rect> FrameRenderer::Compose(const frame::Frame& frame, SDL_Surface* kept, SDL_Surface* window,
                                             bool everything) {
    return impl_->Compose(frame, kept, window, everything);
}
int FrameRenderer::scrolls() const {
    return impl_->scrolls;
}
int FrameRenderer::scaledWhileDrawing() const {
    return impl_->scaledWhileDrawing;
}
bool FrameRenderer::hiding() const {
    return !impl_->owed.empty();
}
bool FrameRenderer::Prepare(const frame::Frame& frame, double seconds) {
    return impl_->Prepare(frame, Impl::Now() + seconds);
}
bool FrameRenderer::PrepareAhead(const frame::Frame& frame, double seconds) {
    return impl_->PrepareAhead(frame, Impl::Now() + seconds);
}
bool FrameRenderer::DrawOwed(const frame::Frame& frame, int width, int height, double seconds) {
    return impl_->DrawOwed(frame, width, height, Impl::Now() + seconds);
}

namespace {

// One row of BlendOver: each pixel of FROM times INVA / 255, plus ADD, masked by KEEP, into TO.
// Two channels are worked at once in 16-bit lanes of a 32-bit word (x / 255 as
// (x + 1 + (x >> 8)) >> 8, exact below 65536), which the compiler turns into vector code.
inline __attribute__((always_inline)) void BlendRowOf(const std::uint32_t* from, std::uint32_t* to, int n,
                                                      std::uint32_t inva, std::uint32_t add, std::uint32_t keep) {
    for (int x = 0; x < n; ++x) {
        const std::uint32_t p = from[x];
        std::uint32_t lo = (p & 0x00ff00ffu) * inva, hi = ((p >> 8) & 0x00ff00ffu) * inva;
        lo = ((lo + 0x00010001u + ((lo >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        hi = ((hi + 0x00010001u + ((hi >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        to[x] = ((lo | (hi << 8)) + add) & keep;
    }
}

using BlendRowFn = void (*)(const std::uint32_t*, std::uint32_t*, int, std::uint32_t, std::uint32_t, std::uint32_t);

void BlendRowPlain(const std::uint32_t* from, std::uint32_t* to, int n, std::uint32_t inva, std::uint32_t add,
                   std::uint32_t keep) {
    BlendRowOf(from, to, n, inva, add, keep);
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
// The same with vectors twice as wide, on a processor that has them (chosen at run time).
__attribute__((target("avx2"))) void BlendRowWide(const std::uint32_t* from, std::uint32_t* to, int n,
                                                  std::uint32_t inva, std::uint32_t add, std::uint32_t keep) {
    BlendRowOf(from, to, n, inva, add, keep);
}
BlendRowFn ChooseBlendRow() { return __builtin_cpu_supports("avx2") ? BlendRowWide : BlendRowPlain; }
#else
BlendRowFn ChooseBlendRow() { return BlendRowPlain; }
#endif

}  // namespace

namespace {

// Which source column (or row, DOWN) each of TO destination ones takes when SDL's scaling blit
// stretches FROM of them, as that blit picks them: asked of the blit itself, on one row (column).
std::vector<int> NearestIndices(int from, int to, bool down) {
    std::vector<int> indices;
    SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, down ? 1 : from, down ? from : 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, down ? 1 : to, down ? to : 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (probe && out) {
        const int inStep = down ? probe->pitch : 4, outStep = down ? out->pitch : 4;
        auto* in = static_cast<std::uint8_t*>(probe->pixels);
        for (int i = 0; i < from; ++i) {  // the index in the colour bytes, opaque
            std::uint8_t* p = in + std::size_t(i) * std::size_t(inStep);
            p[0] = std::uint8_t(i);
            p[1] = std::uint8_t(i >> 8);
            p[2] = std::uint8_t(i >> 16);
            p[3] = 255;
        }
        SDL_SetSurfaceBlendMode(probe, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(probe, nullptr, out, nullptr) == 0) {
            const auto* got = static_cast<const std::uint8_t*>(out->pixels);
            for (int i = 0; i < to; ++i) {
                std::uint32_t p;  // ARGB: the red byte holds the index's low byte
                std::memcpy(&p, got + std::size_t(i) * std::size_t(outStep), 4);
                const int index = int(((p >> 16) & 0xff) | (p & 0xff00) | ((p & 0xff) << 16));
                indices.push_back(std::clamp(index, 0, from - 1));
            }
        }
    }
    if (probe) SDL_FreeSurface(probe);
    if (out) SDL_FreeSurface(out);
    return indices;
}

// The pixels SDL_BlitScaled gives (from RGBA to ARGB, no blending), several times faster: the
// columns and rows it picks are asked of it once per size, and the copy is a plain gather into
// OUT (TO_W x TO_H ARGB pixels, PITCH bytes a row).
bool ScaleInto(const std::uint8_t* rgba, int width, int height, const SDL_Rect& src, void* out, int pitch, int toW,
               int toH) {
    if (!rgba || !out || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > width ||
        src.y + src.h > height || toW <= 0 || toH <= 0)
        return false;
    const std::vector<int> columns = NearestIndices(src.w, toW, false), rows = NearestIndices(src.h, toH, true);
    if (int(columns.size()) != toW || int(rows.size()) != toH) return false;
    for (int y = 0; y < toH; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(rgba + (std::size_t(src.y + rows[std::size_t(y)]) *
                                                                              std::size_t(width) + std::size_t(src.x)) * 4);
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) + std::size_t(y) * std::size_t(pitch));
        for (int x = 0; x < toW; ++x) {
            std::uint32_t p;  // bytes R G B A
            std::memcpy(&p, from + columns[std::size_t(x)], 4);
            row[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        }
    }
    return true;
}

}  // namespace

bool FrameRenderer::ScaleNearest(const std::uint8_t* rgba, int width, int height, const SDL_Rect& src, SDL_Surface* to) {
    if (!to || to->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_LockSurface(to);
    const bool ok = ScaleInto(rgba, width, height, src, to->pixels, to->pitch, to->w, to->h);
    SDL_UnlockSurface(to);
    return ok;
}

// As the software renderer blends a filled rectangle: each channel becomes
// channel * (255 - a) / 255 + colour * a / 255, in whole numbers, alpha included where the
// format has it, the unused byte of a format without alpha cleared.
void FrameRenderer::BlendOver(SDL_Surface* under, SDL_Surface* out, const SDL_Rect& rect, std::uint8_t r,
                              std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const SDL_PixelFormat* fmt = out->format;
    SDL_Rect bounds{0, 0, out->w, out->h}, clipped;
    if (fmt->BytesPerPixel != 4 || under->format->format != fmt->format || under->w != out->w || under->h != out->h ||
        !SDL_IntersectRect(&rect, &bounds, &clipped))
        return;
    auto div255 = [](std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
    const std::uint32_t inva = 255u - a;
    std::uint32_t add = (div255(std::uint32_t(r) * a) << fmt->Rshift) | (div255(std::uint32_t(g) * a) << fmt->Gshift) |
                        (div255(std::uint32_t(b) * a) << fmt->Bshift);
    std::uint32_t keep = fmt->Rmask | fmt->Gmask | fmt->Bmask;
    if (fmt->Amask) {
        add |= std::uint32_t(a) << fmt->Ashift;
        keep |= fmt->Amask;
    }
    SDL_LockSurface(under);
    SDL_LockSurface(out);
    static const BlendRowFn blendRow = ChooseBlendRow();
    auto rows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(under->pixels) +
                                                                      std::size_t(y) * under->pitch) + clipped.x;
            auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                        std::size_t(y) * out->pitch) + clipped.x;
            blendRow(from, to, clipped.w, inva, add, keep);
        }
    };
    // A full screen is split among a few threads, no more than the cores the process may use:
    // the blend is bound by memory, one core does not saturate it, and a thread more than there
    // are cores only waits for one.
    static const int cores = threads::UsableCores();
    const long pixels = long(clipped.w) * clipped.h;
    const int parts = int(std::clamp<long>(pixels / 500000, 1, std::min(4, cores)));
    std::vector<std::thread> helpers;
    const int y0 = clipped.y, step = (clipped.h + parts - 1) / parts;
    for (int i = 1; i < parts; ++i)
        helpers.emplace_back(rows, y0 + i * step, std::min(y0 + (i + 1) * step, clipped.y + clipped.h));
    rows(y0, std::min(y0 + step, clipped.y + clipped.h));
    for (auto& t : helpers) t.join();
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(under);
}

namespace {

// A surface in memory with its software renderer and FrameRenderer, kept between calls so that
// their texture caches survive.
struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frame;
    int w = 0, h = 0;

    void Release() {
        // The FrameRenderer goes first, as it destroys textures belonging to the renderer; the
        // renderer goes before the surface it draws on. Calling this again does nothing.
        frame.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
        w = h = 0;
    }
    bool Ensure(int width, int height) {
        // The same size reuses everything. Another size rebuilds it all and loses the cached
        // textures, so switching sizes on every frame is costly.
        if (surface && w == width && h == height) return true;
        Release();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) {
            LogError(std::string("Drawing: cannot make an off-screen surface: ") + SDL_GetError());
            return false;
        }
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            LogError(std::string("Drawing: no software renderer: ") + SDL_GetError());
            // Drops the surface as well, or the next call with the same size could take the
            // half-made state for a ready one.
            Release();
            return false;
        }
        frame = std::make_unique<FrameRenderer>(renderer);
        w = width;
        h = height;
        return true;
    }
    ~Offscreen() { Release(); }
};

// One instance shared by Render, DrawOnly and Release, made on first use. HeadlessBackend::Close
// empties it before the program ends.
Offscreen& O() {
    static Offscreen offscreen;
    return offscreen;
}

bool DrawOffscreen(int& width, int& height, FrameView view, const frame::Frame* frame = nullptr) {
    if (width <= 0 || height <= 0) {
        width = view == FrameView::Game ? Screen::width() : Screen::windowWidth();
        height = view == FrameView::Game ? Screen::height() : Screen::windowHeight();
    }
    auto& o = O();
    if (!o.Ensure(width, height)) return false;
    if (frame)
        o.frame->Draw(*frame, width, height, view);
    else
        o.frame->Draw(width, height, view);
    SDL_RenderFlush(o.renderer);
    return true;
}

std::shared_ptr<Texture> ReadOffscreen(int width, int height) {
    auto& o = O();
    auto out = std::make_shared<Texture>(width, height);
    SDL_LockSurface(o.surface);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, o.surface->pixels, o.surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, out->pixels().data(), width * 4);
    SDL_UnlockSurface(o.surface);
    return out;
}

}  // namespace

std::shared_ptr<Texture> OffscreenFrame::Render(int width, int height, FrameView view) {
    if (!DrawOffscreen(width, height, view)) return nullptr;
    return ReadOffscreen(width, height);
}

std::shared_ptr<Texture> OffscreenFrame::Render(const frame::Frame& frame, int width, int height, FrameView view) {
    if (!DrawOffscreen(width, height, view, &frame)) return nullptr;
    return ReadOffscreen(width, height);
}

void OffscreenFrame::DrawOnly(int width, int height) {
    DrawOffscreen(width, height, FrameView::Window);
}

void OffscreenFrame::Release() {
    O().Release();
}

}  // namespace engine
