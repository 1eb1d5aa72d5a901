#include "engine/LineBreak.h"

#if __has_include(<linebreak.h>)
#include <linebreak.h>
#define NR_HAS_UNIBREAK 1
#endif

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace engine::text {
namespace {

struct Char {
    char32_t cp;
    std::size_t begin, end;  // byte range
};

// UTF-8 decoding with byte offsets; a malformed byte stands for itself as U+FFFD.
std::vector<Char> Decode(std::string_view s) {
    std::vector<Char> out;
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
        out.push_back({cp, i, i + len});
        i += len;
    }
    return out;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool IsDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }

bool IsKanaOrHan(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

// A break after a space or a comma, full stop or mark of a sentence's end: where a reader pauses.
bool AfterPause(char32_t c) {
    static const std::u32string set = U" \t\u3000、。，．！？,.!?";
    return set.find(c) != std::u32string::npos;
}

// The characters of FROM..TO that are not spaces.
int Visible(const std::vector<Char>& chars, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from; i < to; ++i)
        if (!IsSpace(chars[i].cp)) ++n;
    return n;
}

#ifdef NR_HAS_UNIBREAK
void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
}
#else
// Builds without libunibreak (the browser's) break after spaces and dashes and beside any wide
// (CJK) character; the Japanese rules below apply to these as to the library's.
bool IsWide(char32_t c) { return IsKanaOrHan(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF); }
bool SimpleBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;
    return IsSpace(before) || before == '-' || IsWide(before) || IsWide(after);
}
#endif

}  // namespace

bool NoLineStart(char32_t c) {
    static const std::u32string set =
        U"、。，．,.：；:;？！?!‼⁇⁈⁉」』）)］]｝}〕〉》】〙〗〟’”｠»"
        U"ヽヾーァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎゕゖㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々〻"
        U"‐゠–〜～・…‥";
    return set.find(c) != std::u32string::npos;
}

bool NoLineEnd(char32_t c) {
    static const std::u32string set = U"「『（(［[｛{〔〈《【〘〖〝‘“｟«";
    return set.find(c) != std::u32string::npos;
}

std::vector<std::size_t> BreakOpportunities(std::string_view paragraph, const char* language) {
    std::vector<std::size_t> out;
    if (paragraph.empty()) return out;
    const std::vector<Char> chars = Decode(paragraph);
#ifdef NR_HAS_UNIBREAK
    InitLibrary();
    std::vector<char> brks(paragraph.size());
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(paragraph.data()), paragraph.size(), language, brks.data());
#endif
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
#ifdef NR_HAS_UNIBREAK
        const char b = brks[chars[i].end - 1];
        if (b != LINEBREAK_ALLOWBREAK && b != LINEBREAK_MUSTBREAK) continue;
#else
        if (!SimpleBreakBetween(chars[i].cp, chars[i + 1].cp)) continue;
#endif
        if (NoLineStart(chars[i + 1].cp) || NoLineEnd(chars[i].cp)) continue;
        // A number keeps its counter: "3時", "5つ", "4个".
        if (IsDigit(chars[i].cp) && IsKanaOrHan(chars[i + 1].cp)) continue;
        out.push_back(chars[i + 1].begin);
    }
    return out;
}

