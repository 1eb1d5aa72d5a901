/*
 * Turns C++ values into JSON text and back, choosing the code for each type at compile time.
 * JsonSerialize hands a value to the JsonCodec specialisation for its type, which writes through a
 * json::Writer; JsonDeserialize first parses the text into a json::Value tree and lets the same
 * codec fill a T from it. Containers and records call the codecs of their elements in turn, so
 * nested types need no extra code. A mismatch at any depth throws JsonException, and the partly
 * filled T is then dropped.
 */
#pragma once
// JSON serialisation of the SDK's records, and the persistent random user id.
//
// A record declares its serialised members, fields first in declaration order, then read-only
// properties (written, skipped on reading):
//
//   struct UInteger {
//       std::string Key;
//       std::int32_t Value = 0;
//       static auto JsonMembers() {
//           return std::make_tuple(JsonField("Key", &UInteger::Key), JsonField("Value", &UInteger::Value));
//       }
//   };
//
// Members may be bools, integers, floats, strings, vectors, string-keyed maps (std::map or
// CaseInsensitiveMap) and other records. Reading matches member names exactly first, then without
// regard to case; members the text lacks keep the values the type's constructor gave them;
// vectors and maps are filled (not replaced); unknown members are skipped.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "sdk/core/CaseInsensitiveMap.h"
#include "sdk/core/FloatText.h"
#include "sdk/core/Json.h"

