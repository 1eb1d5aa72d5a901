#pragma once
// What every room and detail controller shares: the set-up sequence, the tap table, the flag
// rules that redraw a view from the stored progress, and the language sprites. A room file
// opens with its tables and keeps as code only what is not a plain rule:
//
//   class Room1Controller : public ViewTables<Room1Controller, RoomController> { ... };
//   const std::vector<TapRule> Room1Controller::taps = {
//       {"Toilet", OpenDetail("Toilet")},
//       {"Sink", Do<&Room1Controller::OnClickSink>()},
//   };
//   const std::vector<FlagRule> Room1Controller::flags = {
//       {"R2SinkQuestClear", {"SinkDoorCloseObject"}, {"SinkDoorOpenObject"}},
//   };
//
// Every name a table uses must be in the view's object tree: a missing one stops the view's
// set-up with one error naming the view and the objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "game/core/Items.h"
#include "game/content/GameScreen.h"
#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/presentation/LanguageSprites.h"
#include "game/presentation/ScreenFitting.h"

class ViewController;

enum class Chain { On, Off };  // Off: refuses taps for a second after each one
enum class TapKind { Click, Press, Release };

// What a tap does: a method of the view, a detail view to open or a room to go to.
struct TapAction {
    std::function<void(ViewController&)> run;
    std::string detail;       // OpenDetail: the detail's name
    int room = 0;             // GoToRoom: the room
    std::string text;         // Say: the tap-text key
    bool input = false;       // a puzzle's button, knob or key: shows its held look
    Item item = Item::None;   // Use: the item the tap takes
};

namespace taptable {
template <class>
struct MemberOf;
template <class C, class R>
struct MemberOf<R C::*> {
    using type = C;
};
}  // namespace taptable

template <auto method>
TapAction Do() {
    using C = typename taptable::MemberOf<decltype(method)>::type;
    return {[](ViewController& v) { (static_cast<C&>(v).*method)(); }};
}
TapAction OpenDetail(std::string name);
TapAction GoToRoom(int room);
TapAction Say(std::string tapTextKey);  // shows a tap text
// ACTION only with ITEM selected in the bar; with another one (or none) the tap does nothing.
TapAction Use(Item item, TapAction action);

struct TapRule {
    std::string object;
    TapAction action;
    Chain chain = Chain::On;
    TapKind kind = TapKind::Click;
};

// When FLAG is set: hide the objects HIDE, then show the objects SHOW.
struct FlagRule {
    std::string flag;
    std::vector<std::string> hide;
    std::vector<std::string> show;
};

class ViewController : public LayoutController {
public:
    // Said when a tap with an item selected changes nothing at all.
    static constexpr const char* noEffectText = "UseItemNoEffect";

    // The view's own objects by name (scanned at set-up).
    const ObjectMap& roomGO() const { return names_; }
    // The object NAME of the view, or null (quietly).
    engine::GameObject* Object(const std::string& name) const { return names_[name]; }

    // The tables of the view; every view overrides the ones it has.
    virtual const std::vector<TapRule>& Taps() const;
    virtual const std::vector<FlagRule>& FlagRules() const;
    virtual const std::vector<LanguageSprite>& LanguageSprites() const;
    // Names the view's code uses beyond its tables (checked at set-up like the tables' names).
    virtual std::vector<std::string> NamesUsed() const { return {}; }

    // Applies the stored progress: the flag rules in order, then ChangeImagesByCode.
    void ChangeImagesByFlag();

    // Every name the view needs (tables, language sprites, NamesUsed, the close button).
    virtual std::vector<std::string> RequiredNames() const;
    // The names of REQUIRED_NAMES that are not in the view's own tree.
    std::vector<std::string> MissingNames() const;
    // True once set-up has run to its end (false when it stopped on a missing name).
    bool isSetUp() const { return setUp_; }

    // The game screen the view is shown in (found once, at set-up; views exist only there).
    GameScreen& game() const;
    PlayState& play() const { return game().play(); }
    bool HasScreen() const { return bool(screenObject_); }

