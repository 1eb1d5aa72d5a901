#pragma once
// The item popup (an item's large picture and name; tapping the picture with its partner
// selected combines the two) and the item-bar-full popup.
#include "game/content/ItemSetting.h"
#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GetItemController : public LayoutController {
public:
    ObjectMap& popupGO() { return GO; }
    ObjectMap GO;  // the popup's own tree
    static constexpr int openBarrel = 13;  // the barrel before its stopper is fitted
    ItemSettingBase itemData;
    engine::Ref<ItemSetting> itemSetting;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemName;

    engine::Routine OnActiveLayout() override;
    void ChangeImage(int itemNumber);
    void ItemSynthesis();
    void OnClickEvent() { ItemSynthesis(); }
    void Hide();
};

class ItemMaxController : public LayoutController {
public:
    ObjectMap& popupGO() { return GO; }
    ObjectMap GO;  // the popup's own tree
    static std::string Message();
    engine::Routine OnActiveLayout() override;
    void Hide();
};
