#pragma once
// The game screen with its rooms, driven through the real tap path: a fresh engine with the fade
// overlay, the tutorial seen, progress and transient state cleared, English texts; helpers to walk,
// tap, select and give items and to read what the screen shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/content/ViewController.h"
#include "game/content/GameManager.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/core/UserData.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/Sound.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

class RoomsTest : public EngineTest {
protected:
    static constexpr int kFade = 40;       // a view change: fade out, black, fade in, set-up, first wait
    static constexpr int kCooldown = 45;   // the arrows' 0.7 s and a little
    static constexpr int kOkLockout = 65;  // OK refuses a second tap for a second
    static constexpr int kShown = 20;      // an object just shown takes taps after 0.3 s

    void SetUp() override {
        EngineTest::SetUp();
        BlackOutController::ForceDisable();
        Initializer::SetLanguage("English");
        engine::GameObject* overlay = engine::Instantiate("Prefabs/BlackOut");
        ASSERT_NE(overlay, nullptr);
        engine::SceneManager::DontDestroyOnLoad(overlay);
        UserData::SetFlag("TutorialFinish", true);
        engine::logging::ClearCaptured();
    }
    static void GoTo(int room) {
        UserData::SetNowRoomNumber(room);
        game().ChangeRoom(room);
        Frames(kFade);
    }
    static GameManager& game() { return *GameManager::Current(); }
    // The game screen, then room N.
    void Open(int room) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("GameScene"));
        Frames(25);
        if (room != UserData::nowRoomNumber()) GoTo(room);
        ASSERT_EQ(UserData::nowRoomNumber(), room);
    }
    // Item N into the first free slot of the bar (none when it is full).
    static void Give(int n) {
        for (int k = 1; k <= 6; ++k)
            if (UserData::GetItemNumber(k) == 0) return UserData::SetItemNumber(k, n);
    }
    // A tap at the centre of the topmost hittable object named NAME; false when there is none.
    static bool Tap(const std::string& name, int framesAfter = 4) {
        engine::Vec2 centre;
        if (!engine::Input::FindHittable(name, &centre)) return false;
        engine::Input::InjectTap(centre);
        Frames(framesAfter);
        return true;
    }
    static void Taps(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(Tap(name)) << name << " tap " << i + 1;
    }
    // A tap at a point of the 640 x 1136 design (top left, y down).
    static void TapAt(float x, float y, int framesAfter = 4) {
        engine::Input::InjectTap(engine::Input::DesignToScreen({x, y}));
        Frames(framesAfter);
    }
    static bool Hittable(const std::string& name) { return engine::Input::FindHittable(name, nullptr); }
    // The view shown in LAYER (the room's or the close-up's), or null.
    static ViewController* ViewIn(engine::GameObject* layer) {
        engine::Transform* t = layer ? layer->transform() : nullptr;
        for (std::size_t i = t ? t->childCount() : 0; i-- > 0;) {
            engine::GameObject* o = t->GetChild(i)->gameObject();
            if (auto* view = o->IsDestroyed() ? nullptr : o->GetComponent<ViewController>()) return view;
        }
        return nullptr;
    }
    // The object NAME of the open close-up, else of the room.
    static engine::GameObject* ViewObject(const std::string& name) {
        for (engine::GameObject* layer : {game().detail.get(), game().room.get()})
            if (ViewController* view = ViewIn(layer))
                if (engine::GameObject* o = view->Object(name)) return o;
        return nullptr;
    }
    // Whether the object NAME of the view shown on top (else anywhere in the scene) is shown.
    static bool Shown(const std::string& name) {
        engine::GameObject* o = ViewObject(name);
        if (!o) o = engine::GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    // Selects item N from the bar.
    static void Select(int n) {
        for (int k = 1; k <= 6; ++k)
            if (UserData::GetItemNumber(k) == n) {
                UserData::SetSelectedItem(0);
                ASSERT_TRUE(Tap("Item_" + std::to_string(k), 2));
                ASSERT_EQ(UserData::selectedItem(), n);
                return;
            }
        FAIL() << "item " << n << " is not in the bar";
    }
    static bool InBar(int n) {
        for (int k = 1; k <= 6; ++k)
            if (UserData::GetItemNumber(k) == n) return true;
        return false;
    }
    static std::string TapText() {
        engine::GameObject* o = engine::GameObject::Find("CanvasUI/TextArea/Text");
        return Shown("TextArea") && o ? o->GetComponent<engine::Text>()->text : "";
    }
    static void CloseText() {
        if (Shown("TextArea")) Tap("TextArea", 2);
        game().HidePopup();
        Frames(2);
    }
    static bool Playing(const std::string& effect) { return Sound::IsPlayingSE(effect); }
    static std::string Scene() { return engine::SceneManager::GetActiveScene()->name(); }
};

}  // namespace testsupport
