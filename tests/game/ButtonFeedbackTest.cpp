// Every button answers a press: it sounds "pyoko" and shrinks while held, and comes back when
// released; the content carries that effect on every button of every screen and popup.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Input.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/presentation/ClickEvent.h"
#include "tests/support/RoomsFixture.h"

using namespace engine;

namespace {

// Both tests run on the rooms fixture. WithoutFeedback walks a tree of objects and returns the
// paths of those with a Button but no ButtonAction, so an empty list is a pass. The first test
// runs it over the roots of each listed scene and over each listed popup prefab. The second plays
// a press and a release through Input while frames advance, and compares the scale with the one
// read before the press.
class ButtonFeedbackTest : public testsupport::RoomsTest {
protected:
    // Names of the objects under ROOT that take taps as buttons but have no press effect.
    static std::vector<std::string> WithoutFeedback(GameObject* root) {
        std::vector<std::string> missing;
        // A std::function held by name, because the lambda calls itself for each child and an auto
        // lambda could not refer to itself here.
        std::function<void(Transform*)> visit = [&](Transform* t) {
            GameObject* o = t->gameObject();
            if (o->GetComponent<Button>() && !o->GetComponent<ButtonAction>()) missing.push_back(o->Path());
            for (std::size_t i = 0; i < t->childCount(); ++i) visit(t->GetChild(i));
        };
        visit(root->transform());
        return missing;
    }
};

}  // namespace

TEST_F(ButtonFeedbackTest, EveryButtonOfEveryScreenAndPopupHasItsPressEffect) {
    for (const char* scene : {"TitleScene", "MangaScene", "GameScene", "HintScene", "MovieAdBeforeScene",
                              "GameOverScene", "ClearScene"}) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        for (auto& root : SceneManager::GetActiveScene()->roots())
            EXPECT_EQ(WithoutFeedback(root.get()), std::vector<std::string>{}) << scene;
    }
    for (const char* popup : {"Prefabs/Popup/Popup_Continue", "Prefabs/Popup/Popup_GetItem", "Prefabs/Popup/Popup_NoMovie",
                              "Prefabs/Popup/Popup_Review", "Prefabs/Popup/Popup_ShowMovie",
                              "Prefabs/Popup/Popup_Tutorial1", "Prefabs/Popup_ItemMax"}) {
        GameObject* o = Instantiate(popup);
        ASSERT_NE(o, nullptr) << popup;
        EXPECT_EQ(WithoutFeedback(o), std::vector<std::string>{}) << popup;
    }
    // Taps registered by code on pictures: the close-ups' close button and the story's page buttons.
    GameObject* batsu = Instantiate("Prefabs/Common/ButtonBatsu");
    ASSERT_NE(batsu, nullptr);
    // WithoutFeedback passes over objects that have no Button, so this picture and the two page
    // buttons below are asked for their ButtonAction directly.
    EXPECT_NE(batsu->GetComponent<ButtonAction>(), nullptr);
    ASSERT_TRUE(SceneManager::LoadSceneNow("MangaScene"));
    for (const char* name : {"ButtonNext", "ButtonReturn"}) {
        Transform* t = nullptr;
        // A scene can have several roots; the search keeps the first match, and t stays null only
        // when no root has the name.
        for (auto& root : SceneManager::GetActiveScene()->roots())
            if (!t) t = root->transform()->Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_NE(t->gameObject()->GetComponent<ButtonAction>(), nullptr) << name;
    }
}

TEST_F(ButtonFeedbackTest, APressSoundsAndShrinksTheButtonUntilItIsReleased) {
    UserData::SetItemNumber(1, 7);
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
    Frames(30);
    for (const char* name : {"ItemButton_1", "TextArea"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "TextArea") {
            game().ShowTapText("OnClickWhiteCat");
            Frames(30);
        }
        GameObject* button = GameObject::Find(name);
        ASSERT_NE(button, nullptr);
        // Read before the press because the expected sizes are relative to it: a button resting at
        // 0.8 must shrink to 0.72, not to 0.9.
        const Vec3 rest = button->transform()->localScale;
        Vec2 at;
        ASSERT_TRUE(Input::FindHittable(name, &at));
        // Without this, a "pyoko" left from the first button's pass could satisfy the check for
        // the second.
        Sound::SE().clear();
        Input::InjectPress(at);
        Frames(1);
        EXPECT_TRUE(Playing("pyoko"));
        // With the frame before the sound check this makes 15 frames held, as many as the button
        // gets to grow back after the release.
        Frames(14);
        EXPECT_NEAR(button->transform()->localScale.x, rest.x * 0.9f, 1e-3);
        EXPECT_NEAR(button->transform()->localScale.y, rest.y * 0.9f, 1e-3);
        Input::InjectRelease(at);
        Frames(15);
        EXPECT_NEAR(button->transform()->localScale.x, rest.x, 1e-3);
        Frames(60);
    }
    EXPECT_EQ(UserData::selectedItem(), 7) << "the slot's own tap still selects its item";
}
