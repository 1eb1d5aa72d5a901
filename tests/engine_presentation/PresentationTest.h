/*
 * Gives a presentation test a known starting state and the means to build a scene, aim the pointer
 * and read pixels back. SetUp sets the resource root, so sprites can be loaded by path from then
 * on. The builders return the object or component they made, and tests adjust it further before
 * drawing or injecting input. Recorders on different objects write to one common log, which
 * therefore shows the order of events across objects. World and PixelAt both count y from the
 * bottom, so the same point serves for input and for pixels.
 */
#pragma once
// Shared set-up for the presentation tests: the fixture assets, a 640 x 1136 screen, and small
// builders for scenes made in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "tests/support/EngineFixture.h"

namespace prestest {

using namespace engine;

inline std::string FixtureRoot() { return std::string(NR_TEST_FIXTURES) + "/presentation"; }

class PresentationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoots({FixtureRoot()});
        Screen::SetSize(640, 1136);
    }
    // The roots and the screen size outlive a test, and tests do change the size, so both are put
    // back for whatever runs next.
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoots({});
        Screen::SetSize(640, 1136);
    }

    static Camera* MakeCamera(Color background = {0.1f, 0.2f, 0.3f, 1}) {
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->backgroundColor = background;
        return cam;
    }
    static GameObject* MakeSprite(const std::string& name, Vec3 position, const std::string& sprite, int sortingOrder = 0,
                                  Transform* parent = nullptr, bool collider = true) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform()->localPosition = position;
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Resources::Load<Sprite>(sprite);
        sr->sortingOrder = sortingOrder;
        // The collider is given no size here: it takes the bounds of the sprite, 100 x 100 for the
        // red one, so keep this after the sprite is set.
        if (collider) o->AddComponent<BoxCollider>();
        return o;
    }
    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = GameObject::Create(name);
        auto* canvas = o->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        // A test that wants the canvas to follow the screen's height fetches this scaler and sets
        // its match to 1.
        o->AddComponent<CanvasScaler>();
        return canvas;
    }
    static GameObject* MakeImage(const std::string& name, Transform* parent, Vec2 position, Vec2 size,
                                 Color color = {1, 1, 1, 1}) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform()->localPosition = {position.x, position.y, 0};
        // This is the full size only while both anchors share one point. When a test spreads the
        // anchors it is added to the span between them, so -20 means 20 less than the parent.
        o->transform()->sizeDelta = size;
        o->AddComponent<Image>()->color = color;
        return o;
    }
    // Screen point of design coordinates with no camera: world and design coincide at 640 x 1136.
    static Vec2 World(float x, float y) { return {x + 320, y + 568}; }
};

// Records every pointer event it receives as "object:kind".
class Recorder : public Component,
                 public IPointerPressHandler,
                 public IPointerReleaseHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // Created on first use and shared by every Recorder in the process, so a test has to clear it
    // before relying on the whole content.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void OnPointerPress(PointerEventData&) override { Log().push_back(name() + ":press"); }
    void OnPointerRelease(PointerEventData&) override { Log().push_back(name() + ":release"); }
    void OnPointerClick(PointerEventData&) override { Log().push_back(name() + ":click"); }
    void OnPointerEnter(PointerEventData&) override { Log().push_back(name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { Log().push_back(name() + ":exit"); }
};

// Colour of a pixel of IMAGE at screen point (x from the left, y from the bottom).
inline Color PixelAt(const Texture& image, int x, int y) { return image.GetPixel(x, image.height() - 1 - y); }

// Each channel is compared on its own and alpha is ignored. The default of 0.03 lets 7 steps of
// 255 pass but not 8, which leaves room for rounding.
inline bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace prestest
