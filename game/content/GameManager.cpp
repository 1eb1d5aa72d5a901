/*
 * Runs the game screen: it builds rooms and close-ups into their layers, keeps the item bar, opens
 * popups, shows tap texts and answers the arrow and hint buttons. The current room, the selected
 * item and the arrow lock live in the play state, while the bar's contents and the "ItemMax" flag
 * live in UserData, so the bar is redrawn from both after a change. An arrow tap passes a guard,
 * picks the neighbouring room and swaps the views once the screen is black. Set-up must scan
 * "CanvasUI" first, because the interface objects are later found by name in GO.
 */
#include "game/content/GameManager.h"

#include <functional>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/ScenePreparation.h"
#include "engine/Time.h"
#include "game/content/ItemLedger.h"
#include "game/content/RoomMap.h"
#include "game/core/Flags.h"
#include "game/core/AdController.h"
#include "game/core/UserData.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "game/core/TapFeedback.h"
#include "sdk/ads/GameAdManager.h"

using namespace engine;

Routine GameManager::OnActiveLayout() {
    UserData::SetFlag(flag::GameStart, true);
    Sound::StopAllSound();
    Sound::PlayBGM("game", 1);

    if (GameObject* canvas = GameObject::Find("CanvasUI"))
        GO.Scan(canvas);
    else
        LogError("GameManager: no \"CanvasUI\"");
    GameObject* label = GO["Text"];
    tapTM = Ref<Text>(label ? label->GetComponent<Text>() : nullptr);
    if (!tapTM) LogError("GameManager: no label \"Text\" in \"CanvasUI\"");

    // Slots count from 1 and element 0 of itemButton is not used, so the list needs maxItemCount +
    // 1 entries.
    for (int k = 1; k <= maxItemCount; ++k) {
        if (std::size_t(k) < itemButton.size() && itemButton[k])
            AddButtonEvent(itemButton[k].get(), k);
        else
            LogError("GameManager: no button for item slot " + std::to_string(k));
    }
    if (!UserData::GetFlag(flag::TutorialFinish)) OpenPopupTutorial();
    // Comes before SetItemBagImage, so that returned items appear in the bar's first drawing.
    if (ItemLedger::BarWasDamaged()) ItemLedger::ReturnLostItems();
    FirstRoom();
    SetRoom();
    SetItemBagImage();
    ShowAdvertisingSteps();
    // This co_await is also what makes the function a coroutine, as its Routine result requires.
    co_await NextFrame();
}

void GameManager::ShowAdvertisingSteps() {
    // The count is set back to 0 after the interstitial, so the next one needs a full round of
    // hint visits again. The banner is asked for each time.
    if (UserData::GetInt("showHintCount") >= kHintVisitsPerInterstitial) {
        AdController::ShowAdXInterstitial();
        UserData::SetInt("showHintCount", 0);
    }
    AdController::ShowAdXBottomBanner();
}

void GameManager::Update() {
    if (UserData::GetInt("PausedCount") >= GameAdManager::InstCounter()) {
        AdController::ShowAdXInterstitial();
        UserData::SetInt("PausedCount", 0);
    }
    // Counts down just while the arrows are locked. Once the time falls below 0 it is refilled for
    // the next tap and the lock that TakeArrowTap set is released.
    if (play().isPushReload) {
        pastTime -= Time::deltaTime();
        if (pastTime < 0) {
            Log("押せるよ");
            pastTime = kArrowCooldown;
            play().isPushReload = false;
        }
    }
}

PlayState& GameManager::play() {
    // Looked up on first use, and again if the kept reference has become empty.
    if (!play_) play_ = Ref<PlayState>(&PlayState::Current());
    return *play_.get();
}

namespace {
// The game screen of the scene shown, as it made itself known: a part of the play state.
struct ScreenState : Component {
    Ref<GameManager> screen;
};
}  // namespace

void GameManager::Awake() {
    // A later game screen overwrites the entry of an earlier one, so Current gives the one that
    // woke last.
    PlayState::Part<ScreenState>().screen = Ref<GameManager>(this);
}

// Null when there is no play state, no screen part in it or no screen registered; callers have to
// test for it.
GameManager* GameManager::Current() {
    PlayState* state = PlayState::Find();
    ScreenState* part = state ? state->GetComponent<ScreenState>() : nullptr;
    return part ? part->screen.get() : nullptr;
}

void GameManager::FirstRoom() {
    play().nowRoomNumber = FirstRoomNumber();
}

// Static, because the preparation hint below asks for the room without a game manager at hand.
int GameManager::FirstRoomNumber() {
    return RoomMap::FirstRoom();
}

