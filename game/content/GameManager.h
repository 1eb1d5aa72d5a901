#pragma once
// The game screen: three layers (the room, the detail view above it, the popups above both)
// and the interface canvas "CanvasUI" around them (arrows, back button, hint button, the six-slot
// item bar and the tap-text area). It reaches the play state (PlayState) and shows the views the
// rooms are made of; they see it through GameScreen (found once at set-up), popups, animations
// and the aids through Current().
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/content/GameScreen.h"
#include "game/content/ItemSetting.h"
#include "game/content/TapTextSetting.h"
#include "game/core/ObjectController.h"
#include "game/core/PlayState.h"
#include "game/presentation/LayoutController.h"

class GameManager : public LayoutController, public GameScreen {
public:
    // The game screen shown, or null when none is.
    static GameManager* Current();
    static constexpr float kArrowCooldown = 0.7f;
    static constexpr int kHintVisitsPerInterstitial = 8;

    // Set in the scene.
    engine::Ref<engine::GameObject> room;
    engine::Ref<engine::GameObject> detail;
    engine::Ref<engine::GameObject> popup;
    std::vector<engine::Ref<engine::Button>> itemButton;  // [1..maxItemCount]; [0] unused
    engine::Ref<ItemSetting> itemSetting;
    engine::Ref<TapTextSetting> tapTextSetting;

    // The play state, found once.
    PlayState& play() override;
    ObjectMap GO;  // the screen's own tree
    TapTextSettingBase tapTextData;
    engine::Ref<engine::Text> tapTM;
    float pastTime = kArrowCooldown;
    int maxItemCount = 6;
    int popItemNumber = 0;

    engine::Routine OnActiveLayout() override;

    // Rooms and details.
    void ChangeRoom(int _roomNumber) override;
    void ShowDetail(const std::string& _detailName) override;
    void HideDetail() override;
    void SetArrow(const std::string& _arrow) override;
    void SetGameOver();
    // A failure animation hides the hint button: the hint screen is no way around its game over.
    void ShowHintButton(bool shown) override;
    bool RoomAnimationPlaying() const;

    // Items. GetItem returns whether the item was stored: with a full bar it is not, and the
    // item-bar-full popup opens instead.
    bool GetItem(int _itemNumber) override;
    void UseItem(bool lostItem) override;
    void LostItem(int itemNumber);
    void IsItemMax();
    void SetItemBagImage();
    // Hides slot K's icon and selection frame until the bar is drawn again.
    void HideSlotIcon(int k) override;
    int SlotCount() const override { return maxItemCount; }
    int ItemInSlot(int k) const override { return SlotItem(k); }

    // Popups and the tap text.
    void OpenPopup();
    void HidePopup();
    void OpenPopupTutorial();
    void ShowTapText(const std::string& _textId) override;
    void HideTapText();
    void HideTapTextOnly();  // the tap text only; popups stay

    // Interface handlers.
    void OnClickLeftButton();
    void OnClickRightButton();
    void OnClickDownButton();
    void OnClickHintButton();
    void OnClickItemBag(int _buttonNumber);

    void FirstRoom();
    // The room a game screen opens on: where the stored progress last reached.
    static int FirstRoomNumber();
    void SetRoom();

    // The item stored in slot K, an out-of-range stored number reading as an empty slot.
    static int SlotItem(int k);
    bool HasFreeSlot();

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Walk { Left, Right };
    engine::Ref<PlayState> play_;
    void AddButtonEvent(engine::Button* _button, int _buttonNumber);
    bool TakeArrowTap();
    void Walk(Walk way);
    void ShowAdvertisingSteps();
    void SetShown(const std::string& name, bool shown);
    void Replace(engine::GameObject* layer, const std::string& path);
};
