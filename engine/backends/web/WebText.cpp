// Label layout and glyphs in the browser: the page's canvas measures and draws the text in bold,
// English in Comfortaa (which the page ships) and Japanese and Chinese in the device's CJK
// sans-serif (Noto Sans CJK where it is installed). Lines break by the engine's rules
// (engine/LineBreak.h) on widths measured at one size, as on the desktop.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/LineBreak.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/backends/web/WebCalls.h"

namespace engine::text {
namespace {

// Widths for line breaking are measured at this size, so a text breaks alike at every scale.
constexpr int kMeasurePixels = 64;
// English glyphs are grown by this fraction of the size on each side to match the CJK bold.
constexpr float kEnglishEmbolden = 0.015f;

int FontCode(TextLanguage language) {
    return language == TextLanguage::Chinese ? 1 : language == TextLanguage::English ? 2 : 0;
}

struct Metrics {
    float ascent = 0, descent = 0;
};

Metrics UseFont(TextLanguage language, int px) {
    float m[2] = {0, 0};
    nr_text_font(FontCode(language), px, m);
    return {m[0], m[1]};
}

double Width(std::string_view s) { return s.empty() ? 0 : nr_text_width(s.data(), int(s.size())); }

const char* BreakTag(TextLanguage language) {
    return language == TextLanguage::Chinese ? "zh" : language == TextLanguage::English ? "en" : "ja";
}

bool Horizontal(TextAlignment a, int column) { return int(a) % 3 == column; }

}  // namespace

std::string FontFile() { return "the page's fonts"; }
int FaceIndex(TextLanguage language) { return 0; }
std::string FaceFamily(TextLanguage language) {
    TextLanguage l = language == TextLanguage::Auto ? LanguageForApplication() : language;
    return l == TextLanguage::Chinese ? "Noto Sans CJK SC" : l == TextLanguage::English ? "Comfortaa" : "Noto Sans CJK JP";
}
void Shutdown() {}
void Warm(TextLanguage) {}  // the page's fonts are the browser's
// The page lays labels out on its own thread alone, so nothing is laid out ahead: each label is
// laid out when first drawn.
void RenderAhead(const TextJob&) {}
std::size_t KeptAhead() { return 0; }

TextImage Render(const TextStyle& style, float width, float pixelScale) {
    TextImage out;
    out.pixelScale = pixelScale > 0 ? pixelScale : 1;
    if (style.text.empty()) return out;
    const TextLanguage language = style.language == TextLanguage::Auto ? LanguageForApplication() : style.language;
    const int px = std::max(1, int(std::lround(style.fontSize * out.pixelScale)));

    UseFont(language, kMeasurePixels);
    const float unitsPerPixel = style.fontSize / float(kMeasurePixels);
    auto measure = [&](std::string_view piece) { return float(Width(piece)) * unitsPerPixel; };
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

    const Metrics metrics = UseFont(language, px);
    const int outline = language == TextLanguage::English ? int(std::lround(float(px) * kEnglishEmbolden)) : 0;
    std::vector<double> widths;
    int texW = 1;
    for (auto& line : lines) {
        widths.push_back(Width(line) + 2 * outline);
        texW = std::max(texW, int(std::ceil(widths.back())));
    }
    const int height = int(std::ceil(metrics.ascent + metrics.descent)) + 2 * outline;
    // Comfortaa's own line distance is tight for wrapped lines; English keeps 1.3 sizes apart.
    const float lineSkip = std::ceil(metrics.ascent + metrics.descent);
    const bool english = language == TextLanguage::English;
    const float skip = (english ? std::max(lineSkip, std::round(float(px) * 1.3f)) : lineSkip) * style.lineSpacing;
    const int texH = std::max(1, int(std::ceil(skip * float(lines.size() - 1))) + height);
    auto tex = std::make_shared<Texture>(texW, texH);
    nr_text_begin(texW, texH, outline);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        double w = widths[i];
        double x0 = Horizontal(style.alignment, 0) ? 0 : Horizontal(style.alignment, 1) ? (texW - w) / 2 : texW - w;
        double y0 = std::round(skip * float(i));
        nr_text_line(lines[i].data(), int(lines[i].size()), x0 + outline, y0 + outline + metrics.ascent);
    }
    auto& dst = tex->pixels();
    nr_text_end(dst.data(), texW, texH);
    // White glyphs, tinted when drawn.
    for (std::size_t i = 0; i < dst.size(); i += 4) dst[i] = dst[i + 1] = dst[i + 2] = 255;
    tex->MarkChanged();
    out.texture = tex;
    out.lines = std::move(lines);
    out.lineCount = int(out.lines.size());
    out.size = {float(texW) / out.pixelScale, float(texH) / out.pixelScale};
    return out;
}

}  // namespace engine::text
