/*
 * Parses JSON text into a Value tree and writes values back as JSON text. Parse drives nlohmann's
 * event parser, whose callbacks let Builder attach each value to the innermost open container; a
 * callback that returns false stops the parse, and the reason left in error becomes the
 * JsonException message. Writer works the other way, appending to one string while a stack of open
 * levels decides on commas and indentation. Numbers are kept as text in the tree, so the reader of
 * a value picks the numeric type later.
 */
#include "sdk/core/Json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "sdk/core/FloatText.h"

namespace com::vettle::larkspurs::json {
namespace {

// Builds a Value from the tokenizer's events without recursion.
class Builder {
public:
    using nj = nlohmann::json;
    // Open containers are tracked by pointers into this tree, so the builder must stay where it is
    // while parsing runs.
    Value root;
    std::string error;

    bool null() { return Add(Value{}); }
    bool boolean(bool b) {
        Value v;
        v.kind = Value::Kind::Bool;
        v.boolean = b;
        return Add(std::move(v));
    }
    bool number_integer(nj::number_integer_t n) { return Number(Value::Kind::Integer, std::to_string(n)); }
    bool number_unsigned(nj::number_unsigned_t n) { return Number(Value::Kind::Integer, std::to_string(n)); }
    // Keeps the source spelling and ignores the converted double, so no digits are lost before the
    // target type is known.
    bool number_float(nj::number_float_t, const nj::string_t& raw) { return Number(Value::Kind::Float, raw); }
    bool string(nj::string_t& s) {
        Value v;
        v.kind = Value::Kind::String;
        v.text = std::move(s);
        return Add(std::move(v));
    }
    // Needed by the event interface; parsing JSON text does not raise it.
    bool binary(nj::binary_t&) {
        error = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) { return Open(Value::Kind::Object); }
    bool end_object() { return CloseLevel(); }
    bool start_array(std::size_t) { return Open(Value::Kind::Array); }
    bool end_array() { return CloseLevel(); }
    // The name waits in the slot of the innermost object until Place moves it into the member it
    // belongs to.
    bool key(nj::string_t& k) {
        keys_.back() = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        error = "at byte " + std::to_string(position) + ": " + e.what();
        return false;
    }

private:
    bool Number(Value::Kind kind, std::string text) {
        Value v;
        v.kind = kind;
        v.text = std::move(text);
        return Add(std::move(v));
    }
    // Places V in the open container (or as the root) and returns where it lives.
    Value* Place(Value v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Value* parent = stack_.back();
        if (parent->kind == Value::Kind::Array) {
            parent->items.push_back(std::move(v));
            // This pointer survives later insertions. Only the innermost open container grows, so
            // a reallocation moves its closed children and never a container that is still on the
            // stack.
            return &parent->items.back();
        }
        parent->members.push_back(Member{std::move(keys_.back()), std::move(v)});
        return &parent->members.back().value;
    }
    bool Add(Value v) {
        Place(std::move(v));
        return true;
    }
    bool Open(Value::Kind kind) {
        // Refuses the container that would exceed the limit: if kMaxDepth were 2, [[1]] would pass
        // and [[[1]]] would fail. The limit also bounds recursive walks over the finished tree.
        if (stack_.size() >= std::size_t(kMaxDepth)) {
            error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        Value v;
        v.kind = kind;
        // Place has to run before the new key slot is added, because it takes the child's name
        // from the parent's slot. Arrays get a slot as well, unused, which keeps keys_ and stack_
        // the same length for CloseLevel.
        stack_.push_back(Place(std::move(v)));
        keys_.emplace_back();
        return true;
    }
    bool CloseLevel() {
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }
    std::vector<Value*> stack_;
    std::vector<std::string> keys_;
};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at S[I]; returns its length, or 0 when it is not valid UTF-8
// (overlong forms, surrogates and values above U+10FFFF are invalid).
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& c) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char lead = b(0);
    // The count of leading one bits gives the length: 0xC3 means 2 bytes, 0xE2 means 3, 0xF0 means
    // 4. A continuation byte in this position gives 0.
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    if (n == 1) {
        c = lead;
        return 1;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and the loop
    // makes (3 << 6) | 0x29 = 0xE9.
    c = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(k) & 0x3F);
    }
    // Smallest code point that needs each length, indexed by n. C0 80 decodes to 0, which is below
    // 0x80, and so is rejected as overlong.
    static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

template <class F>
std::string ShortestText(F value) {
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buf[64];
    auto [end, ec] = floattext::ToChars(buf, buf + sizeof buf, value);
    std::string text(buf, end);
    // A bare 5 becomes 5.0, and 1e+20 becomes 1.0e+20 just below, so the text shows a
    // floating-point value even when it is whole.
    if (text.find_first_of(".eE") == std::string::npos) return text + ".0";
    if (text.find('.') == std::string::npos) {
        auto e = text.find_first_of("eE");
        text.insert(e, ".0");
    }
    return text;
}

}  // namespace

