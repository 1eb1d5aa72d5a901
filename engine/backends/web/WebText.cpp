// Label layout and glyphs in the browser: the page's canvas measures and draws the text with the
// device's CJK sans-serif fonts (Noto Sans CJK where it is installed); lines break as on the
// desktop.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/backends/TextLayout.h"
#include "engine/backends/web/WebCalls.h"

namespace engine::text {
namespace {

struct Metrics {
    float ascent = 0, descent = 0;
};

Metrics UseFont(TextLanguage language, int px) {
    float m[2] = {0, 0};
    nr_text_font(language == TextLanguage::Chinese ? 1 : 0, px, m);
    return {m[0], m[1]};
}

double Width(const std::string& s, std::size_t bytes) {
    return nr_text_width(s.data(), int(bytes));
}

// How many characters of REST fit MAX_PX: the longest prefix whose width fits, by halving.
std::size_t Fitting(const std::string& rest, int maxPx) {
    std::vector<textlayout::Glyph> g = textlayout::Decode(rest);
    if (Width(rest, rest.size()) <= maxPx) return g.size();
    std::size_t lo = 0, hi = g.size();  // lo fits, hi does not
    while (hi - lo > 1) {
        std::size_t mid = (lo + hi) / 2;
        if (Width(rest, g[mid - 1].end) <= maxPx)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

bool Horizontal(TextAlignment a, int column) {
    return int(a) % 3 == column;
}

}  // namespace

std::string FontFile() {
    return "the browser's sans-serif CJK fonts";
}
int FaceIndex(TextLanguage language) {
    return 0;
}
std::string FaceFamily(TextLanguage language) {
    TextLanguage l = language == TextLanguage::Auto ? LanguageForApplication() : language;
    return l == TextLanguage::Chinese ? "Noto Sans CJK SC" : "Noto Sans CJK JP";
}
void Shutdown() {}

TextImage Render(const TextStyle& style, float width, float pixelScale) {
    TextImage out;
    out.pixelScale = pixelScale > 0 ? pixelScale : 1;
    if (style.text.empty()) return out;
    TextLanguage language = style.language == TextLanguage::Auto ? LanguageForApplication() : style.language;
    int px = std::max(1, int(std::lround(style.fontSize * out.pixelScale)));
    Metrics metrics = UseFont(language, px);

    std::vector<std::string> lines;
    int maxPx = int(std::floor(width * out.pixelScale));
    std::size_t start = 0;
    while (start <= style.text.size()) {
        auto nl = style.text.find('\n', start);
        std::string para = style.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (style.wrap && maxPx > 0 && !para.empty())
            textlayout::Wrap(para, lines, [&](const std::string& rest) { return Fitting(rest, maxPx); });
        else
            lines.push_back(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    std::vector<double> widths;
    int texW = 1;
    for (auto& line : lines) {
        widths.push_back(line.empty() ? 0 : Width(line, line.size()));
        texW = std::max(texW, int(std::ceil(widths.back())));
    }
    const int height = int(std::ceil(metrics.ascent + metrics.descent));
    const float skip = float(height) * style.lineSpacing;
    const int texH = std::max(1, int(std::ceil(skip * float(lines.size() - 1))) + height);
    auto tex = std::make_shared<Texture>(texW, texH);
    nr_text_begin(texW, texH);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        double w = widths[i];
        double x0 = Horizontal(style.alignment, 0) ? 0 : Horizontal(style.alignment, 1) ? (texW - w) / 2 : texW - w;
        double y0 = std::round(skip * float(i));
        nr_text_line(lines[i].data(), int(lines[i].size()), x0, y0 + metrics.ascent);
    }
    auto& dst = tex->pixels();
    nr_text_end(dst.data(), texW, texH);
    // White glyphs, tinted when drawn.
    for (std::size_t i = 0; i < dst.size(); i += 4) dst[i] = dst[i + 1] = dst[i + 2] = 255;
    tex->MarkChanged();
    out.texture = tex;
    out.lineCount = int(lines.size());
    out.size = {float(texW) / out.pixelScale, float(texH) / out.pixelScale};
    return out;
}

}  // namespace engine::text
