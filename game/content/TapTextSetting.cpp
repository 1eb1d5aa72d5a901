/*
 * Reads the tap texts from JSON once, in the constructor, into one table per language, and then
 * hands out copies by key. A file that cannot be read leaves all three tables empty, while a bad
 * entry costs only itself or the field at fault. Each problem with the file, an entry's shape or a
 * text is logged.
 */
#include "game/content/TapTextSetting.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "game/core/Language.h"

using namespace engine;

namespace {

// A missing field and one that is not a string are treated alike: the error names the key, and the
// entry stays in the table with an empty value.
std::string Field(const Json& entry, const char* name, const std::string& key) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_string()) {
        LogError("TapTextSetting: entry \"" + key + "\" has no \"" + name + "\"");
        return "";
    }
    return it->get<std::string>();
}

}  // namespace

TapTextSetting::TapTextSetting() {
    auto text = Resources::LoadText("Texts/TapTexts");
    if (!text) {
        LogError("TapTextSetting: no \"Texts/TapTexts\"");
        return;
    }
    // Declared outside the try block because the loop below still needs it.
    Json all;
    try {
        all = Json::parse(*text);
    } catch (const std::exception& e) {
        LogError(std::string("TapTextSetting: Texts/TapTexts is not valid JSON: ") + e.what());
        return;
    }
    if (!all.is_object()) {
        LogError("TapTextSetting: Texts/TapTexts is not an object of entries");
        return;
    }
    for (auto& [key, entry] : all.items()) {
        if (!entry.is_object()) {
            LogError("TapTextSetting: entry \"" + key + "\" is not an object");
            continue;
        }
        TapTextSettingBase base;
        auto room = entry.find("room");
        // A missing or non-integer room becomes 0 without a log, unlike the fields read through
        // Field.
        base.roomNumber = room != entry.end() && room->is_number_integer() ? room->get<int>() : 0;
        base.se = Field(entry, "se", key);
        base.text = Field(entry, "ja", key);
        // The same entry is reused for the three languages, with only its text replaced, so room
        // and sound are shared. Every key goes into all three tables, which is why Has can look in
        // the Japanese one alone.
        tapTextSetting[key] = base;
        base.text = Field(entry, "en", key);
        tapTextSetting_Overseas[key] = base;
        base.text = Field(entry, "zh", key);
        tapTextSetting_Chinese[key] = base;
    }
}

// Has lets a caller test a key first and avoid the logged error.
TapTextSettingBase TapTextSetting::GetTapTextData(const std::string& textID) const {
    const auto& table = ByLanguage(tapTextSetting, tapTextSetting_Overseas, tapTextSetting_Chinese);
    auto it = table.find(textID);
    if (it == table.end()) {
        LogError("TapTextSetting: no tap text \"" + textID + "\"");
        return {};
    }
    return it->second;
}

NR_REGISTER_COMPONENT(TapTextSetting) {}
