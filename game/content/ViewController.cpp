/*
 * Runs a room or close-up view from its tables. OnActiveLayout of the room or detail class calls
 * ScanAndCheck to find the game screen and fill the name map; the steps after it need both, so
 * they run only when it returns true. RegisterTaps then turns the tap rows into handlers, and
 * ChangeImagesByFlag redraws the view from the flags kept in UserData. An action run by a tap
 * reaches the screen through game() and play(), and one that changes progress sets a flag before
 * it redraws, because the rules read the stored flags.
 */
#include "game/content/ViewController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "game/content/RoomMap.h"
#include "game/content/GameManager.h"
#include "game/core/Language.h"
#include "game/core/UserData.h"
#include "game/presentation/ClickEvent.h"
#include "game/presentation/PressLook.h"
#include "game/core/TapFeedback.h"

using namespace engine;

// The name is kept twice: captured for the tap itself, and in the detail field, where it can be
// read without running the action.
TapAction OpenDetail(std::string name) {
    return {[name](ViewController& view) { view.game().ShowDetail(name); }, name, 0, ""};
}

TapAction GoToRoom(int room) {
    return {[room](ViewController& view) {
                // Written before ChangeRoom is called, so code run by that call already finds the
                // new number.
                view.play().nowRoomNumber = room;
                view.game().ChangeRoom(room);
            },
            "", room, ""};
}

TapAction Say(std::string tapTextKey) {
    TapAction a{[tapTextKey](ViewController& view) { view.game().ShowTapText(tapTextKey); }};
    a.text = tapTextKey;
    return a;
}

// Climbs from the component to the view above it. No game object, no view above and no such name
// all end in the same single error, since Object() itself is quiet. Callers must expect null.
GameObject* ViewObject(const Component& from, const std::string& name, const std::string& who) {
    const ViewController* view = from.gameObject() ? from.gameObject()->GetComponentInParent<ViewController>() : nullptr;
    GameObject* o = view ? view->Object(name) : nullptr;
    if (!o) LogError(who + ": no \"" + name + "\" in the room");
    return o;
}

const std::vector<LanguageSprite>& GameOverImageSprites() {
    // Built on the first call, so Room2Controller's static reference can bind to it during
    // start-up, whatever order the files are initialised in.
    static const std::vector<LanguageSprite> rows = {{"GameOverImage", "GameOverImage", Sheet::Title}};
    return rows;
}

const std::vector<TapRule>& ViewController::Taps() const {
    static const std::vector<TapRule> none;
    return none;
}

const std::vector<FlagRule>& ViewController::FlagRules() const {
    static const std::vector<FlagRule> none;
    return none;
}

const std::vector<LanguageSprite>& ViewController::LanguageSprites() const {
    static const std::vector<LanguageSprite> none;
    return none;
}

// Precondition: ScanAndCheck has found a screen. BeforeScan runs ahead of that, so on a first
// set-up it must not call game() or play().
GameScreen& ViewController::game() const {
    // Set-up stops before any table is used when there is no game screen to find.
    return *screen_;
}

bool ViewController::Flag(const std::string& name) {
    return UserData::GetFlag(name);
}
void ViewController::SetFlag(const std::string& name) {
    UserData::SetFlag(name, true);
}

TapAction Use(Item item, TapAction action) {
    action.item = item;
    // The item is compared at each tap, not when the table is built. With a different item
    // selected the inner action is skipped and nothing answers, which lets the handler from
    // RegisterTaps show noEffectText.
    action.run = [item, run = std::move(action.run)](ViewController& view) {
        if (view.Selected(item)) run(view);
    };
    return action;
}

bool ViewController::Selected(Item item) const {
    return play().selectedItem == ItemNumber(item);
}

bool ViewController::PickUp(Item item, const std::string& flag, const std::string& tapTextKey) {
    if (!game().GetItem(ItemNumber(item))) return false;
    // The flag has to be set before the redraw below, or the rule that hides the picked-up object
    // would not apply yet.
    SetFlag(flag);
    game().ShowTapText(tapTextKey);
    ChangeImagesByFlag();
    return true;
}

std::string ViewController::ViewName() const {
    GameObject* o = gameObject();
    std::string where = o && o->origin ? o->origin->file : (o ? o->Path() : "");
    return TypeName() + " (" + where + ")";
}