namespace {
// The room the game screen opens on is built in its set-up: its pictures are got ready with the
// scene's while the screen fades out.
[[maybe_unused]] const bool kRoomPrepared = [] {
    // Hands over a function rather than the finished path, so this initialiser does not itself
    // consult the room map.
    engine::ScenePreparation::SetHint("GameScene", [] {
        return std::vector<std::string>{RoomMap::RoomPath(GameManager::FirstRoomNumber())};
    });
    return true;
}();
}  // namespace

// Adds the room to its layer without emptying it, so a caller changing rooms has to clear the old
// one and set nowRoomNumber first.
void GameManager::SetRoom() {
    Instantiate(RoomMap::RoomPath(play().nowRoomNumber), room ? room->transform() : nullptr);
}

void GameManager::Replace(GameObject* layer, const std::string& path) {
    if (!layer) {
        LogError("GameManager: no layer for " + path);
        return;
    }
    DestroyChildren(layer->transform());
    Instantiate(path, layer->transform());
}

void GameManager::ChangeRoom(int _roomNumber) {
    TapFeedback::Answered();
    Ref<GameManager> self(this);
    // The swap waits until the screen is black. The callback holds a Ref and tests it, since this
    // manager may be gone by then; FromBlack stands outside the test so that the screen does not
    // stay black in that case.
    BlackOutController::ToBlack([self, _roomNumber] {
        if (self) {
            self->HideTapTextOnly();
            if (self->room) DestroyChildren(self->room->transform());
            self->play().nowRoomNumber = _roomNumber;
            self->SetRoom();
        }
        BlackOutController::FromBlack();
    });
}

void GameManager::ShowDetail(const std::string& _detailName) {
    TapFeedback::Answered();
    Ref<GameManager> self(this);
    BlackOutController::ToBlack([self, _detailName] {
        if (self) {
            self->HideTapTextOnly();
            // The room is left in its layer beneath the close-up; just the detail layer is
            // replaced.
            self->Replace(self->detail.get(), RoomMap::DetailPath(self->play().nowRoomNumber, _detailName));
        }
        BlackOutController::FromBlack();
    });
}

void GameManager::HideDetail() {
    TapFeedback::Answered();
    if (detail) DestroyChildren(detail->transform());
    // Rebuilds the same room, so that its set-up runs again after whatever was done in the
    // close-up.
    ChangeRoom(play().nowRoomNumber);
    // Has to be cleared before SetArrow below, which otherwise shows the down button alone and
    // ignores the room's code.
    play().isDetail = false;
    HideTapText();
    SetArrow(RoomMap::ArrowCode(play().nowRoomNumber));
}

void GameManager::SetShown(const std::string& name, bool shown) {
    if (GameObject* o = GO[name])
        o->SetActive(shown);
    else
        LogError("GameManager: no \"" + name + "\" in \"CanvasUI\"");
}

void GameManager::ShowHintButton(bool shown) {
    SetShown("HintButton", shown);
}

void GameManager::SetArrow(const std::string& _arrow) {
    SetShown("ArrowButton", true);
    if (play().isDetail) {
        SetShown("LeftButton", false);
        SetShown("RightButton", false);
        SetShown("DownButton", true);
        return;
    }
    struct Code {
        const char* code;
        bool left, right, down;
    };
    static const Code codes[] = {{"L", true, false, false}, {"R", false, true, false}, {"LR", true, true, false},
                                 {"BL", true, false, true}, {"BR", false, true, true}, {"B", false, false, true},
                                 {"N", false, false, false}};
    // The whole code must match: "BL" shows left and down, but "LB" is not in the table and would
    // leave the three arrows as they were.
    for (const Code& c : codes)
        if (_arrow == c.code) {
            SetShown("LeftButton", c.left);
            SetShown("RightButton", c.right);
            SetShown("DownButton", c.down);
            return;
        }
}

void GameManager::SetGameOver() {
    ChangeScene("GameOverScene");
}

// Gives 0 for an empty slot and for a stored number that is no item. The store is not corrected
// here, but as the slot counts as empty, GetItem may fill it.
int GameManager::SlotItem(int k) {
    int n = UserData::GetItemNumber(k);
    if (n == 0 || ItemSetting::IsItem(n)) return n;
    LogWarning("GameManager: item slot " + std::to_string(k) + " holds " + std::to_string(n) +
               ", which is no item; the slot counts as empty");
    return 0;
}

bool GameManager::HasFreeSlot() {
    for (int k = 1; k <= maxItemCount; ++k)
        if (SlotItem(k) == 0) return true;
    return false;
}

