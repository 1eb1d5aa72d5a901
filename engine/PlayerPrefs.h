#pragma once
// The key-value preference store: int, float and string entries, kept in prefs.json in the data
// folder. Changes are written atomically at the end of any frame that changed the store, on
// application pause and on quit (or at once by Save()).
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes now when anything changed since the last write. Returns false when the write failed.
    static bool Save();

    // Engine side: where the store lives. Loading a damaged file logs it, keeps it aside as
    // prefs.json.damaged and starts empty.
    static void Open(const std::string& filePath);
    static void Close();  // saves, then forgets the store (tests)
    static bool IsDirty();
};

}  // namespace engine