namespace com::vettle::larkspurs {

using json::JsonException;

// The name is kept as a bare pointer, so it must outlive the descriptor; a string literal does.
// ReadRecord and WriteRecord tell a field from a property by testing whether the descriptor has
// something called member, so renaming that would change which branch they compile.
template <class C, class M>
struct JsonFieldDesc {
    const char* name;
    M C::*member;
};
// Works in one direction: WriteRecord calls the getter, while ReadRecord recognises the name and
// leaves the object untouched.
template <class C, class R>
struct JsonPropertyDesc {
    const char* name;
    R (C::*getter)() const;
};
template <class C, class M>
constexpr JsonFieldDesc<C, M> JsonField(const char* name, M C::*member) {
    return {name, member};
}
template <class C, class R>
constexpr JsonPropertyDesc<C, R> JsonProperty(const char* name, R (C::*getter)() const) {
    return {name, getter};
}

// Left undefined, so a type that no specialisation below accepts fails to compile. Enable is there
// for the enable_if_t conditions; a type must satisfy just one of them, or the choice is
// ambiguous. Each codec decides what null means: bools and numbers refuse it, a string becomes
// empty, and vectors, maps and records stay as they were.
template <class T, class Enable = void>
struct JsonCodec;  // Write(json::Writer&, const T&); Read(const json::Value&, T&) (throws JsonException)

namespace jsondetail {

template <class T>
concept Record = requires {
    T::JsonMembers();
};

template <class T>
struct IsStringMap : std::false_type {};
// Any comparator or allocator will do, but the key must be std::string: a map keyed by int has no
// codec.
template <class V, class Cmp, class A>
struct IsStringMap<std::map<std::string, V, Cmp, A>> : std::true_type {};
template <class V>
struct IsStringMap<CaseInsensitiveMap<V>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {};

// Does not return, which lets the readers below end with a call to it instead of a return
// statement.
[[noreturn]] inline void Mismatch(const json::Value& v, const char* wanted) {
    throw JsonException(std::string("expected ") + wanted + ", found " + v.KindName());
}

template <class I>
I ReadInteger(const json::Value& v) {
    if (v.kind == json::Value::Kind::Integer) {
        I out{};
        auto [end, ec] = std::from_chars(v.text.data(), v.text.data() + v.text.size(), out);
        // The whole text must be used up as well as fit. 300 for an 8-bit type and -1 for an
        // unsigned one both throw here instead of wrapping round.
        if (ec != std::errc() || end != v.text.data() + v.text.size())
            throw JsonException("the integer " + v.text + " is out of range");
        return out;
    }
    // A number written with a fraction or exponent is accepted when its value is whole: 3.0 gives
    // 3 and 1e2 gives 100, while 2.5 throws.
    if (v.kind == json::Value::Kind::Float) {
        double d = 0;
        auto [end, ec] = floattext::FromChars(v.text.data(), v.text.data() + v.text.size(), d);
        if (ec != std::errc() || d != std::floor(d) || d < double(std::numeric_limits<I>::min()) ||
            d > double(std::numeric_limits<I>::max()))
            throw JsonException("the number " + v.text + " is not an integer in range");
        return static_cast<I>(d);
    }
    Mismatch(v, "an integer");
}

template <class F>
F ReadFloat(const json::Value& v) {
    if (v.IsNumber()) {
        F out{};
        auto [end, ec] = floattext::FromChars(v.text.data(), v.text.data() + v.text.size(), out);
        if (ec == std::errc::result_out_of_range) throw JsonException("the number " + v.text + " is out of range");
        if (ec != std::errc() || end != v.text.data() + v.text.size()) throw JsonException("bad number " + v.text);
        return out;
    }
    // JSON has no literals for these three values, so the writer emits them as strings and they
    // are recognised here by exact spelling. Other strings are refused, even one that holds digits
    // such as "1.5".
    if (v.kind == json::Value::Kind::String) {
        if (v.text == "NaN") return std::numeric_limits<F>::quiet_NaN();
        if (v.text == "Infinity") return std::numeric_limits<F>::infinity();
        if (v.text == "-Infinity") return -std::numeric_limits<F>::infinity();
    }
    Mismatch(v, "a number");
}

// Goes through the members of the JSON text, not those of T, so absent ones are never touched. A
// name that occurs twice is read twice into the same field: a number ends up with the later value,
// a vector with the items of both.
template <class T>
void ReadRecord(const json::Value& v, T& out) {
    if (v.IsNull()) return;
    if (v.kind != json::Value::Kind::Object) Mismatch(v, "an object");
    auto members = T::JsonMembers();
    for (const auto& member : v.members) {
        const std::string& name = member.name;
        const json::Value& value = member.value;
        // An exact match wins over one that differs only in case.
        bool done = false;
        // Pass 0 compares exactly over all descriptors before pass 1 ignores case. With fields
        // "id" and "ID", the text's "ID" skips the first and fills the second; "Id" matches
        // neither exactly and goes to the first declared.
        for (int pass = 0; pass < 2 && !done; ++pass) {
            std::apply(
                [&](auto&... desc) {
                    auto tryOne = [&](auto& d) {
                        if (done) return;
                        bool match = pass == 0 ? name == d.name : json::EqualsIgnoreCase(name, d.name);
                        if (!match) return;
                        // Set for properties too, so a read-only name uses up its JSON member and
                        // cannot fall through to a field that differs in case.
                        done = true;
                        if constexpr (requires { d.member; })
                            JsonCodec<std::remove_cvref_t<decltype(out.*(d.member))>>::Read(value, out.*(d.member));
                    };
                    (tryOne(desc), ...);
                },
                members);
        }
    }
}

// The tuple's order is the output order, so rearranging JsonMembers rearranges the text.
template <class T>
void WriteRecord(json::Writer& w, const T& in) {
    w.BeginObject();
    auto members = T::JsonMembers();
    std::apply(
        [&](auto&... desc) {
            auto one = [&](auto& d) {
                w.Key(d.name);
                if constexpr (requires { d.member; })
                    JsonCodec<std::remove_cvref_t<decltype(in.*(d.member))>>::Write(w, in.*(d.member));
                else
                    JsonCodec<std::remove_cvref_t<decltype((in.*(d.getter))())>>::Write(w, (in.*(d.getter))());
            };
            (one(desc), ...);
        },
        members);
    w.EndObject();
}

}  // namespace jsondetail

template <>
struct JsonCodec<bool> {
    static void Write(json::Writer& w, bool b) { w.Bool(b); }
    static void Read(const json::Value& v, bool& out) {
        if (v.kind != json::Value::Kind::Bool) jsondetail::Mismatch(v, "true or false");
        out = v.boolean;
    }
};

template <class I>
struct JsonCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Write(json::Writer& w, I i) {
        if constexpr (std::is_signed_v<I>)
            w.Integer(i);
        else
            w.Unsigned(i);
    }
    static void Read(const json::Value& v, I& out) { out = jsondetail::ReadInteger<I>(v); }
};

template <class F>
struct JsonCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void Write(json::Writer& w, F f) {
        if constexpr (std::is_same_v<F, float>)
            w.Float(f);
        else
            w.Double(double(f));
    }
    static void Read(const json::Value& v, F& out) { out = jsondetail::ReadFloat<F>(v); }
};

