/*
 * Loads a JSON object once, on first use, and serves string values from that one shared copy.
 * Override and Reload change the same copy, so later String calls see their effect.
 */
#include "game/core/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
nlohmann::json& Settings() {
    static nlohmann::json settings;
    static bool loaded = false;
    if (!loaded) {
        // Set before the read, so a failed load is logged once and not retried on each call.
        loaded = true;
        auto text = engine::Resources::LoadText("Config/BuildSettings");
        // With exceptions off, malformed text gives a discarded value, which the object check
        // below turns into an empty object.
        settings = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!settings.is_object()) {
            engine::LogError("BuildSettings: Config/BuildSettings.json is missing or malformed");
            settings = nlohmann::json::object();
        }
    }
    return settings;
}
}  // namespace

std::string BuildSettings::String(const std::string& key, const std::string& fallback) {
    auto& s = Settings();
    // The contains test comes first because operator[] on a non-const JSON object would insert a
    // null for a missing key.
    if (s.contains(key) && s[key].is_string()) return s[key].get<std::string>();
    engine::LogError("BuildSettings: no setting \"" + key + "\"");
    return fallback;
}

void BuildSettings::Override(const std::string& key, const std::string& value) { Settings()[key] = value; }

// Replaces the whole object, so values set through Override are lost.
void BuildSettings::Reload() {
    Settings() = nlohmann::json();
    // The next String() reads the file again.
    auto text = engine::Resources::LoadText("Config/BuildSettings");
    Settings() = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::object();
    if (!Settings().is_object()) Settings() = nlohmann::json::object();
}
