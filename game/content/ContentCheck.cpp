#include "game/content/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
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
        return {std::hypot(m.a, m.b) * r.w, std::hypot(m.c, m.d) * r.h};
    }

    // Everything below ROOT that answers taps is at least 80 x 80.
    void CheckHitAreas(GameObject* root, const std::string& where) {
        Transform* t = root->transform();
        bool tappable = root->GetComponent<ClickEventBase>() || root->GetComponent<Button>();
        if (tappable && ui::RootCanvasOf(root)) {
            Vec2 size = CanvasSize(t);
            if (size.x < kMinimumHit - 0.5f || size.y < kMinimumHit - 0.5f)
                Error(where + ": \"" + root->name() + "\" answers taps on only " + std::to_string(int(size.x)) + " x " +
                      std::to_string(int(size.y)) + " design px");
        }
        for (std::size_t i = 0; i < t->childCount(); ++i) CheckHitAreas(t->GetChild(i)->gameObject(), where);
    }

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
        const RoomEntry* entry = RoomMap::Room(room);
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
                const std::string& sheet = Initializer::IsEnglish() ? s.englishSheet : s.chineseSheet;
                if (!AtlasSprite(sheet).spriteDic.count(s.sprite))
                    Error(path + ": no sprite \"" + s.sprite + "\" in " + sheet);
            }
        CheckHitAreas(view, path);
    }

    static GameObject* OnlyChild(GameObject* layer) {
        Transform* t = layer->transform();
        for (std::size_t i = t->childCount(); i-- > 0;) {
            GameObject* o = t->GetChild(i)->gameObject();
            if (!o->IsDestroyed()) return o;
        }
        return nullptr;
    }

    void CheckRooms(GameManager& game) {
        for (const RoomEntry& room : RoomMap::Rooms()) {
            DestroyChildren(game.room->transform());
            Frames(1);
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

    void CheckLanguage(const std::string& name) {
        language = name;
        Initializer::language = name;
        PlayerPrefs::DeleteAll();
        UserData::SetFlag("TutorialFinish", true);
        if (!SceneManager::LoadSceneNow("GameScene")) {
            Error("no scene \"GameScene\"");
            return;
        }
        Frames(3);
        GameManager* game = GameManager::gameManager.get();
        if (!game || !game->room || !game->detail || !game->popup || !game->itemSetting || !game->tapTextSetting) {
            Error("the game screen did not set up its layers and tables");
            return;
        }
        CheckRooms(*game);
        CheckPopups(*game);
    }
};

}  // namespace

int ContentCheck::CheckGameScreen() {
    // The views write progress flags as they set up: keep them in memory, away from the player's
    // stored progress.
    PlayerPrefs::Close();
    PlayerPrefs::Open("");
    Checker checker;
    const int before = content::ErrorCount();
    for (const char* language : {"Japanese", "English", "ChineseSimplified"}) checker.CheckLanguage(language);
    SceneManager::ResetToEmpty("ContentCheck");
    return checker.errors + (content::ErrorCount() - before);
}