template <>
struct JsonCodec<std::string> {
    static void Write(json::Writer& w, const std::string& s) { w.String(s); }
    // More lenient than the number codecs: scalars are taken over as text. A float keeps the
    // spelling of the source, so 1.50 arrives as "1.50"; arrays and objects still throw.
    static void Read(const json::Value& v, std::string& out) {
        switch (v.kind) {
            case json::Value::Kind::Null:
                out.clear();
                break;
            case json::Value::Kind::String:
            case json::Value::Kind::Integer:
            case json::Value::Kind::Float:
                out = v.text;
                break;
            case json::Value::Kind::Bool:
                out = v.boolean ? "true" : "false";
                break;
            default:
                jsondetail::Mismatch(v, "a string");
        }
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<jsondetail::IsVector<T>::value>> {
    using Item = typename T::value_type;
    static void Write(json::Writer& w, const T& items) {
        w.BeginArray();
        for (auto& item : items) JsonCodec<Item>::Write(w, item);
        w.EndArray();
    }
    static void Read(const json::Value& v, T& out) {
        if (v.IsNull()) return;
        if (v.kind != json::Value::Kind::Array) jsondetail::Mismatch(v, "an array");
        for (auto& item : v.items) {
            // Each item starts from a fresh value. A null among records therefore yields a default
            // record, but a null among integers throws. Items are appended, so whatever the
            // constructor of the owner put in the vector stays in front.
            Item made{};
            JsonCodec<Item>::Read(item, made);
            out.push_back(std::move(made));
        }
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<jsondetail::IsStringMap<T>::value>> {
    static void Write(json::Writer& w, const T& map) {
        w.BeginObject();
        for (auto& [key, value] : map) {
            w.Key(key);
            JsonCodec<std::remove_cvref_t<decltype(value)>>::Write(w, value);
        }
        w.EndObject();
    }
    static void Read(const json::Value& v, T& out) {
        if (v.IsNull()) return;
        if (v.kind != json::Value::Kind::Object) jsondetail::Mismatch(v, "an object");
        for (auto& [key, member] : v.members) {
            // The value is built apart from the map, so an existing entry is replaced as a whole
            // and not merged: fields missing from the text get their defaults, not the old entry's
            // values.
            typename MapValue<T>::type made{};
            JsonCodec<typename MapValue<T>::type>::Read(member, made);
            Put(out, key, std::move(made));
        }
    }

private:
    template <class M>
    struct MapValue {
        using type = typename M::mapped_type;
    };
    template <class V>
    struct MapValue<CaseInsensitiveMap<V>> {
        using type = V;
    };
    // Overload resolution prefers this version for a CaseInsensitiveMap because it is the more
    // specialised; the general one below serves std::map, where a repeated key keeps the last
    // value.
    template <class V>
    static void Put(CaseInsensitiveMap<V>& map, const std::string& key, V value) {
        map.Set(key, std::move(value));
    }
    template <class M, class V>
    static void Put(M& map, const std::string& key, V value) {
        map[key] = std::move(value);
    }
};

// Chosen for a type whose static JsonMembers() can be called without arguments. The concept does
// not check the result, so a wrong return type shows up as an error inside ReadRecord or
// WriteRecord.
template <jsondetail::Record T>
struct JsonCodec<T> {
    static void Write(json::Writer& w, const T& in) { jsondetail::WriteRecord(w, in); }
    static void Read(const json::Value& v, T& out) { jsondetail::ReadRecord(v, out); }
};

class FrameworkUtils {
public:
    // The JSON text of INPUT: compact, or indented with two spaces when IS_INTEND is true.
    template <class T>
    static std::string JsonSerialize(const T& inputClass, bool isIntend) {
        json::Writer w(isIntend);
        JsonCodec<T>::Write(w, inputClass);
        return w.Take();
    }

    // A T read from JSON (byte-order marks at either end ignored); empty when the text is empty
    // or null. Text that is not JSON, or does not fit T, throws JsonException.
    template <class T>
    static std::optional<T> JsonDeserialize(std::string_view json) {
        // Marks come off before the blank test, since their bytes are not whitespace: a mark
        // followed by spaces counts as empty text.
        json = json::StripByteOrderMarks(json);
        if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
        json::Value doc = json::Parse(json);
        // Handled here because the codecs would differ: a record would come back with its
        // defaults, and an integer would throw.
        if (doc.IsNull()) return std::nullopt;
        T out{};
        JsonCodec<T>::Read(doc, out);
        return out;
    }

    // "android" (this platform) followed by 32 lowercase hexadecimal digits, made once and kept
    // in the engine's preference store under "player-uuid".
    static std::string GetRandomUserId();
};

}  // namespace com::vettle::larkspurs
