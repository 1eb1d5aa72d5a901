#include "game/presentation/LetterboxFill.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Threads.h"
#include "engine/UI.h"

using namespace engine;

namespace {

// Darkening of the mirrored backdrop: ink, reaching its full strength this many sprite pixels
// past the design's edge (a tall phone's bar is about 125, a tablet's about 105).
constexpr float kInk[3] = {0x4a, 0x3b, 0x38};
constexpr float kInkMax = 0.6f;
constexpr float kInkReach = 220.0f;
// The continuation blurs in over this many pixels past the edge.
constexpr float kBlurReach = 48.0f;
constexpr int kBlurCell = 4;    // pixels per cell of the blur's grid
constexpr int kBlurRadius = 1;  // cells
constexpr int kBlurPasses = 2;
// Strips are built a little larger than the bars, in steps.
constexpr int kMarginStep = 32;
// A strip of more pixels than this is made on several threads.
constexpr std::size_t kPixelsPerBand = 16384;

// U folded into 0..N-1 by mirroring at both edges, as often as needed.
int Mirror(int u, int n) {
    int period = 2 * n;
    int m = ((u % period) + period) % period;
    return m < n ? m : period - 1 - m;
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct Found {
    Image* image = nullptr;
    int sortingOrder = 0;
    long order = 0;
};

// The active pictures named NAME, and those named "Shade", in drawing order (canvas sorting order,
// then hierarchy order), below the roots of the active scene.
void Collect(const std::string& name, std::vector<Found>& backdrops, std::vector<Found>& shades,
             const GameObject* skip) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return;
    long order = 0;
    auto visit = [&](auto& self, GameObject* o, int sortingOrder) -> void {
        if (!o->activeInHierarchy() || o == skip) return;
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRootOrOverride())
            sortingOrder = canvas->sortingOrder;
        ++order;
        if (auto* image = o->GetComponent<Image>(); image && image->enabled()) {
            if (o->name() == name && image->sprite) backdrops.push_back({image, sortingOrder, order});
            if (o->name() == "Shade") shades.push_back({image, sortingOrder, order});
        }
        Transform* t = o->transform();
        for (std::size_t i = 0; i < t->childCount(); ++i) self(self, t->GetChild(i)->gameObject(), sortingOrder);
    };
    for (auto& root : scene->roots()) visit(visit, root.get(), 0);
    auto drawOrder = [](const Found& a, const Found& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order < b.order;
    };
    std::stable_sort(backdrops.begin(), backdrops.end(), drawOrder);
    std::stable_sort(shades.begin(), shades.end(), drawOrder);
}

// The screen pixels (lower-left origin) IMAGE's rectangle covers.
Rect ScreenRectOf(const Image& image) {
    const Transform* t = image.transform();
    Canvas* canvas = ui::RootCanvasOf(image.gameObject());
    if (!canvas) return {};
    Rect r = ui::LocalRect(t);
    auto m = ui::LocalToCanvas(t);
    Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : corners) {
        Vec2 s = canvas->CanvasToScreen(m.Apply(c));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The shades over each other, as one colour.
Color Composite(const std::vector<Found>& shades) {
    Color out{0, 0, 0, 0};
    for (const Found& f : shades) {
        Color c = f.image->color;
        float a = c.a * ui::GroupAlpha(f.image->gameObject());
        if (a <= 0) continue;
        float outA = a + out.a * (1 - a);
        auto mix = [&](float s, float d) { return (s * a + d * out.a * (1 - a)) / outA; };
        out = {mix(c.r, out.r), mix(c.g, out.g), mix(c.b, out.b), outA};
    }
    return out;
}

void Place(Image& image, Rect px) {
    Transform* t = image.transform();
    float w = float(Screen::width()), h = float(Screen::height());
    t->localPosition = {px.x + px.w / 2 - w / 2, px.y + px.h / 2 - h / 2, 0};
    t->sizeDelta = {px.w, px.h};
    image.gameObject()->SetActive(px.w > 0 && px.h > 0);
}

}  // namespace

