// Label layout and glyph rendering with SDL_ttf: Noto Sans CJK Bold for Japanese and Chinese,
// Comfortaa Bold for English (with the Japanese face for any character it lacks).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/LineBreak.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace engine::text {
namespace {

// Lines are measured at this pixel size and scaled to design units, so where a line breaks does
// not depend on the pixel size the label is drawn at.
constexpr int kMeasurePixels = 64;
constexpr int kMaxFaces = 32;
constexpr std::size_t kMaxOpenFonts = 64;
// Comfortaa Bold's stems are about 3 % of the size thinner than Noto Sans CJK Bold's; English
// glyphs are widened by that much (half on each side) so the three languages share one weight.
constexpr float kEnglishEmbolden = 0.015f;
// The smallest size, in design units, a label that does not wrap is shrunk to in order to fit.
constexpr float kSmallestFitSize = 24;

struct FontFace {
    const char* resource;              // a font shipped with the assets, tried first
    std::vector<const char*> files;    // system files, in order of preference
    const char* family;
    const char* style;
};

const FontFace& FaceFor(TextLanguage language) {
    static const FontFace japanese{"Fonts/NotoSansCJK-Bold",
                                   {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                                    "/usr/share/fonts/opentype/noto-cjk/NotoSansCJK-Bold.ttc"},
                                   "Noto Sans CJK JP",
                                   "Bold"};
    static const FontFace chinese{japanese.resource, japanese.files, "Noto Sans CJK SC", "Bold"};
    static const FontFace english{"Fonts/Comfortaa-Bold",
                                  {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
                                  "Comfortaa",
                                  "Bold"};
    return language == TextLanguage::Chinese ? chinese : language == TextLanguage::English ? english : japanese;
}

const char* PackageOf(TextLanguage language) {
    return language == TextLanguage::English ? "fonts-comfortaa" : "fonts-noto-cjk";
}

struct Face {
    std::string file;
    int index = -1;  // -1: none found
    std::string family;
};

struct Fonts {
    std::mutex mutex;  // faces may be opened ahead on another thread (Warm)
    bool initialised = false;
    std::map<TextLanguage, Face> faces;
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> open;  // (file, face, pixels, outline)
};

// Init calls this before it registers its exit handler, so the static is built first and destroyed
// last, and the handler still finds the map alive.
Fonts& F() {
    static Fonts fonts;
    return fonts;
}

bool Init() {
    auto& f = F();
    if (!f.initialised) {
        if (TTF_Init() != 0) {
            LogError(std::string("Text: the font library did not start: ") + TTF_GetError());
            return false;
        }
        f.initialised = true;
        // Fonts hold large buffers; close them before the process ends so leak checks stay clean.
        std::atexit([] {
            Shutdown();
            TTF_Quit();
        });
    }
    return true;
}

// The face of FILE whose family and style are the wanted ones; the first face when the file has
// no such family (a subset font with one face).
Face FindFaceIn(const std::string& file, const FontFace& wanted) {
    Face face{file, -1, ""};
    for (int i = 0; i < kMaxFaces && face.index < 0; ++i) {
        TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 16, i);
        if (!font) break;
        const char* fam = TTF_FontFaceFamilyName(font);
        const char* style = TTF_FontFaceStyleName(font);
        if (fam && std::string(fam) == wanted.family && (!style || std::string(style) == wanted.style)) {
            face.index = i;
            face.family = fam;
        }
        TTF_CloseFont(font);
    }
    if (face.index < 0) {
        LogWarning("Text: " + file + " has no face \"" + wanted.family + "\"; using its first face");
        if (TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 16, 0)) {
            face.index = 0;
            if (const char* fam = TTF_FontFaceFamilyName(font)) face.family = fam;
            TTF_CloseFont(font);
        }
    }
    return face;
}

const Face& FaceOf(TextLanguage language) {
    auto& f = F();
    if (auto it = f.faces.find(language); it != f.faces.end()) return it->second;
    const FontFace& wanted = FaceFor(language);
    std::string file;
    if (auto shipped = Resources::FindFile(wanted.resource, {".ttc", ".otf", ".ttf"})) file = *shipped;
    for (const char* path : wanted.files)
        if (file.empty() && fs::Exists(path)) file = path;
    Face face;
    if (file.empty())
        LogError(std::string("Text: no ") + wanted.family + " " + wanted.style + " font found (install " +
                 PackageOf(language) + ")");
    else if (Init())
        face = FindFaceIn(file, wanted);
    return f.faces[language] = face;
}

// The face that draws LANGUAGE, and the one that draws what it lacks (the same when it lacks
// nothing: Japanese and Chinese).
const Face& Primary(TextLanguage language) {
    const Face& face = FaceOf(language);
    if (face.index < 0 && language == TextLanguage::English) return FaceOf(TextLanguage::Japanese);
    return face;
}
const Face& Fallback(TextLanguage language) {
    return Primary(language == TextLanguage::English ? TextLanguage::Japanese : language);
}

