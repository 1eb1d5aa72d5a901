#pragma once
// The SDK's JSON document, reader and writer. The reader keeps members in document order and
// numbers as their text (so a float reads back exactly), rejects invalid UTF-8 and anything
// after the value, and limits nesting. The writer writes compact or indented text; floats read
// back to the same value and always carry a decimal point; invalid UTF-8 in strings becomes
// U+FFFD so that whatever is written can be read again.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace com::vettle::larkspurs::json {

class JsonException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Member;

class Value {
public:
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;  // a string's value, or a number's text
    std::vector<Value> items;
    std::vector<Member> members;

    bool IsNull() const { return kind == Kind::Null; }
    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
    const char* KindName() const;
};

struct Member {
    std::string name;
    Value value;
};

constexpr int kMaxDepth = 256;

// Parses the whole of TEXT as one JSON value. Throws JsonException with the reason.
Value Parse(std::string_view text);

// TEXT without U+FEFF (byte-order marks) at either end.
std::string_view StripByteOrderMarks(std::string_view text);

class Writer {
public:
    explicit Writer(bool indented) : indented_(indented) {}
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    void String(std::string_view value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void Null();
    void Write(const Value& value);
    const std::string& text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    struct Level {
        bool object;
        int count = 0;
    };
    void BeforeValue();
    void NewLine();
    void Close(char bracket);
    bool indented_;
    bool afterKey_ = false;
    std::vector<Level> levels_;
    std::string out_;
};

// The text of a JSON string (with quotes) for VALUE.
std::string Quote(std::string_view value);
// A float's shortest text that reads back to the same value, with at least one decimal place.
std::string FloatText(float value);
std::string DoubleText(double value);

// Case-insensitive comparison of member names (ASCII letters).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace com::vettle::larkspurs::json
