#pragma once
// The player aids' own settings, kept in the preference store under keys of their own (all
// beginning "Aids_"): music and effects volume, the hold-to-reveal rings, the clue camera and the
// language choice. The sound switch itself stays the game's own ("Sound_enable", through Sound).
#include <string>
#include <vector>

class AidSettings {
public:
    static constexpr const char* kKeyPrefix = "Aids_";
    static constexpr const char* kMusicVolume = "Aids_MusicVolume";      // percent, 0 to 100
    static constexpr const char* kEffectsVolume = "Aids_EffectsVolume";  // percent, 0 to 100
    static constexpr const char* kHotspots = "Aids_Hotspots";            // 1 on, 0 off (default)
    static constexpr const char* kCamera = "Aids_Camera";                // 1 on (default), 0 off
    static constexpr const char* kLanguage = "Aids_Language";            // "" for the device's
    static constexpr int kVolumeStep = 10;

    static int MusicVolume();
    static int EffectsVolume();
    // Stores the volume (kept to 0..100) and applies it to the sound at once.
    static void SetMusicVolume(int percent);
    static void SetEffectsVolume(int percent);
    static bool HotspotsOn();
    static void SetHotspotsOn(bool on);
    static bool CameraOn();
    static void SetCameraOn(bool on);

    // The languages the player can choose, "" (the device's) first.
    static const std::vector<std::string>& LanguageChoices();
    // The stored choice; an unknown stored value reads as "" (and is logged).
    static std::string LanguageChoice();
    // Stores the choice and makes it the language of every screen from now on.
    static void SetLanguageChoice(const std::string& language);
    // The device's own language, as the application reported it before any choice was applied.
    static const std::string& DeviceLanguage();

    // At start-up, before anything reads the language: remembers the device's language, then
    // applies the stored language and volumes.
    static void ApplyAtStart();
    // Every setting as stored now, to be written back after the whole store was erased (a new
    // game resets progress, not the player's settings). Write leaves defaults unstored.
    struct Values {
        int musicVolume = 100, effectsVolume = 100;
        bool hotspots = false, camera = true;
        std::string language;
    };
    static Values Read();
    static void Write(const Values& values);

private:
    static void ApplyLanguage();
    static void ApplyVolumes();
};