TTF_Font* OpenFont(const Face& face, int pixels, int outline = 0) {
    if (face.index < 0 || !Init()) return nullptr;
    auto& f = F();
    auto key = std::make_tuple(face.file, face.index, pixels, outline);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixels, face.index);
    if (!font) {
        LogError("Text: cannot open " + face.file + ": " + TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    f.open[key] = font;
    return font;
}

// UTF-8 decoding; malformed bytes become U+FFFD.
std::u32string Decode(const std::string& s, std::vector<std::size_t>* starts = nullptr) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = 0xFFFD;
        if (len == 0 || i + len > s.size()) {
            len = 1;
        } else {
            cp = len == 1 ? c : c & (0xFF >> (len + 1));
            for (std::size_t k = 1; k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc >> 6) != 2) {
                    cp = 0xFFFD;
                    len = k;
                    break;
                }
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        if (starts) starts->push_back(i);
        out.push_back(cp);
        i += len;
    }
    if (starts) starts->push_back(s.size());
    return out;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// A line split into pieces drawn by one font each: the primary face, or the fallback for the
// characters the primary lacks.
struct Run {
    std::string text;
    bool fallback;
};

std::vector<Run> Runs(const std::string& line, TTF_Font* primary, TTF_Font* fallback) {
    std::vector<Run> runs;
    std::vector<std::size_t> starts;
    std::u32string cps = Decode(line, &starts);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        bool useFallback = fallback && fallback != primary && !IsSpace(cps[i]) &&
                           !TTF_GlyphIsProvided32(primary, Uint32(cps[i])) &&
                           TTF_GlyphIsProvided32(fallback, Uint32(cps[i]));
        std::string piece = line.substr(starts[i], starts[i + 1] - starts[i]);
        if (runs.empty() || runs.back().fallback != useFallback) runs.push_back({piece, useFallback});
        else runs.back().text += piece;
    }
    return runs;
}

int RunsWidth(const std::vector<Run>& runs, TTF_Font* primary, TTF_Font* fallback) {
    int total = 0;
    for (const Run& r : runs) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(r.fallback ? fallback : primary, r.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

SDL_Surface* ToArgb(SDL_Surface* s) {
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = conv;
    }
    return s;
}

// Alpha of a white glyph picture, as a plain buffer.
struct Coverage {
    int w = 0, h = 0;
    std::vector<std::uint8_t> a;
    void Max(SDL_Surface* s, int x0, int y0) {
        if (!s) return;
        const int xs = std::max(0, -x0), xe = std::min(s->w, w - x0);
        const int ys = std::max(0, -y0), ye = std::min(s->h, h - y0);
        SDL_LockSurface(s);
        for (int y = ys; y < ye; ++y) {
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            std::uint8_t* d = &a[std::size_t(y0 + y) * std::size_t(w) + std::size_t(x0)];
            for (int x = xs; x < xe; ++x) d[x] = std::max(d[x], std::uint8_t(row[x] >> 24));
        }
        SDL_UnlockSurface(s);
    }
};

// Draws LINE in white into a coverage buffer of its own: each run in its font, sharing one
// baseline, widened by OUTLINE pixels on each side when OUTLINE is set.
Coverage DrawLine(const std::string& line, TTF_Font* primary, TTF_Font* fallback, TTF_Font* primaryBold,
                  int outline) {
    Coverage c;
    if (line.empty()) return c;
    std::vector<Run> runs = Runs(line, primary, fallback);
    const int ascent = TTF_FontAscent(primary);
    c.w = RunsWidth(runs, primary, fallback) + 2 * outline;
    c.h = TTF_FontHeight(primary) + 2 * outline;
    c.a.assign(std::size_t(std::max(c.w, 0)) * std::size_t(std::max(c.h, 0)), 0);
    int x = outline;
    const SDL_Color white{255, 255, 255, 255};
    for (const Run& r : runs) {
        TTF_Font* font = r.fallback ? fallback : primary;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, r.text.c_str(), &w, &h);
        const int y = outline + ascent - TTF_FontAscent(font);
        if (SDL_Surface* s = ToArgb(TTF_RenderUTF8_Blended(font, r.text.c_str(), white))) {
            c.Max(s, x, y);
            SDL_FreeSurface(s);
        }
        if (!r.fallback && primaryBold && outline > 0) {
            // The outlined glyphs are the plain ones grown by OUTLINE on every side.
            if (SDL_Surface* s = ToArgb(TTF_RenderUTF8_Blended(primaryBold, r.text.c_str(), white))) {
                c.Max(s, x - outline, y - outline);
                SDL_FreeSurface(s);
            }
        }
        x += w;
    }
    return c;
}

