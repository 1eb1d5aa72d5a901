/*
 * Lets the player change the sound, the aids and the language from one popup. It holds no settings
 * of its own: a tap writes the new value through Sound or AidSettings, and Redraw then reads the
 * values back and draws the popup from them. Sound, camera and language changes are also passed to
 * the AidsBar when there is one. Reset and close destroy the popup instead of redrawing it.
 */
#include "game/aids/SettingsController.h"

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/aids/AidSettings.h"
#include "game/core/Language.h"
#include "game/aids/AidsBar.h"
#include "game/core/Flags.h"
#include "game/core/UserData.h"
#include "game/presentation/Sound.h"

using namespace engine;

namespace {
// Each language is named in its own writing, so a player can find theirs whatever is shown now.
const char* const kLanguageNames[] = {nullptr, "日本語", "English", "简体中文"};
const char* kSwitchOn = "Images/Aids/SwitchOn";
const char* kSwitchOff = "Images/Aids/SwitchOff";
const char* kChipOn = "Images/Aids/ChipOn";
const char* kChipOff = "Images/Aids/ChipOff";

std::string Percent(int value) { return std::to_string(value) + "%"; }
}  // namespace

Routine SettingsController::OnActiveLayout() {
    Redraw();
    co_await NextFrame();
}

// PATH is looked up from the popup's root, with a slash for a child, as in "ResetButton/Label". A
// missing label is logged and the rest of the redraw goes on.
void SettingsController::SetLabel(const std::string& path, const std::string& text) {
    Transform* t = transform()->Find(path);
    Text* label = t ? t->gameObject()->GetComponent<Text>() : nullptr;
    if (label)
        label->SetText(text);
    else
        LogError("SettingsController: no label \"" + path + "\"");
}

// The object at PATH must carry the Image itself and have a child "Label" for the word. Without
// the Image the word is left alone too.
void SettingsController::SetSwitch(const std::string& path, bool on) {
    Transform* t = transform()->Find(path);
    Image* image = t ? t->gameObject()->GetComponent<Image>() : nullptr;
    if (!image) {
        LogError("SettingsController: no switch \"" + path + "\"");
        return;
    }
    image->sprite = Sprite::LoadFromResource(on ? kSwitchOn : kSwitchOff);
    SetLabel(path + "/Label", SystemText(on ? "SwitchOn" : "SwitchOff"));
    // The word sits on the side the knob has left.
    if (Transform* label = t->Find("Label")) label->localPosition.x = on ? -30.0f : 30.0f;
}

// Sets the fixed titles again as well as the values, because a language change has to reach them
// too. It changes no setting, so it can be called again at any time.
void SettingsController::Redraw() {
    SetLabel("Title", SystemText("SettingsTitle"));
    SetLabel("SoundLabel", SystemText("SettingsSound"));
    SetLabel("MusicLabel", SystemText("SettingsMusic"));
    SetLabel("EffectsLabel", SystemText("SettingsEffects"));
    SetLabel("HotspotsLabel", SystemText("SettingsHotspots"));
    SetLabel("CameraLabel", SystemText("SettingsCamera"));
    SetLabel("LanguageLabel", SystemText("SettingsLanguage"));
    SetLabel("ResetButton/Label", SystemText("SettingsReset"));
    // Only a game in progress can be started over; the continue popup says there is one.
    if (Transform* reset = transform()->Find("ResetButton")) reset->gameObject()->SetActive(UserData::GetFlag(flag::GameStart));
    SetSwitch("SoundSwitch", Sound::isEnable());
    SetSwitch("HotspotsSwitch", AidSettings::HotspotsOn());
    SetSwitch("CameraSwitch", AidSettings::CameraOn());
    SetLabel("MusicValue", Percent(AidSettings::MusicVolume()));
    SetLabel("EffectsValue", Percent(AidSettings::EffectsVolume()));
    const auto& choices = AidSettings::LanguageChoices();
    const std::string chosen = AidSettings::LanguageChoice();
    // Choice i is drawn on the object "Language_i", so the layout needs one chip for each choice,
    // in the same order. kLanguageNames follows that order too, and its four entries are the most
    // choices this loop can name.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const std::string chip = "Language_" + std::to_string(i);
        // A null name, as at entry 0, stands for the device's language. Its wording comes from the
        // system texts, so unlike the other names it changes with the language shown.
        SetLabel(chip + "/Label", kLanguageNames[i] ? kLanguageNames[i] : SystemText("LanguageDevice"));
        // The chip whose choice equals the stored one gets the "on" picture and the others "off",
        // so no separate record of the selected chip is needed.
        if (Transform* t = transform()->Find(chip))
            if (auto* image = t->gameObject()->GetComponent<Image>())
                image->sprite = Sprite::LoadFromResource(choices[i] == chosen ? kChipOn : kChipOff);
    }
}

