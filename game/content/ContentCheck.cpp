/*
 * Builds every view and popup of the game screen without a player and logs and counts the content
 * faults it finds. For each language it clears the stored progress and loads the game scene, then
 * builds each room, its details and the popups in turn, lets a few frames pass and measures the
 * result. One Checker carries the error count and the language label through the run, so a fault
 * seen in all three languages counts three times. The store must be swapped before the first view
 * is built, because views write flags while they set up.
 */
#include "game/content/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <set>
#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/content/RoomMap.h"
#include "game/content/ViewController.h"
#include "game/core/Flags.h"
#include "game/core/Language.h"
#include "game/content/GameManager.h"
#include "game/core/UserData.h"
#include "game/presentation/ClickEvent.h"

using namespace engine;

namespace {

constexpr float kMinimumHit = 80.0f;
// The screen in canvas units (design px, origin at the centre, y up).
constexpr Rect kScreen{-320, -568, 640, 1136};
constexpr float kEdgeMargin = 8.0f;  // a button's least distance from the screen's edge
// One canvas unit of slack, so that rounding and edges that merely touch are not reported.
constexpr float kTolerance = 1.0f;

// The rectangles must share more than one unit on both axes. With A from x 0 to 100 and no gap, B
// starting at 99 gives 99 < 99, no overlap, while B starting at 98 overlaps if the y ranges do
// too.
bool Overlap(Rect a, Rect b, float gap = 0) {
    return a.x < b.x + b.w + gap - kTolerance && b.x < a.x + a.w + gap - kTolerance &&
           a.y < b.y + b.h + gap - kTolerance && b.y < a.y + a.h + gap - kTolerance;
}

// MARGIN shrinks OUTER, then the tolerance is given back on each side: with margin 8 on the
// screen, INNER may start at x = -313 (-320 + 8 - 1) but not at -314.
bool Inside(Rect inner, Rect outer, float margin = 0) {
    return inner.x >= outer.x + margin - kTolerance && inner.y >= outer.y + margin - kTolerance &&
           inner.x + inner.w <= outer.x + outer.w - margin + kTolerance &&
           inner.y + inner.h <= outer.y + outer.h - margin + kTolerance;
}

std::string Describe(Rect r) {
    return "(" + std::to_string(int(std::lround(r.x))) + ", " + std::to_string(int(std::lround(r.y))) + ", " +
           std::to_string(int(std::lround(r.w))) + " x " + std::to_string(int(std::lround(r.h))) + ")";
}

// T's rectangle in its root canvas's units, rotation and scale included (the bounding box).
Rect CanvasRect(const Transform* t) {
    // All four corners are mapped and their extremes taken, because rotation makes the corners
    // change places: 100 x 20 turned a quarter gives 20 x 100.
    Rect r = ui::LocalRect(t);
    Transform::Matrix m = ui::LocalToCanvas(t);
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool AnswersTaps(const GameObject* o) {
    auto* click = o->GetComponent<ClickEventBase>();
    auto* button = o->GetComponent<Button>();
    return (click && click->enabled()) || (button && button->enabled());
}

struct Checker {
    int errors = 0;
    std::string language;

    void Error(const std::string& what) {
        LogError("content check (" + language + "): " + what);
        ++errors;
    }

    // Steps the engine N frames of a sixtieth of a second, so that work spread over frames, such
    // as the game screen's set-up routine, is done before anything is measured.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1.0 / 60.0);
    }

    // The size of T's rectangle in canvas units (design px), scale and rotation included.
    static Vec2 CanvasSize(const Transform* t) {
        // Takes the lengths of the two mapped sides, not the bounding box: an 80 x 80 button
        // turned by 45 degrees stays 80 x 80 here, while CanvasRect would give about 113 x 113 and
        // flatter a small target.
        Rect r = ui::LocalRect(t);
        Transform::Matrix m = ui::LocalToCanvas(t);
        return {std::hypot(m.a, m.b) * r.w, std::hypot(m.c, m.d) * r.h};
    }

    // Everything below ROOT that answers taps is at least 80 x 80.
    void CheckHitAreas(GameObject* root, const std::string& where) {
        Transform* t = root->transform();
        // Neither enabled nor active is asked, so a button that is hidden now and shown later is
        // measured too. CollectTargets, which judges what is on the screen together, asks both.
        bool tappable = root->GetComponent<ClickEventBase>() || root->GetComponent<Button>();
        if (tappable && ui::RootCanvasOf(root)) {
            Vec2 size = CanvasSize(t);
            // Half a pixel is forgiven: 79.5 passes, while 79.4 is reported and printed as 79,
            // since the conversion cuts off the fraction.
            if (size.x < kMinimumHit - 0.5f || size.y < kMinimumHit - 0.5f)
                Error(where + ": \"" + root->name() + "\" answers taps on only " + std::to_string(int(size.x)) + " x " +
                      std::to_string(int(size.y)) + " design px");
        }
        for (std::size_t i = 0; i < t->childCount(); ++i) CheckHitAreas(t->GetChild(i)->gameObject(), where);
    }

    struct Target {
        GameObject* object;
        Rect rect;
        bool button;
    };

    // Goes depth first, parent before children and siblings in order, so OUT follows the drawing
    // order; CheckLayout relies on a later entry being drawn over an earlier one. An inactive
    // object ends its branch, since nothing below it is shown.
    static void CollectTargets(GameObject* o, std::vector<Target>& out) {
        if (!o->activeInHierarchy()) return;
        if (AnswersTaps(o) && ui::RootCanvasOf(o))
            out.push_back({o, CanvasRect(o->transform()), o->GetComponent<Button>() != nullptr});
        Transform* t = o->transform();
        for (std::size_t i = 0; i < t->childCount(); ++i) CollectTargets(t->GetChild(i)->gameObject(), out);
    }

    // The panel drawn behind the text T: the nearest picture among T's ancestors, or among the
    // siblings drawn before T or before one of its ancestors, that holds T's centre.
    static GameObject* PanelOf(const Transform* t, Vec2 centre) {
        // Climbs from the text towards the root, trying at each level the earlier siblings from
        // the nearest one back and then the parent. Siblings are judged by the text's centre
        // alone, so a box that sticks out still finds the panel it leaves.
        for (const Transform* at = t; at && at->parent(); at = at->parent()) {
            const Transform* parent = at->parent();
            for (std::size_t i = at->GetSiblingIndex(); i-- > 0;) {
                GameObject* sibling = parent->GetChild(i)->gameObject();
                if (!sibling->activeInHierarchy() || !sibling->GetComponent<Image>()) continue;
                if (CanvasRect(sibling->transform()).Contains(centre)) return sibling;
            }
            // An object that also carries the Canvas is no panel: the search goes on, and if it
            // finds no other picture the text is held against the screen instead.
            if (parent->gameObject()->GetComponent<Image>() && !parent->gameObject()->GetComponent<Canvas>())
                return parent->gameObject();
        }
        return nullptr;
    }

    void CheckTexts(GameObject* o, const std::string& where) {
        if (!o->activeInHierarchy()) return;
        if (auto* text = o->GetComponent<Text>(); text && ui::RootCanvasOf(o)) {
            Rect box = CanvasRect(o->transform());
            Vec2 centre{box.x + box.w / 2, box.y + box.h / 2};
            GameObject* panel = PanelOf(o->transform(), centre);
            Rect within = panel ? CanvasRect(panel->transform()) : kScreen;
            if (!Inside(box, within))
                Error(where + ": the text box \"" + o->name() + "\" " + Describe(box) + " leaves " +
                      (panel ? "its panel \"" + panel->name() + "\" " + Describe(within) : std::string("the screen")));
        }
        Transform* t = o->transform();
        for (std::size_t i = 0; i < t->childCount(); ++i) CheckTexts(t->GetChild(i)->gameObject(), where);
    }

    void CheckLayout(GameObject* root, const std::string& where, const std::vector<GameObject*>& controls) {
        std::vector<Target> targets;
        CollectTargets(root, targets);
        // A target of at least nine tenths of the screen's area (654336 of 727040 square units) is
        // a backdrop that catches taps. It would overlap nearly everything, so the edge, overlap
        // and control checks leave it out.
        auto catchAll = [](const Target& t) { return t.rect.w * t.rect.h >= 0.9f * kScreen.w * kScreen.h; };
        for (const Target& t : targets) {
            if (catchAll(t)) continue;
            if (!Inside(t.rect, kScreen, t.button ? kEdgeMargin : 0))
                Error(where + ": \"" + t.object->name() + "\" " + Describe(t.rect) +
                      (t.button ? " comes closer than 8 px to the screen's edge" : " reaches past the screen's edge"));
        }
        for (std::size_t i = 0; i < targets.size(); ++i)
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                const Target &a = targets[i], &b = targets[j];
                if (catchAll(a) || catchAll(b)) continue;
                if (a.object->transform()->IsChildOf(b.object->transform()) ||
                    b.object->transform()->IsChildOf(a.object->transform()))
                    continue;
                // A part of a larger thing, inside it and drawn over it, takes its own taps.
                if (Inside(b.rect, a.rect)) continue;
                // Only B inside A was let through above: a small target lying wholly under a
                // larger one drawn later gets here and is reported.
                if (Overlap(a.rect, b.rect))
                    Error(where + ": the tap targets \"" + a.object->name() + "\" " + Describe(a.rect) + " and \"" +
                          b.object->name() + "\" " + Describe(b.rect) + " overlap");
            }
        for (GameObject* control : controls) {
            // A control that was not found comes as null and is passed over, so ControlsFor can
            // hand on its lookups untested.
            if (!control) continue;
            Rect c = CanvasRect(control->transform());
            for (const Target& t : targets)
                if (!catchAll(t) && Overlap(t.rect, c))
                    Error(where + ": \"" + t.object->name() + "\" " + Describe(t.rect) + " overlaps \"" +
                          control->name() + "\" " + Describe(c));
        }
        CheckTexts(root, where);
    }