// White glyphs at FACTOR times the size, averaged down to one pixel per FACTOR x FACTOR.
std::shared_ptr<Texture> Downsampled(const Texture& big, int factor) {
    const int w = (big.width() + factor - 1) / factor, h = (big.height() + factor - 1) / factor;
    auto small = std::make_shared<Texture>(w, h);
    auto& dst = small->pixels();
    const auto& src = big.pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const int sx = x * factor + dx, sy = y * factor + dy;
                    if (sx < big.width() && sy < big.height())
                        sum += src[(std::size_t(sy) * std::size_t(big.width()) + std::size_t(sx)) * 4 + 3];
                }
            std::uint8_t* p = &dst[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(sum / (factor * factor));
        }
    return small;
}

const char* BreakTag(TextLanguage language) {
    return language == TextLanguage::Chinese ? "zh" : language == TextLanguage::English ? "en" : "ja";
}

// Relies on TextAlignment listing its values in rows of three, ordered left, centre, right;
// reordering the enum changes where lines are placed.
bool Horizontal(TextAlignment a, int column) { return int(a) % 3 == column; }

// Layouts made ahead, waiting for their labels (oldest first).
constexpr std::size_t kMaxKeptAhead = 8;
struct Ahead {
    std::mutex mutex;
    std::deque<std::pair<TextJob, TextImage>> kept;
};
Ahead& A() {
    static Ahead ahead;
    return ahead;
}

// Closes every open font once many sizes have piled up; called before a layout opens the fonts
// it uses, never while it holds them.
void TrimOpenFonts() {
    auto& f = F();
    if (f.open.size() + 5 < kMaxOpenFonts) return;
    for (auto& [k, font] : f.open) TTF_CloseFont(font);
    f.open.clear();
}

}  // namespace

std::string FontFile() {
    std::lock_guard lock(F().mutex);
    return Primary(TextLanguage::Japanese).file;
}

int FaceIndex(TextLanguage language) {
    std::lock_guard lock(F().mutex);
    if (!Init()) return -1;
    return Primary(language == TextLanguage::Auto ? LanguageForApplication() : language).index;
}

std::string FaceFamily(TextLanguage language) {
    if (FaceIndex(language) < 0) return "";
    std::lock_guard lock(F().mutex);
    return Primary(language == TextLanguage::Auto ? LanguageForApplication() : language).family;
}

void Shutdown() {
    {
        auto& a = A();
        std::lock_guard lock(a.mutex);
        a.kept.clear();
    }
    auto& f = F();
    std::lock_guard lock(f.mutex);
    for (auto& [k, font] : f.open) TTF_CloseFont(font);
    f.open.clear();
}

void Warm(TextLanguage language) {
    std::lock_guard lock(F().mutex);
    if (!Init()) return;
    // Every label measures its lines with the measuring size of both faces; one glyph drawn
    // readies the glyph drawing itself.
    TTF_Font* font = OpenFont(Primary(language), kMeasurePixels);
    OpenFont(Fallback(language), kMeasurePixels);
    if (font)
        if (SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, "A", SDL_Color{255, 255, 255, 255}))
            SDL_FreeSurface(glyph);
}

