#pragma once
// The SDK's typed key-value save store (string, float, int, bool, 2- and 3-vectors). Values
// live in memory; Save() writes them to "xplayerprefs.sav" in the application's private files
// directory, with a backup in the engine's preference store. Keys are compared without regard
// to case. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "sdk/core/XPlayerPrefsSaveModel.h"

namespace com::vettle::larkspurs {

class XPlayerPrefs {
public:
    static constexpr const char* SaveFileName = "xplayerprefs.sav";

    // Loads the store once (also done by every operation below).
    static void Init();
    // The private files directory, asked of the platform on every call (the data folder's
    // files/ on a desktop).
    static std::string GetSaveDirectory();
    static std::string GetSavePath();

    static bool TrySetInt(const std::string& key, std::int32_t value);
    static bool TrySetFloat(const std::string& key, float value);
    static bool TrySetBool(const std::string& key, bool value);
    static bool TrySetString(const std::string& key, const std::string& value);
    static bool TrySetVector2(const std::string& key, engine::Vec2 value);
    static bool TrySetVector3(const std::string& key, engine::Vec3 value);
    static void SetInt(const std::string& key, std::int32_t value) { TrySetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { TrySetFloat(key, value); }
    static void SetBool(const std::string& key, bool value) { TrySetBool(key, value); }
    static void SetString(const std::string& key, const std::string& value) { TrySetString(key, value); }
    static void SetVector2(const std::string& key, engine::Vec2 value) { TrySetVector2(key, value); }
    static void SetVector3(const std::string& key, engine::Vec3 value) { TrySetVector3(key, value); }

    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static engine::Vec2 GetVector2(const std::string& key, engine::Vec2 defaultValue = {0, 0});
    static engine::Vec3 GetVector3(const std::string& key, engine::Vec3 defaultValue = {0, 0, 0});

    static bool HasKey(const std::string& key);
    // Removes the key from every kind; not saved by itself.
    static void DeleteKey(const std::string& key);
    // Empties the store and saves at once.
    static void DeleteAll();
    static void Save();

    static bool isLoaded() { return loaded_; }
    static XPlayerPrefsSaveModel& saveModel();
    // Forgets the loaded store, so that the next operation loads it again (tests).
    static void Reset();

private:
    static void PreCheckSaveData();
    template <class Fn>
    static bool TrySet(Fn&& set);
    static inline bool loaded_ = false;
    static inline std::unique_ptr<XPlayerPrefsSaveModel> model_;
};

}  // namespace com::vettle::larkspurs