namespace {

// The strip's size for a region of W x H at STEP.
int StripSide(int side, int step) {
    return std::max((side + step - 1) / step, 1);
}

// Fills PX (the strip's pixels, transparent) with the bleed of BleedTexture.
void Bleed(const Sprite& source, int u0, int v0, int w, int h, int step, std::vector<std::uint8_t>& px) {
    const int ow = StripSide(w, step), oh = StripSide(h, step);
    if (!source.texture || w <= 0 || h <= 0) return;
    const Texture& tex = *source.texture;
    const auto& in = tex.pixels();
    int sw = int(std::lround(source.rect.w)), sh = int(std::lround(source.rect.h));
    int left = int(std::lround(source.rect.x));
    int top = tex.height() - int(std::lround(source.rect.y)) - sh;
    if (sw <= 0 || sh <= 0 || left < 0 || top < 0 || left + sw > tex.width() || top + sh > tex.height()) return;

    // A soft blur of the mirror image, the further out the more of it shows, so the continuation
    // reads as out of focus. It is made on a coarse grid (each cell the mean of its pixels, then
    // box-blurred) and read back smoothly, which costs little even for a landscape window's bars.
    const int cell = kBlurCell, pad = kBlurCell * (kBlurRadius * kBlurPasses + 2);
    const int gw = (w + 2 * pad) / cell + 2, gh = (h + 2 * pad) / cell + 2;
    constexpr int kSamples = kBlurCell / 2;  // every second pixel of a cell, across and down
    // The source columns and rows the cells' samples mirror, worked out once.
    std::vector<std::size_t> sampleColumn(std::size_t(gw) * kSamples), sampleRow(std::size_t(gh) * kSamples);
    for (int gx = 0; gx < gw; ++gx)
        for (int x = 0; x < kSamples; ++x)
            sampleColumn[std::size_t(gx * kSamples + x)] = std::size_t(left + Mirror(u0 - pad + gx * cell + 2 * x, sw)) * 4;
    for (int gy = 0; gy < gh; ++gy)
        for (int y = 0; y < kSamples; ++y)
            sampleRow[std::size_t(gy * kSamples + y)] =
                std::size_t(top + Mirror(v0 - pad + gy * cell + 2 * y, sh)) * std::size_t(tex.width()) * 4;
    std::vector<float> grid(std::size_t(gw) * std::size_t(gh) * 4, 0.0f);
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            float* q = &grid[(std::size_t(gy) * std::size_t(gw) + std::size_t(gx)) * 4];
            for (int y = 0; y < kSamples; ++y)
                for (int x = 0; x < kSamples; ++x) {
                    const std::uint8_t* p =
                        &in[sampleRow[std::size_t(gy * kSamples + y)] + sampleColumn[std::size_t(gx * kSamples + x)]];
                    for (int c = 0; c < 4; ++c) q[c] += float(p[c]);
                }
            for (int c = 0; c < 4; ++c) q[c] /= float(kSamples * kSamples);
        }
    std::vector<float> line;
    auto boxPass = [&](int count, int stride, int lines, int lineStride) {
        line.resize(std::size_t(count) * 4);
        for (int l = 0; l < lines; ++l) {
            float* base = &grid[std::size_t(l) * std::size_t(lineStride) * 4];
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < 4; ++c)
                    line[std::size_t(i) * 4 + std::size_t(c)] = base[std::size_t(i) * std::size_t(stride) * 4 + std::size_t(c)];
            for (int i = 0; i < count; ++i) {
                const int k0 = std::max(0, i - kBlurRadius), k1 = std::min(count - 1, i + kBlurRadius);
                const float n = float(k1 - k0 + 1);
                float sum[4] = {0, 0, 0, 0};
                for (int k = k0; k <= k1; ++k)
                    for (int c = 0; c < 4; ++c) sum[c] += line[std::size_t(k) * 4 + std::size_t(c)];
                float* to = &base[std::size_t(i) * std::size_t(stride) * 4];
                for (int c = 0; c < 4; ++c) to[c] = sum[c] / n;
            }
        }
    };
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        boxPass(gw, 1, gh, gw);  // along the rows
        boxPass(gh, gw, gw, 1);  // along the columns
    }

    // What each column and row needs, worked out once: the source pixel it mirrors, its distance
    // past the sprite's edge and its place on the blur's grid.
    struct Axis {
        int source, cell;
        float outside, t;
    };
    auto axis = [&](int count, int origin, int size, int cells) {
        std::vector<Axis> list(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int at = i * step + step / 2, u = origin + at;
            const float f = float(at + pad) / float(cell) - 0.5f;
            const int c = std::clamp(int(std::floor(f)), 0, cells - 2);
            list[std::size_t(i)] = {Mirror(u, size), c, u < 0 ? float(-u) : u >= size ? float(u - size + 1) : 0.0f,
                                   std::clamp(f - float(c), 0.0f, 1.0f)};
        }
        return list;
    };
    const std::vector<Axis> cols = axis(ow, u0, sw, gw), rows = axis(oh, v0, sh, gh);

    // How strongly a pixel is blurred and inked depends only on how far its column and its row lie
    // past the sprite's edges. Columns lying equally far out (all those inside, in a bar above or
    // below) share it: it is worked out once per row and distance, and once for all the rows that
    // lie inside (a bar beside the sprite).
    std::vector<float> reach;  // the distances past an edge that the columns have, each once
    std::vector<std::uint32_t> reachOf(cols.size());
    {
        std::vector<int> slot;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const auto at = std::size_t(cols[i].outside);  // a whole number of pixels
            if (at >= slot.size()) slot.resize(at + 1, -1);
            if (slot[at] < 0) {
                slot[at] = int(reach.size());
                reach.push_back(cols[i].outside);
            }
            reachOf[i] = std::uint32_t(slot[at]);
        }
    }
    // The blur's grid read along each of its rows at every column's place, once for all the
    // pixel rows between two grid rows.
    const int firstCell = rows.front().cell, lastCell = rows.back().cell + 1;
    const std::size_t lineLength = std::size_t(ow) * 4;
    std::vector<float> across(std::size_t(lastCell - firstCell + 1) * lineLength);
    for (int gy = firstCell; gy <= lastCell; ++gy) {
        float* to = &across[std::size_t(gy - firstCell) * lineLength];
        for (int ox = 0; ox < ow; ++ox) {
            const Axis& c = cols[std::size_t(ox)];
            const float* g = &grid[(std::size_t(gy) * std::size_t(gw) + std::size_t(c.cell)) * 4];
            for (int k = 0; k < 4; ++k) to[std::size_t(ox) * 4 + std::size_t(k)] = g[k] * (1 - c.t) + g[4 + k] * c.t;
        }
    }

    struct Tone {
        float soft, ink;
    };
    auto band = [&](int y0, int y1) {
        std::vector<Tone> tones(reach.size());
        float tonesFor = -1;  // the row distance TONES were worked out for
        for (int oy = y0; oy < y1; ++oy) {
            const Axis& r = rows[std::size_t(oy)];
            if (r.outside != tonesFor) {
                for (std::size_t j = 0; j < reach.size(); ++j) {
                    const float d = std::sqrt(reach[j] * reach[j] + r.outside * r.outside);
                    tones[j] = {Smooth(d / kBlurReach), kInkMax * Smooth(d / kInkReach)};
                }
                tonesFor = r.outside;
            }
            const std::uint8_t* line0 =
                &in[(std::size_t(top + r.source) * std::size_t(tex.width()) + std::size_t(left)) * 4];
            const float* above = &across[std::size_t(r.cell - firstCell) * lineLength];
            const float* below = above + lineLength;
            std::uint8_t* o = &px[std::size_t(oy) * std::size_t(ow) * 4];
            for (int ox = 0; ox < ow; ++ox, o += 4) {
                const Tone tone = tones[reachOf[std::size_t(ox)]];
                const std::uint8_t* sharp = line0 + std::size_t(cols[std::size_t(ox)].source) * 4;
                float value[4];
                for (int k = 0; k < 4; ++k) value[k] = float(sharp[k]);
                if (tone.soft > 0) {
                    const float* a = above + std::size_t(ox) * 4;
                    const float* b = below + std::size_t(ox) * 4;
                    for (int k = 0; k < 4; ++k) {
                        float blurred = a[k] * (1 - r.t) + b[k] * r.t;
                        value[k] = value[k] * (1 - tone.soft) + blurred * tone.soft;
                    }
                }
                for (int k = 0; k < 4; ++k) {
                    float v = k < 3 ? value[k] * (1 - tone.ink) + kInk[k] * tone.ink : value[k];
                    o[k] = std::uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
                }
            }
        }
    };
    // Large strips (a tall phone's, a landscape window's) are shared out in bands of rows; each
    // band is the same whichever thread makes it.
    const int bands =
        std::clamp(int(std::size_t(ow) * std::size_t(oh) / kPixelsPerBand), 1, std::min(oh, std::min(threads::UsableCores(), 4)));
    std::vector<std::thread> helpers;
    int made = 0;  // rows of the bands given to helpers
    try {
        for (int i = 1; i < bands; ++i) {
            const int y0 = oh * (i - 1) / bands, y1 = oh * i / bands;
            helpers.emplace_back(band, y0, y1);
            made = y1;
        }
    } catch (const std::system_error&) {
        // No more threads: this one makes the rest.
    }
    band(made, oh);
    for (auto& t : helpers) t.join();
}

}  // namespace

