#pragma once
// Engine-internal, for the text backends: UTF-8 decoding and where a label's lines may break
// (between words, or between any two CJK characters, never before a closing mark).
#include <algorithm>
#include <string>
#include <vector>

namespace engine::textlayout {

// UTF-8 decoding with byte offsets; malformed bytes become U+FFFD.
struct Glyph {
    char32_t cp;
    std::size_t begin, end;
};

inline std::vector<Glyph> Decode(const std::string& s) {
    std::vector<Glyph> out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = 0xFFFD;
        if (len == 0 || i + len > s.size()) len = 1;
        else {
            cp = len == 1 ? c : c & (0xFF >> (len + 1));
            for (int k = 1; k < len; ++k) {
                unsigned char cc = s[i + k];
                if ((cc >> 6) != 2) {
                    cp = 0xFFFD;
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

inline bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters that must not begin a line (closing marks, small kana, prolonged sound mark).
inline bool NoLineStart(char32_t c) {
    static const std::u32string set = U"、。，．,.？！?!」』）)］〕〉》】ー～・…ぁぃぅぇぉっゃゅょァィゥェォッャュョ：；:;";
    return set.find(c) != std::u32string::npos;
}

inline bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Splits PARAGRAPH into lines, where FITS(rest) says how many characters of the text REST fit
// the line's width (at least all of them when the whole rest fits; size_t(-1) when unknown).
template <class Fits>
void Wrap(const std::string& paragraph, std::vector<std::string>& lines, Fits fits) {
    std::vector<Glyph> g = Decode(paragraph);
    std::size_t pos = 0;
    while (pos < g.size()) {
        std::string rest = paragraph.substr(g[pos].begin);
        std::size_t count = fits(rest);
        if (count >= g.size() - pos) {
            lines.push_back(rest);
            return;
        }
        std::size_t fit = pos + std::max<std::size_t>(count, 1);  // first glyph that does not fit
        std::size_t brk = 0;
        for (std::size_t b = fit; b > pos; --b) {
            // A break before glyph b.
            bool allowed = IsSpace(g[b].cp) || IsSpace(g[b - 1].cp) || IsCjk(g[b].cp) || IsCjk(g[b - 1].cp);
            if (allowed && !NoLineStart(g[b].cp)) {
                brk = b;
                break;
            }
        }
        if (brk == 0) brk = fit;  // one long word: break it where it stops fitting
        std::size_t end = brk;
        while (end > pos && IsSpace(g[end - 1].cp)) --end;
        lines.push_back(paragraph.substr(g[pos].begin, (end > pos ? g[end - 1].end : g[pos].begin) - g[pos].begin));
        pos = brk;
        while (pos < g.size() && IsSpace(g[pos].cp)) ++pos;
    }
}

}  // namespace engine::textlayout