std::vector<std::string> BreakLines(std::string_view paragraph, float maxWidth, const char* language,
                                    const MeasureFn& measure) {
    const std::vector<Char> chars = Decode(paragraph);
    const std::size_t n = chars.size();
    // Break opportunities as character indices.
    std::vector<std::size_t> allowed;
    {
        std::vector<std::size_t> bytes = BreakOpportunities(paragraph, language);
        std::size_t c = 0;
        for (std::size_t b : bytes) {
            while (c < n && chars[c].begin < b) ++c;
            allowed.push_back(c);
        }
    }
    // The text of characters FROM..TO without the spaces at its end.
    auto piece = [&](std::size_t from, std::size_t to) {
        while (to > from && IsSpace(chars[to - 1].cp)) --to;
        if (to <= from) return std::string_view();
        return paragraph.substr(chars[from].begin, chars[to - 1].end - chars[from].begin);
    };
    std::map<std::pair<std::size_t, std::size_t>, float> widths;
    auto widthOf = [&](std::size_t from, std::size_t to) {
        auto [it, added] = widths.try_emplace({from, to}, 0.0f);
        if (added) it->second = measure(piece(from, to));
        return it->second;
    };
    auto skipSpaces = [&](std::size_t i) {
        while (i < n && IsSpace(chars[i].cp)) ++i;
        return i;
    };
    // Each line as long as WIDTH allows: the first character of each line, and how many lines
    // had to be cut inside a word.
    struct Filled {
        std::vector<std::size_t> starts;
        int cuts = 0;
    };
    auto fill = [&](float width) {
        auto fits = [&](std::size_t from, std::size_t to) { return widthOf(from, to) <= width; };
        Filled filled;
        auto& starts = filled.starts;
        std::size_t start = skipSpaces(0);
        while (start < n) {
            starts.push_back(start);
            if (fits(start, n)) break;
            std::size_t next = 0;
            for (std::size_t a : allowed) {
                if (a <= start) continue;
                if (!fits(start, a)) break;
                next = a;
            }
            if (next != 0 && !AfterPause(chars[next - 1].cp)) {
                // A line that can end at a pause and still be half full ends there: "青「B=6」、" keeps
                // the next colour with its code.
                for (auto it = std::find(allowed.rbegin(), allowed.rend(), next); it != allowed.rend(); ++it) {
                    if (*it <= start || widthOf(start, *it) < width / 2) break;
                    if (AfterPause(chars[*it - 1].cp)) {
                        next = *it;
                        break;
                    }
                }
            }
            if (next == 0) {
                // Nothing breakable fits: cut where the characters stop fitting, one at the least.
                next = start + 1;
                while (next < n && fits(start, next + 1)) ++next;
                ++filled.cuts;
            }
            start = skipSpaces(next);
        }
        return filled;
    };

    const Filled widest = fill(maxWidth);
    std::vector<std::size_t> starts = widest.starts;
    if (starts.empty()) return {};
    // Lines of even length: the narrowest width that needs no more lines and cuts no more words.
    if (starts.size() >= 2) {
        float narrow = 0, wide = maxWidth;
        for (int step = 0; step < 16 && wide - narrow > 0.25f; ++step) {
            const float mid = (narrow + wide) / 2;
            const Filled tried = fill(mid);
            if (tried.starts.size() <= starts.size() && tried.cuts <= widest.cuts) wide = mid;
            else narrow = mid;
        }
        starts = fill(wide).starts;
    }
    auto fits = [&](std::size_t from, std::size_t to) { return widthOf(from, to) <= maxWidth; };

    // A last line of one or two characters that evening out left takes characters from the line
    // above, breaking it at the latest opportunity that leaves the last line longer, still
    // fitting, and the line above with three characters or more.
    if (starts.size() >= 2) {
        const std::size_t lastStart = starts.back(), prevStart = starts[starts.size() - 2];
        if (Visible(chars, lastStart, n) <= 2) {
            for (auto it = allowed.rbegin(); it != allowed.rend(); ++it) {
                const std::size_t a = *it;
                if (a >= lastStart) continue;
                if (a <= prevStart || !fits(a, n)) break;
                if (Visible(chars, a, n) <= 2) continue;
                if (Visible(chars, prevStart, a) < 3) break;
                starts.back() = a;
                break;
            }
        }
    }

    std::vector<std::string> lines;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        std::size_t to = i + 1 < starts.size() ? starts[i + 1] : n;
        lines.emplace_back(piece(starts[i], to));
    }
    return lines;
}

}  // namespace engine::text