    // The game screen's own controls shown with a view: the arrows of the room (or the way back of
    // a close-up), the hint button and the item bar's slots.
    static std::vector<GameObject*> ControlsFor(const std::string& arrow, bool detail) {
        // The arrow code is read letter by letter: "BL" gives the left and down arrows, "N" none
        // of the three. A detail ignores the code, because the down button is its one way back.
        std::vector<GameObject*> out;
        auto add = [&](const std::string& path) { out.push_back(GameObject::Find("CanvasUI/" + path)); };
        if (detail) {
            add("ArrowButton/DownButton");
        } else {
            if (arrow.find('L') != std::string::npos) add("ArrowButton/LeftButton");
            if (arrow.find('R') != std::string::npos) add("ArrowButton/RightButton");
            if (arrow.find('B') != std::string::npos) add("ArrowButton/DownButton");
        }
        add("HintButton");
        for (int k = 1; k <= 6; ++k) add("ItemBar/ItemButton_" + std::to_string(k));
        return out;
    }

    // The game screen finds its interface objects by name in the shared map, which every view's
    // scan also fills: a view must not use those names.
    void CheckInterfaceNames(GameObject* root, const std::string& where) {
        // Built once, on first use. The view's own root is not compared, just what lies below it,
        // hidden objects included.
        static const std::set<std::string> reserved = [] {
            std::set<std::string> names{"TextArea", "LeftButton", "RightButton", "DownButton", "ArrowButton"};
            for (int k = 1; k <= 6; ++k) {
                names.insert("Item_" + std::to_string(k));
                names.insert("ItemSelect_" + std::to_string(k));
            }
            return names;
        }();
        Transform* t = root->transform();
        for (std::size_t i = 0; i < t->childCount(); ++i) {
            GameObject* child = t->GetChild(i)->gameObject();
            if (reserved.count(child->name()))
                Error(where + ": \"" + child->name() + "\" is a name of the game screen's interface");
            CheckInterfaceNames(child, where);
        }
    }