GameObject* ViewController::GO(const std::string& name) const {
    GameObject* o = roomGO()[name];
    if (!o) LogError(ViewName() + ": no object \"" + name + "\"");
    return o;
}

void ViewController::SetShown(const std::string& name, bool shown) const {
    GameObject* o = GO(name);
    if (!o) return;
    // Setting an object to the state it already has is no answer to a tap. RegisterTaps compares
    // the answer count before and after the action to decide on noEffectText.
    if (o->activeSelf() != shown) TapFeedback::Answered();
    o->SetActive(shown);
}

// Rows apply from top to bottom, so a later row can undo an earlier one. A row whose flag is unset
// is skipped, not reversed: its objects stay as they are. ChangeImagesByCode comes last and can
// override the rows.
void ViewController::ChangeImagesByFlag() {
    for (const FlagRule& rule : FlagRules()) {
        if (!Flag(rule.flag)) continue;
        for (const auto& name : rule.hide) SetShown(name, false);
        for (const auto& name : rule.show) SetShown(name, true);
    }
    ChangeImagesByCode();
}

std::vector<std::string> ViewController::RequiredNames() const {
    std::vector<std::string> names;
    for (const TapRule& t : Taps()) names.push_back(t.object);
    for (const FlagRule& f : FlagRules()) {
        names.insert(names.end(), f.hide.begin(), f.hide.end());
        names.insert(names.end(), f.show.begin(), f.show.end());
    }
    for (const LanguageSprite& s : LanguageSprites()) names.push_back(s.object);
    for (auto& n : NamesUsed()) names.push_back(n);
    return names;
}

