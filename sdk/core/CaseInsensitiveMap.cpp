/*
 * Builds the folded keys under which CaseInsensitiveMap looks up its entries. FoldCase walks the
 * key's UTF-8, decodes two- and three-byte characters, maps each through Upper and encodes it
 * again with Append; bytes it does not decode are copied. Two keys count as the same when their
 * folded forms are equal byte for byte.
 */
#include "sdk/core/CaseInsensitiveMap.h"

namespace com::vettle::larkspurs {
namespace {

// The simple uppercase mapping of C within the blocks the header names; C itself elsewhere.
char32_t Upper(char32_t c) {
    constexpr char32_t kEven = ~char32_t(1);  // pairs with the capital at the even code point
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // Latin-1 and Latin Extended-A
    if (c == 0xB5) return 0x39C;  // micro sign: Greek capital mu
    // 0xF7 is the division sign; minus 32 it would become 0xD7, the multiplication sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    // Must come before the even-capital rule below, which would turn 0x131 into 0x130, the dotted
    // capital I.
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & kEven;
    // Here the capitals sit at odd code points: 0x13A becomes 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    // Greek and Coptic
    if (c == 0x371 || c == 0x373 || c == 0x377) return c - 1;
    if (c >= 0x37B && c <= 0x37D) return c + 130;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
    // Final sigma shares the capital of 0x3C3; minus 32 would hit the unassigned 0x3A2.
    if (c == 0x3C2) return 0x3A3;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    if (c >= 0x3D8 && c <= 0x3EF) return c & kEven;
    switch (c) {
        case 0x3D0: return 0x392;
        case 0x3D1: return 0x398;
        case 0x3D5: return 0x3A6;
        case 0x3D6: return 0x3A0;
        case 0x3D7: return 0x3CF;
        case 0x3F0: return 0x39A;
        case 0x3F1: return 0x3A1;
        case 0x3F2: return 0x3F9;
        case 0x3F3: return 0x37F;
        case 0x3F5: return 0x395;
        case 0x3F8: return 0x3F7;
        case 0x3FB: return 0x3FA;
        default: break;
    }
    // Cyrillic
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF)) return c & kEven;
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : c - 1;
    if (c == 0x4CF) return 0x4C0;
    // Fullwidth Latin
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
    return c;
}

// Needs no four-byte form: the input comes from sequences of at most three bytes, and Upper maps
// nothing beyond 0xFFFF.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string FoldCase(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (std::size_t i = 0; i < key.size();) {
        unsigned char b = static_cast<unsigned char>(key[i]);
        if (b < 0x80) {
            out += char(b >= 'a' && b <= 'z' ? b - 32 : b);
            ++i;
            continue;
        }
        // Two- and three-byte sequences hold every letter that has a mapping; the rest is copied.
        std::size_t n = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 0;
        bool valid = n > 0 && i + n <= key.size();
        char32_t c = n == 2 ? (b & 0x1F) : (b & 0x0F);
        for (std::size_t k = 1; valid && k < n; ++k) {
            unsigned char t = static_cast<unsigned char>(key[i + k]);
            valid = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        // Refuses overlong forms and surrogates. Without the check, 0xC1 0xA1 would decode to 0x61
        // and fold to the same key as the letter a.
        if (!valid || (n == 2 && c < 0x80) || (n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)))) {
            // Just one byte is copied, so a valid character right after a bad byte is still
            // decoded. Four-byte characters pass through this way unchanged.
            out += key[i];
            ++i;
            continue;
        }
        // For example, 0xC3 0xA4 decodes to 0xE4, maps to 0xC4 and is written as 0xC3 0x84.
        Append(out, Upper(c));
        i += n;
    }
    return out;
}

}  // namespace com::vettle::larkspurs