    // A missing view or a wrong controller ends the check, because the rules read below belong to
    // the controller the room map names; an unfinished set-up is reported without stopping. ROOM
    // must be a number the room map knows, as its entry is used without a null test; for a detail
    // it is the room the detail belongs to.
    void CheckView(GameObject* view, const std::string& path, const std::string& controller, int room) {
        if (!view) {
            Error("no view at \"" + path + "\"");
            return;
        }
        auto* v = view->GetComponent<ViewController>();
        if (!v || v->TypeName() != controller) {
            Error(path + " carries " + (v ? v->TypeName() : std::string("no view controller")) +
                  ", the room map says " + controller);
            return;
        }
        if (!v->isSetUp())
            Error(path + ": set-up did not finish (missing " + std::to_string(v->MissingNames().size()) + " names)");
        for (const FlagRule& rule : v->FlagRules())
            if (!flag::IsFlag(rule.flag)) Error(path + ": a rule on \"" + rule.flag + "\", which is no flag of the flag table");
        const RoomEntry* entry = RoomMap::Room(room);
        // An empty detail or text and a room of 0 mean that the tap does no such thing, so each is
        // checked just when given.
        for (const TapRule& tap : v->Taps()) {
            if (!tap.action.detail.empty() && !RoomMap::Detail(room, tap.action.detail))
                Error(path + ": \"" + tap.object + "\" opens \"" + tap.action.detail + "\", which room " +
                      std::to_string(room) + " does not have");
            if (tap.action.room != 0 &&
                std::find(entry->exits.begin(), entry->exits.end(), tap.action.room) == entry->exits.end())
                Error(path + ": \"" + tap.object + "\" leads to room " + std::to_string(tap.action.room) +
                      ", which is not one of its ways out");
            if (!tap.action.text.empty() && !GameManager::Current()->tapTextSetting->Has(tap.action.text))
                Error(path + ": \"" + tap.object + "\" says \"" + tap.action.text + "\", which is no tap text");
        }
        for (const LanguageSprite& s : v->LanguageSprites()) {
            const std::string sheet = LanguageSheet(s.sheet);
            if (!sheet.empty() && !AtlasSprite(sheet).spriteDic.count(s.sprite))
                Error(path + ": no sprite \"" + s.sprite + "\" in " + sheet);
        }
        CheckUnsolvedState(*v, path);
        CheckHitAreas(view, path);
        const bool detail = path.find("/Detail_") != std::string::npos;
        CheckLayout(view, path, ControlsFor(RoomMap::ArrowCode(room), detail));
        CheckInterfaceNames(view, path);
    }

