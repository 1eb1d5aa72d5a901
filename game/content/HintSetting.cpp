/*
 * Keeps the hint texts of three languages in one shared set of maps keyed by entry number, filled
 * from JSON on first use. The lookups by entry and by page go through ForLanguage, whose getters
 * trigger that load. Loading is all or nothing: entries are checked into a separate set, which
 * replaces the shared one only once each has passed. An entry is therefore in all three maps or in
 * none.
 */
#include "game/content/HintSetting.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "game/core/Language.h"

namespace {

// loaded means a load was tried or tables were put in; after a failed load it is true while the
// maps are empty.
struct Tables {
    HintSetting::Table japanese, english, chinese;
    bool loaded = false;
};

Tables& T() {
    static Tables tables;
    return tables;
}

// One entry: each of the three texts in "ja", "en" and "zh".
bool ReadEntry(const std::string& key, const nlohmann::json& entry, HintSettingBase (&out)[3], std::string& error) {
    // Results go to out in the order of kLanguages (0 Japanese, 1 English, 2 Chinese), which
    // LoadTables relies on.
    static constexpr std::pair<const char*, std::string HintSettingBase::*> kFields[] = {
        {"hintTitle", &HintSettingBase::hintTitle},
        {"hintDetail", &HintSettingBase::hintDetail},
        {"hintMoreDetail", &HintSettingBase::hintMoreDetail}};
    static constexpr const char* kLanguages[] = {"ja", "en", "zh"};
    for (auto [field, member] : kFields) {
        auto f = entry.find(field);
        if (f == entry.end() || !f->is_object()) {
            error = "entry " + key + ": no \"" + field + "\"";
            return false;
        }
        for (int l = 0; l < 3; ++l) {
            auto text = f->find(kLanguages[l]);
            if (text == f->end() || !text->is_string()) {
                error = "entry " + key + ": no " + kLanguages[l] + " text for \"" + field + "\"";
                return false;
            }
            out[l].*member = text->get<std::string>();
        }
    }
    return true;
}

void EnsureLoaded() {
    if (T().loaded) return;
    // Set before reading, so a missing or bad resource is logged once and not tried again at each
    // getter call.
    T().loaded = true;
    auto text = engine::Resources::LoadText(HintSetting::kTextResource);
    std::string error;
    if (!text)
        engine::LogError(std::string("HintSetting: ") + HintSetting::kTextResource + " is missing");
    else if (!HintSetting::LoadTables(*text, error))
        engine::LogError("HintSetting: " + error);
}

}  // namespace

bool HintSetting::LoadTables(const std::string& text, std::string& error) {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = std::string(kTextResource) + " is not a JSON object";
        return false;
    }
    Tables loaded;
    for (auto& [key, entry] : doc.items()) {
        if (key.starts_with("_")) continue;  // notes for translators
        int n = 0;
        try {
            std::size_t used = 0;
            n = std::stoi(key, &used);
            // stoi stops at the first non-digit: "7a" gives 7 with used 1, not 2, and is refused.
            if (used != key.size() || n < 1) throw std::invalid_argument(key);
        } catch (const std::exception&) {
            error = "\"" + key + "\" is not an entry number";
            return false;
        }
        HintSettingBase texts[3];
        if (!ReadEntry(key, entry, texts, error)) return false;
        loaded.japanese[n] = texts[0];
        loaded.english[n] = texts[1];
        loaded.chinese[n] = texts[2];
    }
    // The move below overwrites the shared flag too; without this the next getter would read the
    // resource over these tables.
    loaded.loaded = true;
    T() = std::move(loaded);
    return true;
}

const HintSetting::Table& HintSetting::hintSetting() {
    EnsureLoaded();
    return T().japanese;
}
const HintSetting::Table& HintSetting::hintSetting_Overseas() {
    EnsureLoaded();
    return T().english;
}
const HintSetting::Table& HintSetting::hintSetting_Chinese() {
    EnsureLoaded();
    return T().chinese;
}

const HintSetting::Table& HintSetting::ForLanguage() {
    return ByLanguage(hintSetting(), hintSetting_Overseas(), hintSetting_Chinese());
}

HintSettingBase HintSetting::GetHintData(int hintID) const {
    const Table& table = ForLanguage();
    auto it = table.find(hintID);
    if (it == table.end()) {
        engine::LogError("HintSetting: there is no hint entry " + std::to_string(hintID));
        return {};
    }
    return it->second;
}

HintSetting::Table HintSetting::GetHintDataList(int page) const {
    const Table table = ForLanguage();
    Table result;
    for (int n = kPerPage * page - (kPerPage - 1); n <= kPerPage * page; ++n) {
        // Page 2 runs from 8 to 14, and with eleven entries stops at 12. This counts on numbering
        // from 1 without gaps.
        if (n > int(table.size())) break;
        if (auto it = table.find(n); it != table.end()) result[n] = it->second;
    }
    return result;
}

int HintSetting::GetMaxPage() const {
    int count = int(hintSetting().size());
    // Rounds up: 11 entries give 17 / 7 = 2 pages, and an empty table gives 0.
    return (count + kPerPage - 1) / kPerPage;
}

NR_REGISTER_COMPONENT(HintSetting) {}
