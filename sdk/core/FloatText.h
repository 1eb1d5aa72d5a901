#pragma once
// Floating-point numbers to and from text as std::to_chars and std::from_chars do (the shortest
// text that reads back as the same number). A standard library without their floating-point
// forms gets the same text from printf digits and strtod.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace com::vettle::larkspurs::floattext {

// The forms built on printf and strtod, for every standard library (tests compare them with
// the standard ones where those exist).
namespace detail {
template <class F>
F Parse(const char* text, char** end) {
    if constexpr (std::is_same_v<F, float>)
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}
}  // namespace detail

// Finite values only: the callers write NaN and the infinities themselves.
template <class F>
std::to_chars_result PortableToChars(char* first, char* last, F value) {
    constexpr int kMaxDigits = std::is_same_v<F, float> ? 9 : 17;
    char sci[64];
    for (int precision = 0; precision < kMaxDigits; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, double(value));
        if (detail::Parse<F>(sci, nullptr) == value) break;
    }
    // SCI is "-d.ddde+XX": its digits and exponent give the fixed form; the shorter one wins,
    // fixed on a tie, as std::to_chars chooses.
    std::string s(sci), digits, sign;
    if (s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    auto e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    std::string fixed;
    const int n = int(digits.size());
    if (exponent >= n - 1) {
        // A whole number is written out exactly, as printf's %f does, not padded with zeros.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", double(value < 0 ? -value : value));
        fixed = whole;
    } else if (exponent >= 0)
        fixed = digits.substr(0, std::size_t(exponent + 1)) + "." + digits.substr(std::size_t(exponent + 1));
    else
        fixed = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    if (digits == "0") fixed = "0";
    std::string out = sign + (fixed.size() <= s.size() ? fixed : s);
    if (std::ptrdiff_t(out.size()) > last - first) return {last, std::errc::value_too_large};
    for (char c : out) *first++ = c;
    return {first, std::errc()};
}

template <class F>
std::from_chars_result PortableFromChars(const char* first, const char* last, F& value) {
    // The longest prefix in from_chars's grammar: [-](digits[.digits] | .digits)[e[+|-]digits],
    // or inf, infinity, nan. strtod alone would also take a plus sign, spaces and hexadecimal.
    auto at = [&](const char* p) { return p < last ? *p : '\0'; };
    auto digit = [&](const char* p) { return at(p) >= '0' && at(p) <= '9'; };
    auto word = [&](const char* p, const char* w) {
        for (; *w; ++w, ++p)
            if ((at(p) | 0x20) != *w) return false;
        return true;
    };
    const char* p = first;
    if (at(p) == '-') ++p;
    const char* end = nullptr;
    if (word(p, "infinity"))
        end = p + 8;
    else if (word(p, "inf"))
        end = p + 3;
    else if (word(p, "nan"))
        end = p + 3;
    else {
        const char* q = p;
        while (digit(q)) ++q;
        bool any = q > p;
        if (at(q) == '.') {
            const char* f = ++q;
            while (digit(q)) ++q;
            any = any || q > f;
        }
        if (!any) return {first, std::errc::invalid_argument};
        if ((at(q) | 0x20) == 'e') {
            const char* e = q + 1;
            if (at(e) == '+' || at(e) == '-') ++e;
            if (digit(e)) {
                while (digit(e)) ++e;
                q = e;
            }
        }
        end = q;
    }
    std::string text(first, end);
    errno = 0;
    F parsed = detail::Parse<F>(text.c_str(), nullptr);
    // strtod also reports a subnormal result as a range error; only overflow and underflow to
    // zero are out of range.
    if (errno == ERANGE &&
        (parsed == 0 || parsed > std::numeric_limits<F>::max() || parsed < -std::numeric_limits<F>::max()))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

#if defined(__cpp_lib_to_chars)

template <class F>
std::to_chars_result ToChars(char* first, char* last, F value) {
    return std::to_chars(first, last, value);
}
template <class F>
std::from_chars_result FromChars(const char* first, const char* last, F& value) {
    return std::from_chars(first, last, value);
}

#else

template <class F>
std::to_chars_result ToChars(char* first, char* last, F value) {
    return PortableToChars(first, last, value);
}
template <class F>
std::from_chars_result FromChars(const char* first, const char* last, F& value) {
    return PortableFromChars(first, last, value);
}

#endif

}  // namespace com::vettle::larkspurs::floattext
