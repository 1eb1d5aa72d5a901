#pragma once
// The player's language and the one place that chooses by it: the three-way choice, the sheets
// of text pictures each language has, and the game's own lines in assets/Texts/SystemTexts.json.
#include <string>

enum class Language { Japanese, English, Chinese };

// The language name the game shows, recorded at start-up from the device ("" before; a part of
// the play state). Initializer::language() is the way the start-up reaches it.
const std::string& RecordedLanguage();
void RecordLanguage(const std::string& name);

// The recorded language: exactly "Japanese", exactly "English", else Chinese.
Language CurrentLanguage();
// The same choice for a language named NAME.
Language LanguageOf(const std::string& name);

// The one of three values that belongs to the current language.
template <class T>
const T& ByLanguage(const T& ja, const T& en, const T& zh) {
    switch (CurrentLanguage()) {
        case Language::Japanese:
            return ja;
        case Language::English:
            return en;
        default:
            return zh;
    }
}

// The sheets of text pictures that change with the language.
enum class Sheet {
    Title,        // the title's, clear screen's and failure screens' words
    Manga1,       // the opening strip and its next button
    Manga2,       // the ending strip, balloons, tutorial, hint and popup buttons
    TitleScreen,  // the title screen's own: its Japanese sheet in Japanese, none in Chinese
    ReviewPopup,  // the review popup's: the interface sheet in Japanese
};

// SHEET's file in the current language, spelled as it is on disk; empty where the language keeps
// the pictures the scene or prefab was drawn with.
std::string LanguageSheet(Sheet sheet);
// The same for LANGUAGE.
std::string LanguageSheet(Sheet sheet, Language language);
// The language's own sheet that stands in for the Japanese sheet folder FOLDER ("Title_Texture"),
// or empty when there is none.
std::string LanguageSheetFor(const std::string& folder, Language language);

// The game's own line KEY in the current language, from "Texts/SystemTexts"; the key itself, with
// a logged error, when the table has no such line.
std::string SystemText(const std::string& key);