std::vector<std::string> ViewController::MissingNames() const {
    std::vector<std::string> missing;
    Transform* own = transform();
    for (const std::string& name : RequiredNames()) {
        GameObject* o = roomGO()[name];
        // Being in the name map is not enough: the object must also hang under this view's
        // transform. Without a transform, every required name counts as missing.
        bool inView = o && own && o->transform()->IsChildOf(own);
        if (!inView && std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
    }
    return missing;
}

bool ViewController::ScanAndCheck() {
    GameManager* screen = GameManager::Current();
    // The reference tells HasScreen whether the screen still exists; the plain pointer serves
    // game() and is not cleared when the screen goes. That is why handlers test HasScreen first.
    screenObject_ = engine::Ref<engine::Component>(screen);
    screen_ = screen;
    if (!screen) {
        LogError(ViewName() + ": no game screen to show the view in; its set-up stops");
        return false;
    }
    // MissingNames looks names up in this map, so the scan must come first.
    names_.Scan(gameObject());
    auto missing = MissingNames();
    if (missing.empty()) return true;
    std::string list;
    for (auto& n : missing) list += (list.empty() ? "\"" : ", \"") + n + "\"";
    LogError(ViewName() + ": no object " + list + " in the view; its set-up stops");
    content::CountError();
    return false;
}

// The leading :: picks the free function; without it the call would find this method, which takes
// no arguments.
void ViewController::PutLanguageSprites() {
    ::PutLanguageSprites(LanguageSprites(), [this](const std::string& name) { return roomGO()[name]; }, ViewName());
}

// A puzzle's inputs and its OK button sink while held, unless the view draws its own held
// picture for them (a press handler of its own).
bool ViewController::ShowsHeldLook(const TapRule& rule) const {
    if (rule.kind != TapKind::Click || (!rule.action.input && rule.object != "ButtonOk")) return false;
    // Example: the handrail's "Button1" has a Press row that swaps its picture, so its Click row
    // gets no PressLook.
    for (const TapRule& other : Taps())
        if (other.object == rule.object && other.kind == TapKind::Press) return false;
    return true;
}

void ViewController::RegisterTaps() {
    for (const TapRule& t : Taps()) {
        // The handler can be called after the view is gone, so it holds a Ref and tests it. It
        // tests again after the action, which may itself have closed the view.
        Ref<ViewController> self(this);
        auto run = t.action.run;
        auto action = [self, run, kind = t.kind] {
            if (!self || !self->HasScreen()) return;
            // Both values are taken before the action runs. The text needs a click, an item still
            // selected and an unchanged answer count; press and release are left out, so one tap
            // on a button with all three handlers speaks at most once.
            const int selected = self->play().selectedItem;
            const unsigned long answers = TapFeedback::Answers();
            run(*self.get());
            // An item tapped on something it does nothing to says so, and stays selected.
            if (kind == TapKind::Click && self && self->HasScreen() && selected != 0 &&
                self->play().selectedItem == selected && TapFeedback::Answers() == answers)
                self->game().ShowTapText(noEffectText);
        };
        GameObject* o = roomGO()[t.object];
        // An object can have several rows, so an existing PressLook is kept rather than doubled.
        if (o && ShowsHeldLook(t) && !o->GetComponent<PressLook>()) o->AddComponent<PressLook>();
        const bool chain = t.chain == Chain::On;
        switch (t.kind) {
            case TapKind::Click:
                ClickEvent::SetOnClickEvent(o, action, chain, 0);
                break;
            case TapKind::Press:
                ClickEvent::SetOnPressEvent(o, action, chain, 0);
                break;
            case TapKind::Release:
                ClickEvent::SetOnReleaseEvent(o, action, chain, 0);
                break;
        }
    }
}

// Matches the type name against the room map; a controller without an entry gets 0.
int RoomController::RoomNumber() const {
    for (const RoomEntry& r : RoomMap::Rooms())
        if (TypeName() == r.controller) return r.number;
    return 0;
}

void RoomController::SetUpArrows() {
    game().SetArrow(RoomMap::ArrowCode(RoomNumber()));
}

Routine RoomController::OnActiveLayout() {
    BeforeScan();
    if (ScanAndCheck()) {
        PutLanguageSprites();
        SetUpArrows();
        RegisterTaps();
        ChangeImagesByFlag();
        AfterSetUp();
        // Reached only after a complete set-up. Room2Controller's Update waits for this mark
        // before it touches the arrows.
        MarkSetUp();
    }
    co_await NextFrame();
}

std::vector<std::string> DetailController::RequiredNames() const {
    auto names = ViewController::RequiredNames();
    // The close button is bound in OnActiveLayout, outside the tap table, so it must be added here
    // to be checked.
    names.push_back("ButtonBatsu");
    return names;
}

Routine DetailController::OnActiveLayout() {
    // Goes through PlayState::Current() because play() needs the screen that ScanAndCheck has yet
    // to find. It stays set even if set-up then stops.
    PlayState::Current().isDetail = true;
    if (ScanAndCheck()) {
        LoadSheets();
        game().SetArrow("");
        Ref<DetailController> self(this);
        // Bound directly, not as a tap row, so closing with an item selected skips the
        // noEffectText check.
        ClickEvent::SetOnClickEvent(
            roomGO()["ButtonBatsu"],
            [self] {
                if (self && self->HasScreen()) self->game().HideDetail();
            },
            false, 0);
        RegisterTaps();
        // Comes before the flag rules, so they have the last word on an object both touch.
        ResetInputs();
        ChangeImagesByFlag();
        MarkSetUp();
    }
    co_await NextFrame();
}

NR_REGISTER_COMPONENT(ViewController) {
    type.Base<LayoutController>();
}
NR_REGISTER_COMPONENT(RoomController) {
    type.Base<ViewController>();
}
NR_REGISTER_COMPONENT(DetailController) {
    type.Base<ViewController>();
}
NR_REGISTER_COMPONENT(ViewOnlyDetailController) {
    type.Base<DetailController>();
}
NR_REGISTER_COMPONENT(DetailToiletController) {
    type.Base<ViewOnlyDetailController>();
}
NR_REGISTER_COMPONENT(DetailFenceController) {
    type.Base<ViewOnlyDetailController>();
}
NR_REGISTER_COMPONENT(DetailBowlController) {
    type.Base<ViewOnlyDetailController>();
}
NR_REGISTER_COMPONENT(DetailPipingLeftController) {
    type.Base<ViewOnlyDetailController>();
}
NR_REGISTER_COMPONENT(DetailPipingRightController) {
    type.Base<ViewOnlyDetailController>();
}
NR_REGISTER_COMPONENT(DetailBoardController) {
    type.Base<ViewOnlyDetailController>();
}