std::shared_ptr<Texture> BleedTexture(const Sprite& source, int u0, int v0, int w, int h, int step) {
    step = std::max(step, 1);
    auto out = std::make_shared<Texture>(StripSide(w, step), StripSide(h, step));
    Bleed(source, u0, v0, w, h, step, out->pixels());
    out->MarkChanged();
    return out;
}

std::shared_ptr<Texture> BleedTextureOnFirstUse(const std::shared_ptr<const Sprite>& source, int u0, int v0, int w,
                                                int h, int step) {
    step = std::max(step, 1);
    // The sprite as it is now; its picture is decoded here, so that the making only reads it.
    Sprite from = source ? *source : Sprite{};
    if (from.texture) from.texture->pixels();
    return Texture::MadeOnFirstUse(StripSide(w, step), StripSide(h, step),
                                   [from = std::move(from), u0, v0, w, h, step](std::vector<std::uint8_t>& px) {
                                       Bleed(from, u0, v0, w, h, step, px);
                                   });
}

void LetterboxFill::Awake() {
    auto* canvas = gameObject()->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = -32000;  // under every canvas of the scene
    static const char* names[4] = {"Top", "Bottom", "Left", "Right"};
    for (int i = 0; i < 4; ++i) {
        for (bool shade : {false, true}) {
            auto* o = GameObject::Create(std::string(shade ? "BleedShade" : "Bleed") + names[i], transform());
            auto* image = o->AddComponent<Image>();
            image->raycastTarget = false;
            o->SetActive(false);
            (shade ? shades_ : strips_)[std::size_t(i)] = Ref<Image>(image);
        }
    }
    // The shades are drawn over every strip.
    for (auto& s : shades_)
        if (s) s->transform()->SetAsLastSibling();
}

