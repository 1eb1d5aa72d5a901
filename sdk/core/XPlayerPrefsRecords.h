/*
 * Each record pairs a key's text with its value and names its JSON members through JsonMembers,
 * which gives the save file its field names. Renaming one there would stop existing saves from
 * matching. The save model fills records by position, as in {key, value}, so the order of the data
 * members matters as well.
 */
#pragma once
// The entry records of the save store, one kind per value type.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/Math.h"
#include "sdk/core/FrameworkUtils.h"

namespace com::vettle::larkspurs {

// Key repeats the map's key because the map ignores case, while the record keeps the spelling it
// was stored with.
struct UString {
    std::string Key;
    std::string Value;
    static auto JsonMembers() {
        return std::make_tuple(JsonField("Key", &UString::Key), JsonField("Value", &UString::Value));
    }
};

struct UFloat {
    std::string Key;
    float Value = 0;
    static auto JsonMembers() {
        return std::make_tuple(JsonField("Key", &UFloat::Key), JsonField("Value", &UFloat::Value));
    }
};

struct UInteger {
    std::string Key;
    std::int32_t Value = 0;
    static auto JsonMembers() {
        return std::make_tuple(JsonField("Key", &UInteger::Key), JsonField("Value", &UInteger::Value));
    }
};

struct UBoolean {
    std::string Key;
    bool Value = false;
    static auto JsonMembers() {
        return std::make_tuple(JsonField("Key", &UBoolean::Key), JsonField("Value", &UBoolean::Value));
    }
};

// The components are stored flat, as ValueX and ValueY beside Key, not as a nested object.
struct UVector2 {
    std::string Key;
    float ValueX = 0;
    float ValueY = 0;
    engine::Vec2 ToVector2() const { return {ValueX, ValueY}; }
    static auto JsonMembers() {
        return std::make_tuple(JsonField("Key", &UVector2::Key), JsonField("ValueX", &UVector2::ValueX),
                               JsonField("ValueY", &UVector2::ValueY));
    }
};

struct UVector3 {
    std::string Key;
    float ValueX = 0;
    float ValueY = 0;
    float ValueZ = 0;
    engine::Vec3 ToVector3() const { return {ValueX, ValueY, ValueZ}; }
    // Drops Z: (1, 2, 3) becomes (1, 2).
    engine::Vec2 ToVector2() const { return {ValueX, ValueY}; }
    static auto JsonMembers() {
        return std::make_tuple(JsonField("Key", &UVector3::Key), JsonField("ValueX", &UVector3::ValueX),
                               JsonField("ValueY", &UVector3::ValueY), JsonField("ValueZ", &UVector3::ValueZ));
    }
};

}  // namespace com::vettle::larkspurs
