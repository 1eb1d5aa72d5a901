/*
 * Keeps the player's aid settings in PlayerPrefs and passes volumes and language on to the engine
 * and the game. The stored settings are read afresh at each call, so no copy in memory has to be
 * kept in step. The volume and language setters store first and then apply, because ApplyVolumes
 * and ApplyLanguage read the store again. The one value held outside the store is the device's
 * language, which has to be caught before a choice is applied over it.
 */
#include "game/aids/AidSettings.h"

#include <algorithm>
#include <optional>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/flow/Initializer.h"
#include "game/core/PlayState.h"
#include "game/presentation/Sound.h"

using namespace engine;

namespace {
// The device's language as start-up found it: a part of the play state.
struct DeviceLanguageState : Component {
    // Empty until DeviceLanguage first asks, which tells "not asked yet" apart from a language
    // reported as "".
    std::optional<std::string> device;
};
std::optional<std::string>& Device() {
    return PlayState::Part<DeviceLanguageState>().device;
}

// A key never stored reads as 100. The clamp also covers stored values out of range: 130 reads as
// 100, -5 as 0.
int Percent(const char* key) {
    return std::clamp(PlayerPrefs::GetInt(key, 100), 0, 100);
}

// Only a stored 1 is on; a stored 2 reads as off even where the default is on.
bool Switch(const char* key, bool byDefault) {
    return PlayerPrefs::GetInt(key, byDefault ? 1 : 0) == 1;
}
}  // namespace

int AidSettings::MusicVolume() { return Percent(kMusicVolume); }
int AidSettings::EffectsVolume() { return Percent(kEffectsVolume); }

void AidSettings::SetMusicVolume(int percent) {
    PlayerPrefs::SetInt(kMusicVolume, std::clamp(percent, 0, 100));
    ApplyVolumes();
}

void AidSettings::SetEffectsVolume(int percent) {
    PlayerPrefs::SetInt(kEffectsVolume, std::clamp(percent, 0, 100));
    ApplyVolumes();
}

bool AidSettings::HotspotsOn() { return Switch(kHotspots, false); }
void AidSettings::SetHotspotsOn(bool on) { PlayerPrefs::SetInt(kHotspots, on ? 1 : 0); }
bool AidSettings::CameraOn() { return Switch(kCamera, true); }
void AidSettings::SetCameraOn(bool on) { PlayerPrefs::SetInt(kCamera, on ? 1 : 0); }

const std::vector<std::string>& AidSettings::LanguageChoices() {
    // These words are stored and passed on as they stand. Renaming one makes choices already
    // stored unknown, and LanguageChoice then falls back to "".
    static const std::vector<std::string> choices{"", "Japanese", "English", "ChineseSimplified"};
    return choices;
}

std::string AidSettings::LanguageChoice() {
    std::string stored = PlayerPrefs::GetString(kLanguage, "");
    const auto& choices = LanguageChoices();
    if (std::find(choices.begin(), choices.end(), stored) != choices.end()) return stored;
    LogWarning("AidSettings: the stored language \"" + stored + "\" is none of the game's; the device's is used");
    return "";
}

void AidSettings::SetLanguageChoice(const std::string& language) {
    const auto& choices = LanguageChoices();
    // Refused before anything is stored, so the earlier choice and the language in use both stay.
    if (std::find(choices.begin(), choices.end(), language) == choices.end()) {
        LogError("AidSettings: \"" + language + "\" is no language of the game");
        return;
    }
    PlayerPrefs::SetString(kLanguage, language);
    ApplyLanguage();
}

const std::string& AidSettings::DeviceLanguage() {
    // Asked once and then remembered: ApplyLanguage sets the application's language, so a later
    // question could be answered with the player's choice.
    if (!Device()) Device() = Application::systemLanguage();
    return *Device();
}

void AidSettings::ApplyAtStart() {
    DeviceLanguage();
    ApplyLanguage();
    ApplyVolumes();
}

void AidSettings::ApplyLanguage() {
    std::string choice = LanguageChoice();
    // Both arms are named strings that outlive this reference, so nothing is copied; "choice" has
    // to stay a local variable for that.
    const std::string& language = choice.empty() ? DeviceLanguage() : choice;
    // Labels pick their face from the application's language, the screens from Initializer's.
    Application::SetSystemLanguage(language);
    Initializer::SetLanguage(language);
}

void AidSettings::ApplyVolumes() {
    // Both channels go together, as fractions: 70 percent is sent as 0.7.
    Sound::SetChannelVolumes(float(MusicVolume()) / 100.0f, float(EffectsVolume()) / 100.0f);
}

AidSettings::Values AidSettings::Read() {
    return {MusicVolume(), EffectsVolume(), HotspotsOn(), CameraOn(), LanguageChoice()};
}

void AidSettings::Write(const Values& values) {
    // A default is skipped, not written, so the store must have been erased before: an old stored
    // volume of 40 would survive a Write of 100. Nothing is applied here either; the values only
    // reach the store.
    const Values byDefault;
    if (values.musicVolume != byDefault.musicVolume) PlayerPrefs::SetInt(kMusicVolume, values.musicVolume);
    if (values.effectsVolume != byDefault.effectsVolume) PlayerPrefs::SetInt(kEffectsVolume, values.effectsVolume);
    if (values.hotspots != byDefault.hotspots) PlayerPrefs::SetInt(kHotspots, values.hotspots ? 1 : 0);
    if (values.camera != byDefault.camera) PlayerPrefs::SetInt(kCamera, values.camera ? 1 : 0);
    if (!values.language.empty()) PlayerPrefs::SetString(kLanguage, values.language);
}

