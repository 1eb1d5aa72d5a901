#pragma once
// Settings of the build (identifiers, links), read from the text asset "Config/BuildSettings".
#include <string>

class BuildSettings {
public:
    // The string setting KEY, or FALLBACK (with a logged error) when it is missing.
    static std::string String(const std::string& key, const std::string& fallback = "");
    // Reads the settings again (tests).
    static void Reload();
    // Replaces the setting KEY for this run (the command line's --house-ads-url).
    static void Override(const std::string& key, const std::string& value);
};