void LetterboxFill::LateUpdate() {
    std::vector<Found> backdrops, shades;
    Collect(backdrop, backdrops, shades, gameObject());
    Image* top = backdrops.empty() ? nullptr : backdrops.back().image;
    Rect b;
    if (paper.a > 0) {
        // Paper runs on from the design area, whatever moves over it.
        Camera* camera = Camera::main();
        if (!camera) return Hide();
        b = camera->pixelRect();
    } else if (top) {
        b = ScreenRectOf(*top);
        // Shades drawn under the backdrop do not dim it.
        std::erase_if(shades, [&](const Found& s) {
            return s.sortingOrder < backdrops.back().sortingOrder ||
                   (s.sortingOrder == backdrops.back().sortingOrder && s.order < backdrops.back().order);
        });
    } else {
        return Hide();
    }
    float w = float(Screen::width()), h = float(Screen::height());
    if (b.w <= 0 || b.h <= 0 || (b.x <= 0.5f && b.y <= 0.5f && b.x + b.w >= w - 0.5f && b.y + b.h >= h - 0.5f))
        return Hide();
    // The bars are dimmed outside the shades' own area, which may differ from the backdrop's by a
    // fraction of a pixel.
    Rect shaded = b;
    for (const Found& f : shades) {
        Rect r = ScreenRectOf(*f.image);
        if (r.w * r.h > shaded.w * shaded.h || &f == &shades.front()) shaded = r;
    }
    Fill(top, b, Composite(shades), shaded);
}