    // On a fresh store the tree as built is the unsolved state: what a flag shows starts hidden.
    // (What a flag hides may also be shown by code, like a dug-up screw, so it is not checked.)
    void CheckUnsolvedState(const ViewController& v, const std::string& path) {
        std::set<std::string> shown;
        for (const FlagRule& rule : v.FlagRules()) shown.insert(rule.show.begin(), rule.show.end());
        // A name may resolve to an object outside this view's own tree. Its state is not this
        // view's to answer for, so it counts as not found.
        auto stateOf = [&](const std::string& name) -> GameObject* {
            GameObject* o = v.Object(name);
            return o && o->transform()->IsChildOf(v.transform()) ? o : nullptr;
        };
        // activeSelf is asked rather than activeInHierarchy: an object switched on under a hidden
        // parent would appear together with that parent.
        for (const std::string& name : shown)
            if (GameObject* o = stateOf(name); o && o->activeSelf())
                Error(path + ": \"" + name + "\" is shown by a flag but starts shown");
    }

    // Gives the layer's last child that is not destroyed, or null. Looking from the end finds the
    // view just built even if an old one is still in the list.
    static GameObject* OnlyChild(GameObject* layer) {
        Transform* t = layer->transform();
        for (std::size_t i = t->childCount(); i-- > 0;) {
            GameObject* o = t->GetChild(i)->gameObject();
            if (!o->IsDestroyed()) return o;
        }
        return nullptr;
    }

    // Rooms are built through SetRoom, as in play but without the black-out. A room stays in its
    // layer while its details are built one after another in the detail layer. Each layer is
    // emptied and given a frame before the next view, so that the last one is not measured again.
    void CheckRooms(GameManager& game) {
        for (const RoomEntry& room : RoomMap::Rooms()) {
            DestroyChildren(game.room->transform());
            Frames(1);
            // SetRoom takes the room number from the play state, so it has to be set first.
            game.play().nowRoomNumber = room.number;
            game.play().isDetail = false;
            game.SetRoom();
            Frames(3);
            const std::string path = RoomMap::RoomPath(room.number);
            CheckView(OnlyChild(game.room.get()), path, room.controller, room.number);
            for (const DetailEntry& detail : room.details) {
                const std::string dpath = RoomMap::DetailPath(room.number, detail.name);
                DestroyChildren(game.detail->transform());
                Frames(1);
                if (!Instantiate(dpath, game.detail->transform())) {
                    Error("no detail view \"" + dpath + "\"");
                    continue;
                }
                Frames(3);
                CheckView(OnlyChild(game.detail.get()), dpath, detail.controller, room.number);
            }
            DestroyChildren(game.detail->transform());
            Frames(1);
        }
    }

