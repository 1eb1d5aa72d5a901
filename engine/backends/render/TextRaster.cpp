// Label layout and glyph rendering with SDL_ttf over Noto Sans CJK.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace engine::text {
namespace {

constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto-cjk/NotoSansCJK-Regular.ttc",
};
constexpr int kMaxFaces = 32;
// Counts face and size pairs, not faces; reaching it makes OpenFont close the whole cache.
constexpr std::size_t kMaxOpenFonts = 48;

struct Fonts {
    bool initialised = false;
    bool searched = false;
    std::string file;
    std::map<TextLanguage, int> faces;
    std::map<TextLanguage, std::string> families;
    std::map<std::pair<int, int>, TTF_Font*> open;  // (face, pixel size)
};

// Init calls this before it registers its exit handler, so the static is built first and destroyed
// last, and the handler still finds the map alive.
Fonts& F() {
    static Fonts fonts;
    return fonts;
}

// Every language except Chinese shares the JP family.
const char* WantedFamily(TextLanguage language) {
    return language == TextLanguage::Chinese ? "Noto Sans CJK SC" : "Noto Sans CJK JP";
}

// Returns true once the library runs and a font file is known. A failed library start is tried
// again on the next call, but the file search happens once, so a missing font stays missing for
// the whole run and is logged a single time.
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
    if (!f.searched) {
        f.searched = true;
        // A shipped font wins; the system paths are tried in order and only while no file has been
        // chosen.
        if (auto shipped = Resources::FindFile("Fonts/NotoSansCJK-Regular", {".ttc", ".otf", ".ttf"})) f.file = *shipped;
        for (const char* path : kSystemFonts)
            if (f.file.empty() && fs::Exists(path)) f.file = path;
        if (f.file.empty()) LogError("Text: no Noto Sans CJK font found (install fonts-noto-cjk)");
    }
    return !f.file.empty();
}

// Picks the face of FILE whose family is the language's, by its name; the first face when the
// file has no such family (a subset font with one face).
int FindFace(TextLanguage language) {
    auto& f = F();
    // The answer is cached per language, so the faces are probed, and a missing family is warned
    // about, once. Init must have found a file before this runs.
    if (auto it = f.faces.find(language); it != f.faces.end()) return it->second;
    const std::string wanted = WantedFamily(language);
    int chosen = -1;
    std::string family;
    for (int i = 0; i < kMaxFaces && chosen < 0; ++i) {
        TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), 16, i);
        // A face index that will not open is taken as the end of the collection.
        if (!font) break;
        const char* fam = TTF_FontFaceFamilyName(font);
        const char* style = TTF_FontFaceStyleName(font);
        if (fam && wanted == fam && (!style || std::string(style) == "Regular")) {
            chosen = i;
            family = fam;
        }
        TTF_CloseFont(font);
    }
    if (chosen < 0) {
        LogWarning("Text: " + f.file + " has no face \"" + wanted + "\"; using its first face");
        chosen = 0;
        if (TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), 16, 0)) {
            if (const char* fam = TTF_FontFaceFamilyName(font)) family = fam;
            TTF_CloseFont(font);
        }
    }
    f.faces[language] = chosen;
    f.families[language] = family;
    return chosen;
}

// The cache owns the returned font. A later call may close it when the cache is full, so use the
// pointer before asking for another font and never close it yourself.
TTF_Font* OpenFont(TextLanguage language, int pixels) {
    if (!Init()) return nullptr;
    auto& f = F();
    int face = FindFace(language);
    // Keyed by face rather than language, so languages that resolve to the same face share one
    // open font per size.
    auto key = std::make_pair(face, pixels);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    if (f.open.size() >= kMaxOpenFonts) {
        for (auto& [k, font] : f.open) TTF_CloseFont(font);
        f.open.clear();
    }
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixels, face);
    if (!font) {
        LogError("Text: cannot open " + f.file + ": " + TTF_GetError());
        return nullptr;
    }
    f.open[key] = font;
    return font;
}

