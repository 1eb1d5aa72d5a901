/*
 * Builds one item table per language when the component is constructed, joining the names from a
 * JSON text with the fixed list of combinations. Pictures stay out of those tables: they sit in
 * two registered vectors, and GetItemData adds them to the copy it hands out. A missing file,
 * name, item or icon is logged and answered with an empty value, so callers have to cope with
 * empty results.
 */
#include "game/content/ItemSetting.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "game/core/Language.h"

using namespace engine;

namespace {

// One direction of a pair. The constructor matches on the item side only, so a new pair needs two
// rows.
struct Combination {
    int item, partner, result;
};

// Each pair works from either side.
const Combination kCombinations[] = {
    {2, 10, 11},  {10, 2, 11},   // board + bolt = hex wrench
    {4, 5, 6},    {5, 4, 6},     // hook + pipe = hooked pipe
    {12, 13, 14}, {13, 12, 14},  // stopper + barrel = closed barrel
};

// Both failures end in an empty object, so the constructor still makes all 14 items; each of their
// 42 name lookups then logs an error and gives an empty name.
Json ReadNames() {
    auto text = Resources::LoadText("Texts/ItemNames");
    if (!text) {
        LogError("ItemSetting: no \"Texts/ItemNames\"");
        return Json::object();
    }
    try {
        return Json::parse(*text);
    } catch (const std::exception& e) {
        LogError(std::string("ItemSetting: Texts/ItemNames is not valid JSON: ") + e.what());
        return Json::object();
    }
}

std::string NameIn(const Json& names, int item, const char* language) {
    auto entry = names.find(std::to_string(item));
    if (entry == names.end() || !entry->is_object() || !entry->contains(language) || !(*entry)[language].is_string()) {
        LogError("ItemSetting: no " + std::string(language) + " name for item " + std::to_string(item));
        return "";
    }
    return (*entry)[language].get<std::string>();
}

}  // namespace

ItemSetting::ItemSetting() {
    const Json names = ReadNames();
    for (int n = 1; n <= kItemCount; ++n) {
        ItemSettingBase base;
        base.itemNumber = n;
        // Item 2 gets partner 10 and result 11 here, and item 10 gets partner 2 and the same
        // result. An item without a row keeps -1 in both numbers.
        for (const Combination& c : kCombinations)
            if (c.item == n) {
                base.isSynthesis = true;
                base.synthesisNumber = c.partner;
                base.completionNumber = c.result;
            }
        base.itemName = NameIn(names, n, "ja");
        itemSetting[n] = base;
        base.itemName = NameIn(names, n, "en");
        itemSetting_Overseas[n] = base;
        base.itemName = NameIn(names, n, "zh");
        itemSetting_Chinese[n] = base;
    }
}

ItemSettingBase ItemSetting::GetItemData(int itemID) const {
    const auto& table = ByLanguage(itemSetting, itemSetting_Overseas, itemSetting_Chinese);
    auto it = table.find(itemID);
    if (it == table.end()) {
        LogError("ItemSetting: no item " + std::to_string(itemID));
        return {};
    }
    // The pictures go into a copy because both vectors are still empty while the constructor fills
    // the tables. A vector too short for the number leaves that picture null without a log.
    ItemSettingBase copy = it->second;
    if (std::size_t(itemID) < itemSP.size()) copy.itemImage = itemSP[itemID];
    if (std::size_t(itemID) < itemGetSP.size()) copy.itemGetImage = itemGetSP[itemID];
    return copy;
}

std::shared_ptr<Sprite> ItemSetting::Icon(int itemNumber) const {
    // A slot that exists but holds no sprite counts as missing too.
    if (itemNumber >= 0 && std::size_t(itemNumber) < itemSP.size() && itemSP[itemNumber]) return itemSP[itemNumber];
    LogError("ItemSetting: no bar icon for item " + std::to_string(itemNumber));
    return nullptr;
}

NR_REGISTER_COMPONENT(ItemSetting) {
    type.Field("itemSP", &ItemSetting::itemSP).Field("itemGetSP", &ItemSetting::itemGetSP);
}