    // The pick-up: item N goes into the bar; only when it was stored, flag KEY is set, its tap
    // text shows and the view redraws (with a full bar the item stays where it is).
    bool PickUp(Item item, const std::string& key) { return PickUp(item, key, key); }
    // The same with a tap text of its own (a sound-only cue, for example).
    bool PickUp(Item item, const std::string& flag, const std::string& tapTextKey);
    // Whether ITEM is the one selected in the bar.
    bool Selected(Item item) const;

protected:
    // The object NAME of this view (through the shared map), or null with a logged error.
    engine::GameObject* GO(const std::string& name) const;
    void SetShown(const std::string& name, bool shown) const;
    static bool Flag(const std::string& name);
    static void SetFlag(const std::string& name);

    virtual void ChangeImagesByCode() {}

    // The shared steps: scan the tree and check every name (false: stop), language sprites,
    // taps.
    bool ScanAndCheck();
    void PutLanguageSprites();
    void RegisterTaps();
    bool ShowsHeldLook(const TapRule& rule) const;
    void MarkSetUp() { setUp_ = true; }
    // Resource path of the view, for messages.
    std::string ViewName() const;

    std::unique_ptr<AtlasSprite> atlasSprite;

private:
    bool setUp_ = false;
    engine::Ref<engine::Component> screenObject_;  // reads as empty once the screen is gone
    GameScreen* screen_ = nullptr;
    ObjectMap names_;
};

// Rooms: OnActiveLayout runs, in order, BeforeScan, the scan and name check, the language
// sprites, SetUpArrows, the taps, ChangeImagesByFlag, AfterSetUp.
class RoomController : public ViewController {
public:
    engine::Routine OnActiveLayout() override;
    // The room's number, from the room map entry of its controller.
    int RoomNumber() const;

protected:
    virtual void BeforeScan() {}
    virtual void SetUpArrows();
    virtual void AfterSetUp() {}
};

// Details: OnActiveLayout sets isDetail, scans and checks, loads sheets (LoadSheets), shows only
// the back button, registers "ButtonBatsu" (chain off) to close, the taps, ResetInputs,
// ChangeImagesByFlag.
class DetailController : public ViewController {
public:
    engine::Routine OnActiveLayout() override;
    std::vector<std::string> RequiredNames() const override;

protected:
    virtual void LoadSheets() {}
    virtual void ResetInputs() {}
};

// The object NAME of the room or close-up view that FROM sits in (an animation's component calls
// back into its room this way), or null with a logged error naming WHO.
engine::GameObject* ViewObject(const engine::Component& from, const std::string& name, const std::string& who);

// The failure picture that rooms 2, 7 and 9 drop in, in the language's words.
const std::vector<LanguageSprite>& GameOverImageSprites();

// The base that hands a view's tables to ViewController: its class's static members `taps`,
// `flags` and `sprites`, each one optional, so a view class declares its tables and nothing else.
template <class Self, class Base>
class ViewTables : public Base {
public:
    const std::vector<TapRule>& Taps() const override {
        if constexpr (requires { Self::taps; })
            return Self::taps;
        else
            return Base::Taps();
    }
    const std::vector<FlagRule>& FlagRules() const override {
        if constexpr (requires { Self::flags; })
            return Self::flags;
        else
            return Base::FlagRules();
    }
    const std::vector<LanguageSprite>& LanguageSprites() const override {
        if constexpr (requires { Self::sprites; })
            return Self::sprites;
        else
            return Base::LanguageSprites();
    }
};

// The view-only details: a picture and a way back. One class; the room map names it six times.
class ViewOnlyDetailController : public DetailController {};
class DetailToiletController : public ViewOnlyDetailController {};
class DetailFenceController : public ViewOnlyDetailController {};
class DetailBowlController : public ViewOnlyDetailController {};
class DetailPipingLeftController : public ViewOnlyDetailController {};
class DetailPipingRightController : public ViewOnlyDetailController {};
class DetailBoardController : public ViewOnlyDetailController {};
