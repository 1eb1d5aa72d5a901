#pragma once
// The hint table: eleven entries, each with a title and two hints, in Japanese, English and
// Chinese. The texts are data ("Texts/HintSetting"), read once when the table is first used.
#include <map>
#include <string>

#include "engine/Object.h"

struct HintSettingBase {
    std::string hintTitle;
    std::string hintDetail;      // the first hint
    std::string hintMoreDetail;  // the second hint
};

// On the scene object "HintSetting" of the hint screen.
class HintSetting : public engine::Component {
public:
    using Table = std::map<int, HintSettingBase>;
    static constexpr const char* kTextResource = "Texts/HintSetting";
    static constexpr int kPerPage = 7;

    static const Table& hintSetting();           // "Japanese"
    static const Table& hintSetting_Overseas();  // "English"
    static const Table& hintSetting_Chinese();   // any other language
    // The table for Initializer.language.
    static const Table& ForLanguage();

    // The three texts of entry HINT_ID (empty, with an error logged, for an entry that does not exist).
    HintSettingBase GetHintData(int hintID) const;
    // The entries of PAGE (1: entries 1 to 7, 2: entries 8 to 11).
    Table GetHintDataList(int page) const;
    // Pages the Japanese table needs at seven to a page.
    int GetMaxPage() const;

    // Reads the tables from TEXT instead of the resource; false (and the reason in ERROR) when it
    // is not a hint table (tests, and the content check of the resource).
    static bool LoadTables(const std::string& text, std::string& error);
};