void LetterboxFill::Fill(Image* image, Rect b, Color shade, Rect shaded) {
    float w = float(Screen::width()), h = float(Screen::height());
    float bx1 = b.x + b.w, by1 = b.y + b.h;
    // Each bar, reaching one screen pixel under the backdrop so that no seam shows between them.
    Rect bars[4] = {{0, by1 - 1, w, h - by1 + 1},
                    {0, 0, w, b.y + 1},
                    {0, b.y, b.x + 1, b.h},
                    {bx1 - 1, b.y, w - bx1 + 1, b.h}};
    // The bars' shade meets the design area's own shade on whole pixels, neither short of it nor
    // over it.
    const float ex0 = std::round(shaded.x), ey0 = std::round(shaded.y), ex1 = std::round(shaded.x + shaded.w),
                ey1 = std::round(shaded.y + shaded.h);
    Rect shadeBars[4] = {{0, ey1, w, h - ey1}, {0, 0, w, ey0}, {0, ey0, ex0, ey1 - ey0}, {ex1, ey0, w - ex1, ey1 - ey0}};
    for (int i = 0; i < 4; ++i)
        if (auto* s = shades_[std::size_t(i)].get()) {
            s->color = shade;
            Place(*s, shade.a > 0 ? shadeBars[i] : Rect{});
        }

    std::shared_ptr<const Sprite> held = image ? image->sprite : nullptr;
    const Sprite* sprite = held.get();
    if (paper.a > 0 || !sprite || !sprite->texture || sprite->rect.w <= 0 || sprite->rect.h <= 0) {
        for (int i = 0; i < 4; ++i)
            if (auto* s = strips_[std::size_t(i)].get()) {
                s->sprite = nullptr;
                s->color = paper;
                Place(*s, paper.a > 0 ? bars[i] : Rect{});
            }
        builtFrom_.reset();
        return;
    }

    // The bars in the sprite's own pixels, past each of its edges.
    float sx = b.w / sprite->rect.w, sy = b.h / sprite->rect.h;
    auto need = [](float screenPx, float scale, float cap) {
        if (screenPx <= 0.5f) return 0;
        int m = int(std::ceil(screenPx / scale)) + 2;
        m = (m + kMarginStep - 1) / kMarginStep * kMarginStep;
        return std::min(m, int(cap));
    };
    float capW = 2 * sprite->rect.w, capH = 2 * sprite->rect.h;
    Margins m{need(h - by1, sy, capH), need(b.y, sy, capH), need(b.x, sx, capW), need(w - bx1, sx, capW)};
    // Built again for another size too, so that a resized screen looks exactly like a fresh one.
    bool same = m.top == built_.top && m.bottom == built_.bottom && m.left == built_.left && m.right == built_.right;
    // Where the screen shows the backdrop smaller than its pixels, the strips are made as coarse
    // as the screen shows them.
    int step = std::max(1, int(std::floor(1.0f / std::max(std::min(sx, sy), 1e-3f))));
    if (held != builtFrom_.lock() || sprite->texture->version() != builtVersion_ || !same || step != builtStep_)
        Rebuild(held, m, step);

    // Where each strip's texture lands: its region of the sprite's pixel grid, scaled like the backdrop.
    int sw = int(std::lround(sprite->rect.w)), sh = int(std::lround(sprite->rect.h));
    const Margins& g = built_;
    struct Region {
        int u0, v0, w, h;
    } regions[4] = {{-g.left, -g.top, sw + g.left + g.right, g.top + 1},
                    {-g.left, sh - 1, sw + g.left + g.right, g.bottom + 1},
                    {-g.left, 0, g.left + 1, sh},
                    {sw - 1, 0, g.right + 1, sh}};
    for (int i = 0; i < 4; ++i) {
        auto* s = strips_[std::size_t(i)].get();
        if (!s) continue;
        const Region& r = regions[i];
        bool used = (i == Top ? g.top : i == Bottom ? g.bottom : i == Left ? g.left : g.right) > 0;
        s->color = image->color;
        s->color.a *= ui::GroupAlpha(image->gameObject());
        Rect px{b.x + float(r.u0) * sx, by1 - float(r.v0 + r.h) * sy, float(r.w) * sx, float(r.h) * sy};
        Place(*s, used && s->sprite ? px : Rect{});
    }
}

void LetterboxFill::Rebuild(const std::shared_ptr<const Sprite>& held, Margins m, int step) {
    const Sprite& source = *held;
    int sw = int(std::lround(source.rect.w)), sh = int(std::lround(source.rect.h));
    struct Region {
        int u0, v0, w, h, margin;
    } regions[4] = {{-m.left, -m.top, sw + m.left + m.right, m.top + 1, m.top},
                    {-m.left, sh - 1, sw + m.left + m.right, m.bottom + 1, m.bottom},
                    {-m.left, 0, m.left + 1, sh, m.left},
                    {sw - 1, 0, m.right + 1, sh, m.right}};
    for (int i = 0; i < 4; ++i) {
        auto* s = strips_[std::size_t(i)].get();
        if (!s) continue;
        const Region& r = regions[i];
        // Made when first drawn: a new screen's first frames are mostly under the fade's black,
        // and the strips are then made in the wait before a frame rather than in one.
        s->sprite =
            r.margin > 0 ? Sprite::Create(BleedTextureOnFirstUse(held, r.u0, r.v0, r.w, r.h, step), "Bleed") : nullptr;
    }
    builtFrom_ = held;
    builtVersion_ = source.texture->version();
    built_ = m;
    builtStep_ = step;
}

void LetterboxFill::OnDisable() {
    Hide();
}

void LetterboxFill::Hide() {
    for (auto& s : strips_)
        if (s && s->gameObject()->activeSelf()) s->gameObject()->SetActive(false);
    for (auto& s : shades_)
        if (s && s->gameObject()->activeSelf()) s->gameObject()->SetActive(false);
}

NR_REGISTER_COMPONENT(LetterboxFill) {
    type.Field("backdrop", &LetterboxFill::backdrop).Field("paper", &LetterboxFill::paper);
}