    void CheckPopups(GameManager& game) {
        for (int n = 1; n <= ItemSetting::kItemCount; ++n) {
            ItemSettingBase item = game.itemSetting->GetItemData(n);
            if (!item.itemImage || !item.itemGetImage) Error("item " + std::to_string(n) + " lacks a picture");
            if (item.itemName.empty()) Error("item " + std::to_string(n) + " has no name");
        }
        // Each popup on its own, as the player sees it.
        const std::pair<const char*, std::function<void()>> popups[] = {
            {"the item popup", [&] {
                 // OpenPopup takes no argument: the item is left in popItemNumber beforehand, as
                 // GetItem and OnClickItemBag do.
                 game.popItemNumber = 1;
                 game.OpenPopup();
             }},
            {"the item-bar-full popup", [&] { game.IsItemMax(); }},
            {"the tutorial", [&] { game.OpenPopupTutorial(); }},
        };
        for (const auto& [what, open] : popups) {
            open();
            Frames(3);
            GameObject* ui = GameObject::Find("CanvasUI");
            // Tap sizes are measured over the whole interface, but the layout under the popup
            // layer alone, since a popup may well cover the bar and arrows behind it.
            CheckHitAreas(ui, std::string("CanvasUI with ") + what);
            CheckLayout(GameObject::Find("CanvasUI/Popup"), std::string("CanvasUI with ") + what, {});
            // IsItemMax and OpenPopupTutorial add to the popup layer without emptying it, so it is
            // cleared before the next popup opens.
            game.HidePopup();
            Frames(2);
        }
        if (const std::string sheet = LanguageSheet(Sheet::Manga2); !sheet.empty()) {
            AtlasSprite tutorial(sheet);
            for (const char* name : {"Tutorial1", "Tutorial2"})
                if (!tutorial.spriteDic.count(name)) Error(std::string("no sprite \"") + name + "\" in " + sheet);
        }
        game.HidePopup();
        Frames(1);
    }

    // Every tap text exists in the three languages (empty in all or in none) and its sound exists.
    void CheckTapTexts(const TapTextSetting& texts) {
        for (const auto& [key, ja] : texts.tapTextSetting) {
            auto en = texts.tapTextSetting_Overseas.find(key);
            auto zh = texts.tapTextSetting_Chinese.find(key);
            if (en == texts.tapTextSetting_Overseas.end() || zh == texts.tapTextSetting_Chinese.end()) {
                Error("tap text \"" + key + "\" is missing a language");
                continue;
            }
            // Compares emptiness, not wording. Three empty texts pass, because ShowTapText still
            // plays the sound of an entry that has no text.
            if (ja.text.empty() != en->second.text.empty() || ja.text.empty() != zh->second.text.empty())
                Error("tap text \"" + key + "\" is empty in some languages only");
            if (!ja.se.empty() && !Resources::FindFile("Sounds/SE/" + ja.se, {".wav", ".ogg"}))
                Error("tap text \"" + key + "\" plays \"" + ja.se + "\", which is no sound in Sounds/SE");
        }
    }

    // One full pass in one language. A missing scene, layer or table ends the pass, since the
    // later checks use them without null tests.
    void CheckLanguage(const std::string& name) {
        language = name;
        RecordLanguage(name);
        PlayerPrefs::DeleteAll();
        // Set after the store is cleared, or it would be lost. Without it the game screen opens
        // the tutorial during its own set-up, and that popup would get in the way of the views
        // being checked.
        UserData::SetFlag(flag::TutorialFinish, true);
        if (!SceneManager::LoadSceneNow("GameScene")) {
            Error("no scene \"GameScene\"");
            return;
        }
        Frames(3);
        GameManager* game = GameManager::Current();
        if (!game || !game->room || !game->detail || !game->popup || !game->itemSetting || !game->tapTextSetting) {
            Error("the game screen did not set up its layers and tables");
            return;
        }
        if (CurrentLanguage() == Language::Japanese) CheckTapTexts(*game->tapTextSetting.get());  // the same table in every language
        CheckRooms(*game);
        CheckPopups(*game);
    }
};

}  // namespace

int ContentCheck::CheckHitAreas(GameObject* root, const std::string& where) {
    Checker checker;
    checker.language = "any language";
    checker.CheckHitAreas(root, where);
    return checker.errors;
}

int ContentCheck::CheckLayout(GameObject* root, const std::string& where, const std::vector<GameObject*>& controls) {
    Checker checker;
    checker.language = "any language";
    checker.CheckLayout(root, where, controls);
    return checker.errors;
}

int ContentCheck::CheckGameScreen() {
    // The views write progress flags as they set up: keep them in memory, away from the player's
    // stored progress.
    PlayerPrefs::Close();
    PlayerPrefs::Open("");
    Checker checker;
    // The content code keeps an error count of its own; the growth from this starting value is
    // added to the checker's errors at the end.
    const int before = content::ErrorCount();
    for (const char* language : {"Japanese", "English", "ChineseSimplified"}) checker.CheckLanguage(language);
    SceneManager::ResetToEmpty("ContentCheck");
    return checker.errors + (content::ErrorCount() - before);
}
