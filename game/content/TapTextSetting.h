#pragma once
// The tap texts: every line the game says when something is tapped, picked up or answered, and
// the sound that goes with it, by key, in three languages (assets/Texts/TapTexts.json, for
// translators). Entries with an empty text are sound cues only.
#include <map>
#include <string>

#include "engine/Object.h"

struct TapTextSettingBase {
    int roomNumber = 0;  // informational
    std::string text;    // empty: a sound-only cue
    std::string se;      // sound effect name; empty: none
};

class TapTextSetting : public engine::Component {
public:
    std::map<std::string, TapTextSettingBase> tapTextSetting;           // Japanese
    std::map<std::string, TapTextSettingBase> tapTextSetting_Overseas;  // English
    std::map<std::string, TapTextSettingBase> tapTextSetting_Chinese;   // Chinese

    TapTextSetting();

    bool Has(const std::string& textID) const { return tapTextSetting.count(textID) != 0; }
    // A copy of the entry for the current language; an unknown key gives an empty entry and a
    // logged error.
    TapTextSettingBase GetTapTextData(const std::string& textID) const;
};
