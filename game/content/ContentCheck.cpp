/*
 * Loads the game screen in three languages, walks through the mapped rooms, their detail views and
 * the popups, and logs each inconsistency it finds. CheckLanguage() prepares the state and loads
 * the scene, then hands the GameManager to the room and popup checks; CheckView() gathers the
 * checks of a single view. Problems are counted rather than ending the run, so one run can report
 * many. It steps the real engine and overwrites shared state such as the language and the progress
 * store, so it cannot run beside a game in progress.
 */
#include "game/content/ContentCheck.h"

#include <algorithm>
#include <cmath>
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
#include "engine/UI.h"
#include "game/content/RoomMap.h"
#include "game/content/ViewController.h"
#include "game/flow/GameManager.h"
#include "game/flow/Initializer.h"
#include "game/flow/UserData.h"
#include "game/presentation/ClickEvent.h"

using namespace engine;

namespace {

constexpr float kMinimumHit = 80.0f;

// Carries the error count and the language shown in each message across all checks of a run.
struct Checker {
    int errors = 0;
    std::string language;

    void Error(const std::string& what) {
        LogError("content check (" + language + "): " + what);
        ++errors;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1.0 / 60.0);
    }

    // The size of T's rectangle in canvas units (design px), scale and rotation included.
    static Vec2 CanvasSize(const Transform* t) {
        Rect r = ui::LocalRect(t);
        Transform::Matrix m = ui::LocalToCanvas(t);
        // Each hypot is the length of one transformed axis, so rotation does not change the
        // result: a width of 100, scaled by 0.5 and turned by 90 degrees, has a = 0 and b = 0.5
        // and measures 50.
        return {std::hypot(m.a, m.b) * r.w, std::hypot(m.c, m.d) * r.h};
    }

    // Everything below ROOT that answers taps is at least 80 x 80.
    void CheckHitAreas(GameObject* root, const std::string& where) {
        Transform* t = root->transform();
        bool tappable = root->GetComponent<ClickEventBase>() || root->GetComponent<Button>();
        // An object outside a canvas has no design size to measure, so it is passed over, but its
        // children are still visited.
        if (tappable && ui::RootCanvasOf(root)) {
            Vec2 size = CanvasSize(t);
            // Half a pixel of slack absorbs rounding in the transforms: 79.6 passes, while 79.4 is
            // reported as 79.
            if (size.x < kMinimumHit - 0.5f || size.y < kMinimumHit - 0.5f)
                Error(where + ": \"" + root->name() + "\" answers taps on only " + std::to_string(int(size.x)) + " x " +
                      std::to_string(int(size.y)) + " design px");
        }
        // Whether an object is active is not asked, so parts that start hidden are measured too.
        for (std::size_t i = 0; i < t->childCount(); ++i) CheckHitAreas(t->GetChild(i)->gameObject(), where);
    }