// Puts the item in the lowest free slot: with 3, 0, 5 in the first three, it goes to slot 2. Gives
// false when the number is no item or the bar is full, and the bar is unchanged then. "ItemMax" is
// set when an item finds no place, not when the last slot is filled.
bool GameManager::GetItem(int _itemNumber) {
    TapFeedback::Answered();
    if (!ItemSetting::IsItem(_itemNumber)) {
        LogError("GameManager.GetItem: " + std::to_string(_itemNumber) + " is no item");
        return false;
    }
    if (UserData::GetFlag(flag::ItemMax)) {
        if (!HasFreeSlot()) {
            IsItemMax();
            return false;
        }
        // A damaged or edited store can say the bar is full when it is not.
        LogWarning("GameManager: \"ItemMax\" was set with a free slot in the bar; it is cleared");
        UserData::SetFlag(flag::ItemMax, false);
    }
    popItemNumber = _itemNumber;
    for (int k = 1; k <= maxItemCount; ++k)
        if (SlotItem(k) == 0) {
            UserData::SetItemNumber(k, _itemNumber);
            OpenPopup();
            SetItemBagImage();
            return true;
        }
    UserData::SetFlag(flag::ItemMax, true);
    IsItemMax();
    return false;
}

// Does nothing without a selected item. With LOSTITEM false the item stays in the bar and is
// merely deselected. "ItemMax" is cleared either way; if the bar is still full, the next GetItem
// finds no slot and sets it again.
void GameManager::UseItem(bool lostItem) {
    if (play().selectedItem == 0) return;
    TapFeedback::Answered();
    if (lostItem)
        for (int k = 1; k <= maxItemCount; ++k)
            if (SlotItem(k) == play().selectedItem) {
                UserData::SetItemNumber(k, 0);
                break;
            }
    UserData::SetFlag(flag::ItemMax, false);
    play().selectedItem = 0;
    SetItemBagImage();
}

// Goes by the number given, not by the selection, and empties the first slot holding it. The
// selection is dropped even if another item was selected.
void GameManager::LostItem(int itemNumber) {
    TapFeedback::Answered();
    for (int k = 1; k <= maxItemCount; ++k)
        if (SlotItem(k) == itemNumber) {
            UserData::SetItemNumber(k, 0);
            break;
        }
    UserData::SetFlag(flag::ItemMax, false);
    play().selectedItem = 0;
    SetItemBagImage();
}

void GameManager::IsItemMax() {
    TapFeedback::Answered();
    Instantiate("Prefabs/Popup_ItemMax", popup ? popup->transform() : nullptr);
}

// Redraws each slot from the store and the selection, so it has to follow every change to either.
// A slot whose objects are missing is logged and the others are still drawn.
void GameManager::SetItemBagImage() {
    for (int k = 1; k <= maxItemCount; ++k) {
        const std::string slot = std::to_string(k);
        GameObject* icon = GO["Item_" + slot];
        GameObject* frame = GO["ItemSelect_" + slot];
        if (!icon || !frame) {
            LogError("GameManager: no \"Item_" + slot + "\" or \"ItemSelect_" + slot + "\"");
            continue;
        }
        const int n = SlotItem(k);
        auto sprite = n != 0 && itemSetting ? itemSetting->Icon(n) : nullptr;
        Image* image = icon->GetComponent<Image>();
        if (sprite && image) {
            image->sprite = sprite;
            image->SetNativeSize();
        }
        icon->SetActive(n != 0);
        frame->SetActive(n != 0 && n == play().selectedItem);
    }
}

// Changes the picture, not the store: the next SetItemBagImage shows the icon again if the slot
// still holds an item.
void GameManager::HideSlotIcon(int k) {
    const std::string slot = std::to_string(k);
    SetShown("Item_" + slot, false);
    SetShown("ItemSelect_" + slot, false);
}

void GameManager::AddButtonEvent(Button* _button, int _buttonNumber) {
    Ref<GameManager> self(this);
    // The listener keeps a Ref instead of the bare pointer, so a click after this manager has gone
    // does nothing.
    _button->onClick.AddListener([self, _buttonNumber] {
        if (self) self->OnClickItemBag(_buttonNumber);
    });
}

void GameManager::OnClickItemBag(int _buttonNumber) {
    const int n = SlotItem(_buttonNumber);
    if (n == 0) return;
    // The first tap selects an item and a second one on it opens its popup, leaving it selected.
    // Item numbers are compared, not slots.
    if (n == play().selectedItem) {
        popItemNumber = n;
        OpenPopup();
    } else {
        play().selectedItem = n;
    }
    SetItemBagImage();
}

void GameManager::OpenPopup() {
    TapFeedback::Answered();
    // Empties the layer first, so the item popup does not pile up on one that is still open.
    HidePopup();
    Instantiate("Prefabs/Popup/Popup_GetItem", popup ? popup->transform() : nullptr);
}

void GameManager::HidePopup() {
    if (popup) DestroyChildren(popup->transform());
}

void GameManager::OpenPopupTutorial() {
    Instantiate("Prefabs/Popup/Popup_Tutorial1", popup ? popup->transform() : nullptr);
}

