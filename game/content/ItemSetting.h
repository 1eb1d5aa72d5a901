#pragma once
// The item table: fourteen items, their names in three languages (assets/Texts/ItemNames.json,
// for translators), their bar icons and large pictures (set in the game scene), and the three
// combinations.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Sprite.h"

struct ItemSettingBase {
    int itemNumber = 0;
    std::string itemName;
    std::string itemText;
    std::shared_ptr<engine::Sprite> itemImage;     // filled in copies made by GetItemData
    std::shared_ptr<engine::Sprite> itemGetImage;  // likewise
    std::string face;
    bool isSynthesis = false;
    int synthesisNumber = -1;   // the partner item
    int completionNumber = -1;  // what the two make
};

class ItemSetting : public engine::Component {
public:
    static constexpr int kItemCount = 14;

    std::vector<std::shared_ptr<engine::Sprite>> itemSP;     // bar icons by item number; [0] empty
    std::vector<std::shared_ptr<engine::Sprite>> itemGetSP;  // large pictures by item number; [0] empty
    std::map<int, ItemSettingBase> itemSetting;              // Japanese
    std::map<int, ItemSettingBase> itemSetting_Overseas;     // English
    std::map<int, ItemSettingBase> itemSetting_Chinese;      // Chinese

    ItemSetting();

    // True for 1 to 14.
    static bool IsItem(int itemNumber) { return itemNumber >= 1 && itemNumber <= kItemCount; }
    // A copy of the entry for the current language with its two pictures. An unknown number
    // gives an empty entry (item number 0) and a logged error.
    ItemSettingBase GetItemData(int itemID) const;
    // The bar icon of ITEM_NUMBER, or null (logged) when there is none.
    std::shared_ptr<engine::Sprite> Icon(int itemNumber) const;
};