    // The game screen finds its interface objects by name in the shared map, which every view's
    // scan also fills: a view must not use those names.
    void CheckInterfaceNames(GameObject* root, const std::string& where) {
        // Built once, on the first call: five fixed names plus Item_1 to Item_6 and ItemSelect_1
        // to ItemSelect_6.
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

    void CheckView(GameObject* view, const std::string& path, const std::string& controller, int room) {
        if (!view) {
            Error("no view at \"" + path + "\"");
            return;
        }
        auto* v = view->GetComponent<ViewController>();
        // The remaining checks read the controller's own tables, so a missing or different
        // controller ends this view's check. An unfinished set-up below does not.
        if (!v || v->TypeName() != controller) {
            Error(path + " carries " + (v ? v->TypeName() : std::string("no view controller")) +
                  ", the room map says " + controller);
            return;
        }
        if (!v->isSetUp())
            Error(path + ": set-up did not finish (missing " + std::to_string(v->MissingNames().size()) + " names)");
        // The room must be one the map knows, since entry is used below without a test;
        // CheckRooms() takes the number from RoomMap::Rooms().
        const RoomEntry* entry = RoomMap::Room(room);
        // An empty detail or text, or room 0, means that the tap has no action of that kind. One
        // tap can fail several of these tests.
        for (const TapRule& tap : v->Taps()) {
            if (!tap.action.detail.empty() && !RoomMap::Detail(room, tap.action.detail))
                Error(path + ": \"" + tap.object + "\" opens \"" + tap.action.detail + "\", which room " +
                      std::to_string(room) + " does not have");
            if (tap.action.room != 0 &&
                std::find(entry->exits.begin(), entry->exits.end(), tap.action.room) == entry->exits.end())
                Error(path + ": \"" + tap.object + "\" leads to room " + std::to_string(tap.action.room) +
                      ", which is not one of its ways out");
            if (!tap.action.text.empty() && !GameManager::gameManager->tapTextSetting->Has(tap.action.text))
                Error(path + ": \"" + tap.object + "\" says \"" + tap.action.text + "\", which is no tap text");
        }
        if (!Initializer::IsJapanese())
            for (const LanguageSprite& s : v->LanguageSprites()) {
                // Japanese is already excluded, so whatever is not English takes the Chinese
                // sheet.
                const std::string& sheet = Initializer::IsEnglish() ? s.englishSheet : s.chineseSheet;
                if (!AtlasSprite(sheet).spriteDic.count(s.sprite))
                    Error(path + ": no sprite \"" + s.sprite + "\" in " + sheet);
            }
        CheckUnsolvedState(*v, path);
        CheckHitAreas(view, path);
        CheckInterfaceNames(view, path);
    }

    // On a fresh store the tree as built is the unsolved state: what a flag shows starts hidden.
    // (What a flag hides may also be shown by code, like a dug-up screw, so it is not checked.)
    void CheckUnsolvedState(const ViewController& v, const std::string& path) {
        // Collected in a set, so a name that several flags show is reported once.
        std::set<std::string> shown;
        for (const FlagRule& rule : v.FlagRules()) shown.insert(rule.show.begin(), rule.show.end());
        auto stateOf = [&](const std::string& name) -> GameObject* {
            GameObject* o = ViewController::roomGO()[name];
            // The name map is shared between views; an object found in it counts only if it lies
            // below this view.
            return o && o->transform()->IsChildOf(v.transform()) ? o : nullptr;
        };
        for (const std::string& name : shown)
            if (GameObject* o = stateOf(name); o && o->activeSelf())
                Error(path + ": \"" + name + "\" is shown by a flag but starts shown");
    }

    static GameObject* OnlyChild(GameObject* layer) {
        Transform* t = layer->transform();
        // Goes from the last child back and skips destroyed ones, so a view that is on its way out
        // is not taken for the new one.
        for (std::size_t i = t->childCount(); i-- > 0;) {
            GameObject* o = t->GetChild(i)->gameObject();
            if (!o->IsDestroyed()) return o;
        }
        return nullptr;
    }

    void CheckRooms(GameManager& game) {
        for (const RoomEntry& room : RoomMap::Rooms()) {
            DestroyChildren(game.room->transform());
            // Gives the engine a frame to finish the destruction before the next room is built.
            Frames(1);
            // SetRoom() takes no arguments, so the room number and the detail state are put in
            // place before the call.
            UserData::nowRoomNumber = room.number;
            UserData::isDetail = false;
            game.SetRoom();
            Frames(3);
            const std::string path = RoomMap::RoomPath(room.number);
            CheckView(OnlyChild(game.room.get()), path, room.controller, room.number);
            for (const DetailEntry& detail : room.details) {
                const std::string dpath = RoomMap::DetailPath(room.number, detail.name);
                DestroyChildren(game.detail->transform());
                Frames(1);
                // The detail view is built directly under its layer while its room stays loaded.
                // If that fails, the error is counted and the next detail is tried.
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
        // Item 1 stands in for all items, whose pictures and names were checked above. The popups
        // are opened together so that one walk through CanvasUI measures them.
        game.popItemNumber = 1;
        game.OpenPopup();
        game.IsItemMax();
        game.OpenPopupTutorial();
        Frames(3);
        CheckHitAreas(GameObject::Find("CanvasUI"), "CanvasUI and its popups");
        if (!Initializer::IsJapanese()) {
            const char* sheet = Initializer::IsEnglish() ? "Images/Overseas/Manga2_Texture_OverSeas"
                                                         : "Images/Chinese/Manga2_Texture_OverSeas";
            AtlasSprite tutorial(sheet);
            for (const char* name : {"Tutorial1", "Tutorial2"})
                if (!tutorial.spriteDic.count(name)) Error(std::string("no sprite \"") + name + "\" in " + sheet);
        }
        game.HidePopup();
        Frames(1);
    }

    // Every tap text exists in the three languages (empty in all or in none) and its sound exists.
    void CheckTapTexts(const TapTextSetting& texts) {
        // The keys come from the Japanese table, and each is looked up in the other two.
        for (const auto& [key, ja] : texts.tapTextSetting) {
            auto en = texts.tapTextSetting_Overseas.find(key);
            auto zh = texts.tapTextSetting_Chinese.find(key);
            if (en == texts.tapTextSetting_Overseas.end() || zh == texts.tapTextSetting_Chinese.end()) {
                Error("tap text \"" + key + "\" is missing a language");
                continue;
            }
            // Compares emptiness, not wording: empty in Japanese and English but filled in Chinese
            // is an error, empty in all three is not.
            if (ja.text.empty() != en->second.text.empty() || ja.text.empty() != zh->second.text.empty())
                Error("tap text \"" + key + "\" is empty in some languages only");
            if (!ja.se.empty() && !Resources::FindFile("Sounds/SE/" + ja.se, {".wav", ".ogg"}))
                Error("tap text \"" + key + "\" plays \"" + ja.se + "\", which is no sound in Sounds/SE");
        }
    }

    void CheckLanguage(const std::string& name) {
        language = name;
        Initializer::language = name;
        // The language and the emptied store must be in place before the scene loads. The tutorial
        // flag is set after DeleteAll(), which would otherwise wipe it.
        PlayerPrefs::DeleteAll();
        UserData::SetFlag("TutorialFinish", true);
        if (!SceneManager::LoadSceneNow("GameScene")) {
            Error("no scene \"GameScene\"");
            return;
        }
        Frames(3);
        GameManager* game = GameManager::gameManager.get();
        // The room and popup checks use these layers and tables without testing them again, so a
        // missing one ends this language's check.
        if (!game || !game->room || !game->detail || !game->popup || !game->itemSetting || !game->tapTextSetting) {
            Error("the game screen did not set up its layers and tables");
            return;
        }
        if (Initializer::IsJapanese()) CheckTapTexts(*game->tapTextSetting.get());  // the same table in every language
        CheckRooms(*game);
        CheckPopups(*game);
    }
};

}  // namespace

// Measures a single tree outside the full run, with a checker of its own, and returns how many tap
// areas are too small.
int ContentCheck::CheckHitAreas(GameObject* root, const std::string& where) {
    Checker checker;
    checker.language = "any language";
    checker.CheckHitAreas(root, where);
    return checker.errors;
}

int ContentCheck::CheckGameScreen() {
    // The views write progress flags as they set up: keep them in memory, away from the player's
    // stored progress.
    PlayerPrefs::Close();
    PlayerPrefs::Open("");
    Checker checker;
    // The content error count is a running total, so only its growth during this run is added: 2
    // before, 5 after and 4 errors of the checker give 7.
    const int before = content::ErrorCount();
    for (const char* language : {"Japanese", "English", "ChineseSimplified"}) checker.CheckLanguage(language);
    // Unloads the game screen before the total is read, so content errors raised while unloading
    // count as well.
    SceneManager::ResetToEmpty("ContentCheck");
    return checker.errors + (content::ErrorCount() - before);
}