void GameManager::ShowTapText(const std::string& _textId) {
    if (!tapTextSetting) {
        LogError("GameManager: no tap-text table");
        return;
    }
    tapTextData = tapTextSetting->GetTapTextData(_textId);
    // Text and sound are independent: an entry without text leaves the line on screen as it is,
    // yet its sound still plays.
    if (!tapTextData.text.empty() && tapTM) {
        TapFeedback::Answered();
        tapTM->SetText(tapTextData.text);
        SetShown("TextArea", true);
    }
    if (!tapTextData.se.empty()) Sound::PlaySE(tapTextData.se, 1);
}

// Walking on or opening a view leaves the last line behind (popups stay).
void GameManager::HideTapTextOnly() {
    if (GameObject* area = GO["TextArea"]) area->SetActive(false);
}

void GameManager::HideTapText() {
    GameObject* area = GO["TextArea"];
    // With no line showing it stops here, so popups are closed just when there was a line to hide.
    if (!area || !area->activeSelf()) return;
    HidePopup();
    area->SetActive(false);
}

// Takes the tap as well as testing it: on success the arrows are locked until Update has counted
// the cooldown down. Call it once per tap, as a second call would be refused.
bool GameManager::TakeArrowTap() {
    if (play().isPushReload || BlackOutController::isBlackOuting()) return false;
    play().isPushReload = true;
    Sound::PlaySE("pyoko", 1);
    return true;
}

// The word enum is needed because the method Walk hides the type of the same name inside the
// class.
void GameManager::Walk(enum Walk way) {
    const int to = RoomMap::Neighbour(play().nowRoomNumber, way == Walk::Left ? RoomMap::Way::Left : RoomMap::Way::Right);
    if (to == 0) return;  // no arrow shows that way
    play().nowRoomNumber = to;
    ChangeRoom(to);
}

void GameManager::OnClickLeftButton() {
    if (TakeArrowTap()) Walk(Walk::Left);
}

void GameManager::OnClickRightButton() {
    if (TakeArrowTap()) Walk(Walk::Right);
}

void GameManager::OnClickDownButton() {
    if (TakeArrowTap() && play().isDetail) HideDetail();
}

// Whether an animator of the room or its close-up is about to play or still playing a clip: such
// an animation ends in its own scene change, or leaves the room as the next building expects it.
bool GameManager::RoomAnimationPlaying() const {
    // A std::function, so that the lambda can call itself by name for the children. Inactive
    // branches are skipped, as nothing in them plays.
    std::function<bool(const Transform*)> playing = [&](const Transform* t) {
        const GameObject* o = t->gameObject();
        if (!o->activeInHierarchy()) return false;
        if (const auto* animator = o->GetComponent<Animator>(); animator && animator->isActiveAndEnabled()) {
            if (animator->normalizedTime() < 1.0f) return true;
            // A finished clip may still have a trigger waiting that starts the next one, so set
            // triggers count as playing.
            if (animator->controller)
                for (const auto& [name, parameter] : animator->controller->parameters)
                    if (parameter.first == AnimatorParameterType::Trigger && animator->IsTriggerSet(name)) return true;
        }
        for (std::size_t i = 0; i < t->childCount(); ++i)
            if (playing(t->GetChild(i))) return true;
        return false;
    };
    for (GameObject* layer : {room.get(), detail.get()})
        if (layer && playing(layer->transform())) return true;
    return false;
}

// Guarded like the arrows, so a tap during a room's fade does not start a second fade; and no
// hint screen cuts a room's animation short.
void GameManager::OnClickHintButton() {
    // Tests the arrow lock without setting it, since the scene change that follows leaves this
    // screen.
    if (play().isPushReload || BlackOutController::isBlackOuting() || RoomAnimationPlaying()) return;
    Sound::PlaySE("pyoko", 1);
    ChangeScene("HintScene");
}

NR_REGISTER_COMPONENT(GameManager) {
    type.Base<LayoutController>()
        .Field("room", &GameManager::room)
        .Field("detail", &GameManager::detail)
        .Field("popup", &GameManager::popup)
        .Field("itemButton", &GameManager::itemButton)
        .Field("itemSetting", &GameManager::itemSetting)
        .Field("tapTextSetting", &GameManager::tapTextSetting)
        .Field("maxItemCount", &GameManager::maxItemCount)
        .Method("OnClickLeftButton", &GameManager::OnClickLeftButton)
        .Method("OnClickRightButton", &GameManager::OnClickRightButton)
        .Method("OnClickDownButton", &GameManager::OnClickDownButton)
        .Method("OnClickHintButton", &GameManager::OnClickHintButton)
        .Method("HideTapText", &GameManager::HideTapText)
        .Method("HidePopup", &GameManager::HidePopup);
}
