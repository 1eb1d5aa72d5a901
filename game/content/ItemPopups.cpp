/*
 * Runs two popups: one shows an item and lets it be combined with another, the other tells that
 * the bar is full. The item popup takes its number from the game screen's popItemNumber when it is
 * laid out, loads that item's data and, for a combinable item, makes the picture tappable. A tap
 * with the matching item selected closes the popup and swaps both parts for the result through the
 * game screen.
 */
#include "game/content/ItemPopups.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/content/GameManager.h"
#include "game/core/Language.h"
#include "game/core/UserData.h"
#include "game/presentation/ClickEvent.h"

using namespace engine;

Routine GetItemController::OnActiveLayout() {
    GO.Scan(gameObject());
    GameObject* setting = GameObject::Find("ItemSetting");
    itemSetting = Ref<ItemSetting>(setting ? setting->GetComponent<ItemSetting>() : nullptr);
    GameObject* item = popupGO()["Item"];
    GameObject* name = popupGO()["ItemName"];
    itemImage = Ref<Image>(item ? item->GetComponent<Image>() : nullptr);
    itemName = Ref<Text>(name ? name->GetComponent<Text>() : nullptr);
    // ChangeImage uses all three without checking, so it must not be reached when one is absent.
    if (!itemSetting || !itemImage || !itemName) {
        LogError("GetItemController: no \"ItemSetting\", \"Item\" or \"ItemName\"; the popup stays empty");
        co_return;
    }
    if (GameManager* game = GameManager::Current()) ChangeImage(game->popItemNumber);
    co_await NextFrame();
}

void GetItemController::ChangeImage(int itemNumber) {
    itemData = itemSetting->GetItemData(itemNumber);
    // Without a picture the image is left as it was; only the name changes.
    if (itemData.itemGetImage) {
        itemImage->sprite = itemData.itemGetImage;
        itemImage->color = {1, 1, 1, 1};
        itemImage->SetNativeSize();
    }
    itemName->SetText(itemData.itemName);
    // The open barrel, looked at, shows the hole in its side that would let the river in.
    if (GameManager* game = GameManager::Current(); itemNumber == openBarrel && game)
        game->ShowTapText("LookItemBarrel");
    if (itemData.isSynthesis) {
        // The handler tests this Ref before the call, so a tap that outlives the popup does
        // nothing.
        Ref<GetItemController> self(this);
        ClickEvent::SetOnClickEvent(
            itemImage->gameObject(),
            [self] {
                if (self) self->ItemSynthesis();
            },
            true, 0);
    }
}

void GetItemController::ItemSynthesis() {
    GameManager* screen = GameManager::Current();
    // A tap with any other item selected, or none, leaves the popup open and the bar unchanged.
    if (!screen || screen->play().selectedItem != itemData.synthesisNumber) return;
    GameManager& game = *screen;
    // Copied because Hide destroys the popup's object, while the steps after it still need the
    // numbers.
    const ItemSettingBase combined = itemData;
    Hide();
    // Both parts leave before the result enters, so even a full bar of six has room: six less two,
    // plus one.
    game.LostItem(combined.itemNumber);
    game.LostItem(combined.synthesisNumber);
    game.GetItem(combined.completionNumber);
    UserData::SetFlag("ItemSynthesis" + std::to_string(combined.completionNumber) + "Get", true);
    game.popItemNumber = combined.completionNumber;
    // The message comes after Hide, which switches "TextArea" off.
    switch (combined.completionNumber) {
        case 6:
            game.ShowTapText("GetItemHookPipe");
            break;
        case 11:
            game.ShowTapText("GetItemWrench");
            break;
        case 14:
            game.ShowTapText("OnlySEItemGet");
            break;
        default:
            break;
    }
}

void GetItemController::Hide() {
    if (GameObject* area = GameObject::Find("TextArea")) area->SetActive(false);
    Object::Destroy(gameObject());
}

std::string ItemMaxController::Message() {
    return SystemText("ItemMaxMessage");
}

Routine ItemMaxController::OnActiveLayout() {
    GO.Scan(gameObject());
    GameObject* label = popupGO()["Text"];
    // The label counts only if it lies under this popup, so a "Text" belonging to another object
    // is not overwritten.
    Text* text = label && label->transform()->IsChildOf(transform()) ? label->GetComponent<Text>() : nullptr;
    if (text)
        text->SetText(Message());
    else
        LogError("ItemMaxController: the popup has no label \"Text\"");
    co_await NextFrame();
}

void ItemMaxController::Hide() {
    Object::Destroy(gameObject());
}

NR_REGISTER_COMPONENT(GetItemController) {
    type.Base<LayoutController>()
        .Method("Hide", &GetItemController::Hide)
        .Method("ItemSynthesis", &GetItemController::ItemSynthesis)
        .Method("OnClickEvent", &GetItemController::OnClickEvent);
}
NR_REGISTER_COMPONENT(ItemMaxController) {
    type.Base<LayoutController>().Method("Hide", &ItemMaxController::Hide);
}