namespace {

TextImage Lay(const TextStyle& style, float width, float pixelScale) {
    TextImage out;
    out.pixelScale = pixelScale > 0 ? pixelScale : 1;
    if (style.text.empty()) return out;
    std::lock_guard lock(F().mutex);
    TrimOpenFonts();
    const TextLanguage language = style.language == TextLanguage::Auto ? LanguageForApplication() : style.language;
    const Face& primaryFace = Primary(language);
    const Face& fallbackFace = Fallback(language);
    const bool english = language == TextLanguage::English && &primaryFace != &fallbackFace;
    TTF_Font* measureFont = OpenFont(primaryFace, kMeasurePixels);
    TTF_Font* measureFallback = OpenFont(fallbackFace, kMeasurePixels);
    if (!measureFont) return out;

    // Widths in design units, from the measuring size.
    float fontSize = style.fontSize;
    auto measure = [&](std::string_view piece) {
        std::string s(piece);
        return float(RunsWidth(Runs(s, measureFont, measureFallback), measureFont, measureFallback)) * fontSize /
               float(kMeasurePixels);
    };
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= style.text.size()) {
        auto nl = style.text.find('\n', start);
        std::string para = style.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (style.wrap && width > 0 && !para.empty()) {
            for (auto& line : BreakLines(para, width, BreakTag(language), measure)) lines.push_back(std::move(line));
        } else {
            lines.push_back(para);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // A label that does not wrap and is wider than its box is set smaller to fit, down to the
    // smallest size a player is given to read (or its own size, when that is smaller).
    if (!style.wrap && width > 0) {
        float widest = 0;
        for (const auto& line : lines) widest = std::max(widest, measure(line));
        if (widest > width) fontSize = std::max(std::min(kSmallestFitSize, style.fontSize), fontSize * width / widest);
    }

    const int onScreen = std::max(1, int(std::lround(fontSize * out.pixelScale)));
    // English too small on screen to widen by a whole pixel is drawn at twice the size and
    // scaled down, so it keeps its weight in small windows.
    const int supersample = english && std::lround(float(onScreen) * kEnglishEmbolden) < 1 ? 2 : 1;
    const int px = onScreen * supersample;
    TTF_Font* font = OpenFont(primaryFace, px);
    if (!font) return out;
    // The fallback face (English's is the large CJK one) is opened at this size only for text
    // the primary face lacks a character of.
    bool lacks = false;
    for (char32_t cp : Decode(style.text))
        if (cp != '\n' && cp != '\r' && !IsSpace(cp) && !TTF_GlyphIsProvided32(font, Uint32(cp))) lacks = true;
    TTF_Font* fallback = lacks ? OpenFont(fallbackFace, px) : nullptr;
    const int outline = english ? int(std::lround(float(px) * kEnglishEmbolden)) : 0;
    TTF_Font* bold = outline > 0 ? OpenFont(primaryFace, px, outline) : nullptr;

    for (char32_t cp : Decode(style.text))
        if (cp != '\n' && cp != '\r' && !IsSpace(cp) && !TTF_GlyphIsProvided32(font, Uint32(cp)) &&
            !(fallback && TTF_GlyphIsProvided32(fallback, Uint32(cp))))
            ++out.missingGlyphs;

    std::vector<Coverage> drawn;
    int texW = 1;
    for (const auto& line : lines) {
        drawn.push_back(DrawLine(line, font, fallback, bold, outline));
        texW = std::max(texW, drawn.back().w);
    }
    const int height = TTF_FontHeight(font) + 2 * outline;
    // Comfortaa's own line distance is tight for wrapped lines; English keeps 1.3 sizes apart.
    const int lineSkip = english ? std::max(TTF_FontLineSkip(font), int(std::lround(float(px) * 1.3f)))
                                 : TTF_FontLineSkip(font);
    const float skip = float(lineSkip) * style.lineSpacing;
    int texH = std::max(1, int(std::ceil(skip * float(lines.size() - 1))) + height);
    auto tex = std::make_shared<Texture>(texW, texH);
    auto& dst = tex->pixels();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Coverage& c = drawn[i];
        if (c.w <= 0) continue;
        int x0 = Horizontal(style.alignment, 0) ? 0 : Horizontal(style.alignment, 1) ? (texW - c.w) / 2 : texW - c.w;
        int y0 = int(std::lround(skip * float(i)));
        for (int y = 0; y < c.h && y0 + y < texH; ++y) {
            const std::uint8_t* from = &c.a[std::size_t(y) * std::size_t(c.w)];
            std::uint8_t* to = &dst[(std::size_t(y0 + y) * std::size_t(texW) + std::size_t(x0)) * 4];
            for (int x = 0; x < c.w; ++x) {
                if (!from[x]) continue;
                std::uint8_t* p = to + std::size_t(x) * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = std::max(p[3], from[x]);
            }
        }
    }
    out.texture = supersample > 1 ? Downsampled(*tex, supersample) : tex;
    texW = out.texture->width();
    texH = out.texture->height();
    out.lines = std::move(lines);
    out.lineCount = int(out.lines.size());
    out.size = {float(texW) / out.pixelScale, float(texH) / out.pixelScale};
    return out;
}

}  // namespace

TextImage Render(const TextStyle& style, float width, float pixelScale) {
    {
        auto& a = A();
        std::lock_guard lock(a.mutex);
        const TextJob job{style, width, pixelScale};
        for (auto it = a.kept.begin(); it != a.kept.end(); ++it)
            if (it->first == job) {
                TextImage image = std::move(it->second);
                a.kept.erase(it);
                return image;
            }
    }
    return Lay(style, width, pixelScale);
}

void RenderAhead(const TextJob& job) {
    auto& a = A();
    auto kept = [&] {
        return std::any_of(a.kept.begin(), a.kept.end(), [&](const auto& k) { return k.first == job; });
    };
    {
        std::lock_guard lock(a.mutex);
        if (kept()) return;
    }
    TextImage image = Lay(job.style, job.width, job.pixelScale);
    std::lock_guard lock(a.mutex);
    if (kept()) return;
    a.kept.emplace_back(job, std::move(image));
    while (a.kept.size() > kMaxKeptAhead) a.kept.pop_front();
}

std::size_t KeptAhead() {
    auto& a = A();
    std::lock_guard lock(a.mutex);
    return a.kept.size();
}

}  // namespace engine::text