// UTF-8 decoding with byte offsets; malformed bytes become U+FFFD.
struct Glyph {
    char32_t cp;
    std::size_t begin, end;
};

// Each glyph keeps its byte range, so Wrap can count in characters yet cut the original string.
// For example, C3 A9 has length 2: C3 & 1F gives 3, and (3 << 6) | 29 gives U+00E9, with begin 0
// and end 2.
std::vector<Glyph> Decode(const std::string& s) {
    std::vector<Glyph> out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = 0xFFFD;
        // An invalid lead byte, or a sequence cut off by the end of the string, uses up one byte,
        // so the loop still advances.
        if (len == 0 || i + len > s.size()) len = 1;
        else {
            cp = len == 1 ? c : c & (0xFF >> (len + 1));
            for (int k = 1; k < len; ++k) {
                unsigned char cc = s[i + k];
                if ((cc >> 6) != 2) {
                    cp = 0xFFFD;
                    // Stops before the byte that broke the sequence, so that byte is decoded
                    // afresh: C3 41 gives U+FFFD and then "A".
                    len = k;
                    break;
                }
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        out.push_back({cp, i, i + std::size_t(len)});
        i += std::size_t(len);
    }
    return out;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters that must not begin a line (closing marks, small kana, prolonged sound mark).
bool NoLineStart(char32_t c) {
    static const std::u32string set = U"、。，．,.？！?!」』）)］〕〉》】ー～・…ぁぃぅぇぉっゃゅょァィゥェォッャュョ：；:;";
    return set.find(c) != std::u32string::npos;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Splits PARAGRAPH into lines no wider than MAX_PX.
void Wrap(TTF_Font* font, const std::string& paragraph, int maxPx, std::vector<std::string>& lines) {
    std::vector<Glyph> g = Decode(paragraph);
    std::size_t pos = 0;
    while (pos < g.size()) {
        std::string rest = paragraph.substr(g[pos].begin);
        int extent = 0, count = 0;
        // If measuring fails, everything left counts as fitting and goes out as one line, which
        // ends the loop.
        if (TTF_MeasureUTF8(font, rest.c_str(), maxPx, &extent, &count) != 0) count = int(g.size() - pos);
        if (std::size_t(count) >= g.size() - pos) {
            lines.push_back(rest);
            return;
        }
        std::size_t fit = pos + std::max(count, 1);  // first glyph that does not fit
        std::size_t brk = 0;
        // Searches backwards from the first glyph that does not fit. With "日本語。" and room for
        // three glyphs, a break before "。" is refused because it may not start a line, so the
        // break moves back one: "日本" and then "語。".
        for (std::size_t b = fit; b > pos; --b) {
            // A break before glyph b.
            bool allowed = IsSpace(g[b].cp) || IsSpace(g[b - 1].cp) || IsCjk(g[b].cp) || IsCjk(g[b - 1].cp);
            if (allowed && !NoLineStart(g[b].cp)) {
                brk = b;
                break;
            }
        }
        if (brk == 0) brk = fit;  // one long word: break it where it stops fitting
        // Spaces around the break belong to neither line: those before it are trimmed here, and
        // those after it are skipped before the next line starts.
        std::size_t end = brk;
        while (end > pos && IsSpace(g[end - 1].cp)) --end;
        lines.push_back(paragraph.substr(g[pos].begin, (end > pos ? g[end - 1].end : g[pos].begin) - g[pos].begin));
        pos = brk;
        while (pos < g.size() && IsSpace(g[pos].cp)) ++pos;
    }
}

// Relies on TextAlignment listing its values in rows of three, ordered left, centre, right;
// reordering the enum changes where lines are placed.
bool Horizontal(TextAlignment a, int column) { return int(a) % 3 == column; }

}  // namespace

// Empty when no font could be set up, since the result of Init is not passed on.
std::string FontFile() {
    Init();
    return F().file;
}

int FaceIndex(TextLanguage language) {
    if (!Init()) return -1;
    return FindFace(language == TextLanguage::Auto ? LanguageForApplication() : language);
}

std::string FaceFamily(TextLanguage language) {
    // FaceIndex has to run first, because its face search is what fills families.
    if (FaceIndex(language) < 0) return "";
    return F().families[language == TextLanguage::Auto ? LanguageForApplication() : language];
}

// Closes the fonts but keeps the file and face choices, so a later OpenFont simply reopens what it
// needs.
void Shutdown() {
    auto& f = F();
    for (auto& [k, font] : f.open) TTF_CloseFont(font);
    f.open.clear();
}

// Lays the text out in whole pixels at width * pixelScale, draws each line to its own surface,
// then merges them into one texture. Empty text or an unavailable font returns an image with no
// texture.
TextImage Render(const TextStyle& style, float width, float pixelScale) {
    TextImage out;
    out.pixelScale = pixelScale > 0 ? pixelScale : 1;
    if (style.text.empty()) return out;
    TextLanguage language = style.language == TextLanguage::Auto ? LanguageForApplication() : style.language;
    int px = std::max(1, int(std::lround(style.fontSize * out.pixelScale)));
    TTF_Font* font = OpenFont(language, px);
    if (!font) return out;

    for (const Glyph& g : Decode(style.text))
        if (g.cp != '\n' && g.cp != '\r' && !IsSpace(g.cp) && !TTF_GlyphIsProvided32(font, Uint32(g.cp))) ++out.missingGlyphs;

    std::vector<std::string> lines;
    // A width that comes to zero or less turns wrapping off, even when the style asks for it.
    int maxPx = int(std::floor(width * out.pixelScale));
    std::size_t start = 0;
    // The <= lets a trailing newline produce a final empty line: "a\n" has size 2, start becomes
    // 2, and an empty second line is added.
    while (start <= style.text.size()) {
        auto nl = style.text.find('\n', start);
        std::string para = style.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (style.wrap && maxPx > 0 && !para.empty()) Wrap(font, para, maxPx, lines);
        else lines.push_back(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    std::vector<SDL_Surface*> rendered;
    int texW = 1;
    for (auto& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = conv;
        }
        // Null entries for empty or failed lines are kept, so each index still matches its line
        // and the row is left blank.
        rendered.push_back(s);
        if (s) texW = std::max(texW, s->w);
    }
    const int height = TTF_FontHeight(font);
    const float skip = float(TTF_FontLineSkip(font)) * style.lineSpacing;
    // The last line needs its full height, not just a skip: three lines with a skip of 30 and a
    // height of 24 give 60 + 24 = 84. There is at least one line here, so the subtraction cannot
    // wrap.
    const int texH = std::max(1, int(std::ceil(skip * float(lines.size() - 1))) + height);
    auto tex = std::make_shared<Texture>(texW, texH);
    auto& dst = tex->pixels();
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        // Lines are aligned within the widest line, not within the requested width.
        int x0 = Horizontal(style.alignment, 0) ? 0 : Horizontal(style.alignment, 1) ? (texW - s->w) / 2 : texW - s->w;
        int y0 = int(std::lround(skip * float(i)));
        SDL_LockSurface(s);
        for (int y = 0; y < s->h && y0 + y < texH; ++y) {
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                // The conversion above guarantees ARGB8888, which puts alpha in the top byte.
                Uint8 a = Uint8(row[x] >> 24);
                if (!a) continue;
                std::uint8_t* p = &dst[(std::size_t(y0 + y) * texW + std::size_t(x0 + x)) * 4];
                p[0] = p[1] = p[2] = 255;
                // Where neighbouring lines overlap, the stronger coverage wins, so a later line's
                // faint edge does not erase an earlier glyph.
                p[3] = std::max(p[3], a);
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    out.texture = tex;
    out.lineCount = int(lines.size());
    // Converts back to layout units: 300 pixels at a scale of 2 report a width of 150.
    out.size = {float(texW) / out.pixelScale, float(texH) / out.pixelScale};
    return out;
}

}  // namespace engine::text
