/*
 * Everything here follows from one recorded language name in the play state, which is mapped to a
 * Language again on each call. That value picks a column in the table of picture sheets or a
 * language code in the table of texts. Recording another name therefore affects the next lookup,
 * while pictures and lines already handed out stay as they were.
 */
#include "game/core/Language.h"

#include <map>

#include "engine/Registry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/core/PlayState.h"

using namespace engine;

Language LanguageOf(const std::string& name) {
    if (name == "Japanese") return Language::Japanese;
    if (name == "English") return Language::English;
    return Language::Chinese;
}

namespace {
struct LanguageState : Component {
    std::string name;
};
}  // namespace

const std::string& RecordedLanguage() {
    return PlayState::Part<LanguageState>().name;
}

void RecordLanguage(const std::string& name) {
    PlayState::Part<LanguageState>().name = name;
}

Language CurrentLanguage() {
    return LanguageOf(RecordedLanguage());
}

namespace {

struct SheetFiles {
    Sheet sheet;
    const char* japaneseFolder;  // the Japanese sheet the language's own stands in for
    // Indexed by int(language), so the order must match the Language enum: 0, 1, 2.
    const char* files[3];        // Japanese, English, Chinese; "" keeps the drawn pictures
};

// A row with an empty japaneseFolder can be found by its Sheet value only. For example, folder
// "Manga2_Texture" in English finds the Manga2 row, not ReviewPopup, though both name the same
// English file.
constexpr SheetFiles kSheets[] = {
    {Sheet::Title, "Title_Texture", {"", "Images/Overseas/Title_Texture_OverSeas", "Images/Chinese/Title_Texture_Overseas"}},
    {Sheet::Manga1,
     "Manga1_Texture",
     {"", "Images/Overseas/Manga1_Texture_OverSeas", "Images/Chinese/Manga1_Texture_OverSeas"}},
    {Sheet::Manga2,
     "Manga2_Texture",
     {"", "Images/Overseas/Manga2_Texture_OverSeas", "Images/Chinese/Manga2_Texture_OverSeas"}},
    {Sheet::TitleScreen, "", {"Images/Title_Texture", "Images/Overseas/Title_Texture_OverSeas", ""}},
    {Sheet::ReviewPopup,
     "",
     {"Images/GameUI_Texture", "Images/Overseas/Manga2_Texture_OverSeas", "Images/Chinese/Manga2_Texture_OverSeas"}},
};

const char* Code(Language language) {
    return language == Language::Japanese ? "ja" : language == Language::English ? "en" : "zh";
}

}  // namespace

std::string LanguageSheet(Sheet sheet, Language language) {
    for (const SheetFiles& s : kSheets)
        if (s.sheet == sheet) return s.files[int(language)];
    return "";
}

std::string LanguageSheet(Sheet sheet) {
    return LanguageSheet(sheet, CurrentLanguage());
}

// Takes the bare folder name, not a path: "Manga1_Texture" in Chinese gives
// "Images/Chinese/Manga1_Texture_OverSeas", and in Japanese an empty string.
std::string LanguageSheetFor(const std::string& folder, Language language) {
    for (const SheetFiles& s : kSheets)
        if (*s.japaneseFolder && folder == s.japaneseFolder) return s.files[int(language)];
    return "";
}

std::string SystemText(const std::string& key) {
    // Read once: the table is part of the installed game and does not change while it runs.
    static const Json table = [] {
        auto text = Resources::LoadText("Texts/SystemTexts");
        // A parse failure yields a non-object instead of throwing, so the game runs on with an
        // empty table and each lookup returns its key.
        Json doc = text ? Json::parse(*text, nullptr, false) : Json();
        if (!doc.is_object()) LogError("SystemText: \"Texts/SystemTexts\" is missing or not a JSON object");
        return doc.is_object() ? doc : Json::object();
    }();
    const char* code = Code(CurrentLanguage());
    auto entry = table.find(key);
    if (entry != table.end() && entry->is_object()) {
        auto line = entry->find(code);
        if (line != entry->end() && line->is_string()) return line->get<std::string>();
    }
    LogError("SystemText: no line \"" + key + "\" in \"" + code + "\"");
    return key;
}
