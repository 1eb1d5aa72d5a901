#pragma once
// The settings popup, opened from the title and the game screen: the sound switch (the game's
// own, "Sound_enable"), music and effects volume, the hold-to-reveal rings, the clue camera, the
// language, and a new game behind the continue popup's question.
#include <string>

#include "game/presentation/LayoutController.h"

class SettingsController : public LayoutController {
public:
    static constexpr const char* kContinuePopup = "Prefabs/Popup/Popup_Continue";

    engine::Routine OnActiveLayout() override;

    void OnClickSound();
    void OnClickMusicDown();
    void OnClickMusicUp();
    void OnClickEffectsDown();
    void OnClickEffectsUp();
    void OnClickHotspots();
    void OnClickCamera();
    // CHOICE indexes AidSettings::LanguageChoices().
    void OnClickLanguage(int choice);
    void OnClickReset();
    void OnClickClose();

    // Puts every label and switch as the settings stand now, in the current language.
    void Redraw();

private:
    void SetLabel(const std::string& path, const std::string& text);
    void SetSwitch(const std::string& path, bool on);
};