// The wording completes the "expected ..., found ..." message that the codecs throw.
const char* Value::KindName() const {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a bool";
        case Kind::Integer:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "?";
}

Value Parse(std::string_view text) {
    // The tokenizer takes a NUL byte for the end of the input, which would let anything after
    // one pass unseen. No JSON text holds a raw NUL (inside strings it must be escaped).
    if (auto nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonException("invalid JSON at byte " + std::to_string(nul) + ": a NUL byte");
    Builder builder;
    // The final true asks for strict parsing: anything but whitespace after the first value is an
    // error, so "1 2" is refused.
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
    if (!ok) throw JsonException("invalid JSON " + (builder.error.empty() ? std::string("text") : builder.error));
    return std::move(builder.root);
}

// Returns a narrower view of the caller's buffer, without copying, so that buffer must outlive the
// result. Repeated marks are removed too.
std::string_view StripByteOrderMarks(std::string_view text) {
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    while (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    while (text.ends_with(kBom)) text.remove_suffix(kBom.size());
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds ASCII letters only; the bytes of accented letters must match exactly.
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::string Quote(std::string_view s) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = 0;
        std::size_t n = DecodeUtf8(s, i, c);
        if (n == 0) {
            AppendUtf8(out, 0xFFFD);
            // Moves on by one byte, not by the length the lead byte promised, so a valid character
            // after a broken one is still found. A cut-off E2 82 gives two replacement characters.
            ++i;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x85 || c == 0x2028 || c == 0x2029) {
                    out += "\\u";
                    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 15];
                } else {
                    out.append(s.substr(i, n));
                }
        }
        i += n;
    }
    out += '"';
    return out;
}

// Separate from DoubleText so that the conversion sees a float: 0.1f widened to double is about
// 0.10000000149, which would need many more digits.
std::string FloatText(float value) {
    return ShortestText(value);
}
std::string DoubleText(double value) {
    return ShortestText(value);
}

// ----- Writer -----

void Writer::NewLine() {
    if (!indented_) return;
    out_ += '\n';
    out_.append(levels_.size() * 2, ' ');
}

void Writer::BeforeValue() {
    // A value after its key needs neither comma nor new line, as Key has already dealt with both.
    // In {"a":1,"b":2} the count goes up once per key, and the comma comes from the second.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    if (levels_.back().count++ > 0) out_ += ',';
    NewLine();
}

void Writer::BeginObject() {
    // Must come before the push, so that the new container is counted as an element of its parent
    // and not of itself.
    BeforeValue();
    out_ += '{';
    levels_.push_back({true});
}

void Writer::BeginArray() {
    BeforeValue();
    out_ += '[';
    levels_.push_back({false});
}

void Writer::Close(char bracket) {
    bool any = levels_.back().count > 0;
    // Popped before NewLine, so the closing bracket is indented like the line that opened the
    // container. An empty container skips the new line and prints as {} or []. A level must be
    // open when this is called.
    levels_.pop_back();
    if (any) NewLine();
    out_ += bracket;
}

void Writer::EndObject() {
    Close('}');
}
void Writer::EndArray() {
    Close(']');
}

void Writer::Key(std::string_view name) {
    BeforeValue();
    out_ += Quote(name);
    out_ += indented_ ? ": " : ":";
    afterKey_ = true;
}

void Writer::String(std::string_view value) {
    BeforeValue();
    out_ += Quote(value);
}

void Writer::Integer(std::int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void Writer::Unsigned(std::uint64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void Writer::Float(float value) {
    BeforeValue();
    out_ += FloatText(value);
}

void Writer::Double(double value) {
    BeforeValue();
    out_ += DoubleText(value);
}

void Writer::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void Writer::Null() {
    BeforeValue();
    out_ += "null";
}

void Writer::Write(const Value& v) {
    // Documents come from Parse, whose depth is limited, so recursion is bounded.
    switch (v.kind) {
        case Value::Kind::Null:
            Null();
            break;
        case Value::Kind::Bool:
            Bool(v.boolean);
            break;
        case Value::Kind::Integer:
        case Value::Kind::Float:
            // The stored number text goes out unchanged, so a parsed 1.50 is written as 1.50 and
            // not reformatted. Unlike the other cases, this one calls no helper that would place
            // the comma, so it does that itself.
            BeforeValue();
            out_ += v.text;
            break;
        case Value::Kind::String:
            String(v.text);
            break;
        case Value::Kind::Array:
            BeginArray();
            for (auto& item : v.items) Write(item);
            EndArray();
            break;
        case Value::Kind::Object:
            BeginObject();
            for (auto& [name, member] : v.members) {
                Key(name);
                Write(member);
            }
            EndObject();
            break;
    }
}

}  // namespace com::vettle::larkspurs::json