void SettingsController::OnClickSound() {
    // As the title's switch does: the tap sound is heard when the tap turns sound on.
    Sound::PlaySE("pyoko", 1);
    if (Sound::isEnable())
        Sound::SetSoundDisable();
    else
        Sound::SetSoundEnable();
    // There may be no bar, hence the test. The sound state is changed first so that the bar and
    // Redraw both see the new one.
    if (AidsBar* bar = AidsBar::Current()) bar->Refresh();
    Redraw();
}

void SettingsController::OnClickMusicDown() {
    Sound::PlaySE("pyoko", 1);
    // The step is taken from the setting as read now, not from the label on screen. The range is
    // not checked here.
    AidSettings::SetMusicVolume(AidSettings::MusicVolume() - AidSettings::kVolumeStep);
    Redraw();
}

void SettingsController::OnClickMusicUp() {
    Sound::PlaySE("pyoko", 1);
    AidSettings::SetMusicVolume(AidSettings::MusicVolume() + AidSettings::kVolumeStep);
    Redraw();
}

void SettingsController::OnClickEffectsDown() {
    AidSettings::SetEffectsVolume(AidSettings::EffectsVolume() - AidSettings::kVolumeStep);
    Sound::PlaySE("pyoko", 1);  // heard at the new volume
    Redraw();
}

void SettingsController::OnClickEffectsUp() {
    // The volume is set before the sound plays, so the tap is heard at the new level, as in
    // OnClickEffectsDown.
    AidSettings::SetEffectsVolume(AidSettings::EffectsVolume() + AidSettings::kVolumeStep);
    Sound::PlaySE("pyoko", 1);
    Redraw();
}

// Nobody has to be told of this change: HotspotRings reads the setting again on each Update.
void SettingsController::OnClickHotspots() {
    Sound::PlaySE("pyoko", 1);
    AidSettings::SetHotspotsOn(!AidSettings::HotspotsOn());
    Redraw();
}

void SettingsController::OnClickCamera() {
    Sound::PlaySE("pyoko", 1);
    AidSettings::SetCameraOn(!AidSettings::CameraOn());
    // The bar is refreshed after the setting is written, so it reads the new value.
    if (AidsBar* bar = AidsBar::Current()) bar->Refresh();
    Redraw();
}

void SettingsController::OnClickLanguage(int choice) {
    const auto& choices = AidSettings::LanguageChoices();
    // An index outside the choices is logged and dropped before the tap sound, with nothing
    // changed.
    if (choice < 0 || std::size_t(choice) >= choices.size()) {
        LogError("SettingsController: no language choice " + std::to_string(choice));
        return;
    }
    Sound::PlaySE("pyoko", 1);
    // Tapping the chip already chosen makes the sound but writes and redraws nothing.
    if (choices[std::size_t(choice)] == AidSettings::LanguageChoice()) return;
    // The choice has to be stored first, because the bar and Redraw both fetch their texts again
    // afterwards.
    AidSettings::SetLanguageChoice(choices[std::size_t(choice)]);
    if (AidsBar* bar = AidsBar::Current()) bar->RefreshLanguage();
    Redraw();
}

// Nothing is erased here; this popup gives way to the continue popup, which asks the question. The
// parent is read before Destroy so that the new popup can be put in the same place in the tree.
void SettingsController::OnClickReset() {
    Sound::PlaySE("pyoko", 1);
    Transform* parent = transform()->parent();
    Object::Destroy(gameObject());
    Instantiate(kContinuePopup, parent);
}

// There is nothing to save on closing, as each tap has already written its setting.
void SettingsController::OnClickClose() {
    Sound::PlaySE("pyoko", 1);
    Object::Destroy(gameObject());
}

// Methods are registered under text names, so renaming one in C++ does not change the name it is
// looked up by.
NR_REGISTER_COMPONENT(SettingsController) {
    type.Base<LayoutController>()
        .Method("OnClickSound", &SettingsController::OnClickSound)
        .Method("OnClickMusicDown", &SettingsController::OnClickMusicDown)
        .Method("OnClickMusicUp", &SettingsController::OnClickMusicUp)
        .Method("OnClickEffectsDown", &SettingsController::OnClickEffectsDown)
        .Method("OnClickEffectsUp", &SettingsController::OnClickEffectsUp)
        .Method("OnClickHotspots", &SettingsController::OnClickHotspots)
        .Method("OnClickCamera", &SettingsController::OnClickCamera)
        .Method("OnClickLanguage", &SettingsController::OnClickLanguage)
        .Method("OnClickReset", &SettingsController::OnClickReset)
        .Method("OnClickClose", &SettingsController::OnClickClose);
}
