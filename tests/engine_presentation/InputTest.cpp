// Pointer hit testing and event delivery.
#include <functional>

#include "engine/Automation.h"
#include "tests/engine_presentation/PresentationTest.h"

namespace prestest {
namespace {

// Checks which object lies under a screen point and which events reach it. The tests build small
// scenes, queue presses, releases, moves and keys, and run a frame to have them delivered in
// order. Objects given a Recorder write what they receive as "name:event" into one shared log,
// which is compared as a whole, so a missing, extra or misplaced event fails. The later tests send
// the same kinds of action through Automation scripts.
class InputTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // The log is shared by all recorders and would still hold the events of an earlier test.
        Recorder::Log().clear();
        MakeCamera();  // world (x, y) shows at screen (x + 320, y + 568)
    }
    // Hands the object back so that it can be wrapped around the call that makes it.
    static GameObject* Recording(GameObject* o) {
        o->AddComponent<Recorder>();
        return o;
    }
    static std::string HitName(Vec2 screen) {
        GameObject* hit = Input::Raycast(screen);
        return hit ? hit->name() : "(none)";
    }
};

TEST_F(InputTest, TopmostHitFollowsUiSortingHierarchyAndActivity) {
    struct Case {
        const char* what;
        std::function<void()> build;
        const char* expected;
    };
    const Case cases[] = {
        {"higher sorting order wins",
         [] {
             // Made before Low on purpose: with equal orders the later one would win, so only the
             // sorting order can explain the result.
             MakeSprite("High", {0, 0, 0}, "Images/Fixture/Red", 5);
             MakeSprite("Low", {0, 0, 0}, "Images/Fixture/Red", 0);
         },
         "High"},
        {"nearer z wins at equal order",
         [] {
             // Also made first, so that its z of -1 decides and not its place in the hierarchy.
             MakeSprite("Near", {0, 0, -1}, "Images/Fixture/Red");
             MakeSprite("Far", {0, 0, 0}, "Images/Fixture/Red");
         },
         "Near"},
        {"later in the hierarchy wins at equal order and z",
         [] {
             GameObject* parent = GameObject::Create("Parent");
             MakeSprite("First", {0, 0, 0}, "Images/Fixture/Red", 0, parent->transform());
             MakeSprite("Second", {0, 0, 0}, "Images/Fixture/Red", 0, parent->transform());
         },
         "Second"},
        {"UI lies above any world sprite",
         [] {
             MakeSprite("World", {0, 0, 0}, "Images/Fixture/Red", 1000);
             MakeImage("Panel", MakeCanvas("Canvas")->transform(), {0, 0}, {200, 200});
         },
         "Panel"},
        {"the canvas of higher sorting order wins",
         [] {
             // The canvas of order 3 is made first, so being made later cannot be what puts an
             // image on top.
             MakeImage("Top", MakeCanvas("A", 3)->transform(), {0, 0}, {200, 200});
             MakeImage("Bottom", MakeCanvas("B", 1)->transform(), {0, 0}, {200, 200});
         },
         "Top"},
        {"within a canvas the later sibling wins",
         [] {
             Transform* c = MakeCanvas("Canvas")->transform();
             MakeImage("Back", c, {0, 0}, {200, 200});
             MakeImage("Front", c, {0, 0}, {200, 200});
         },
         "Front"},
        {"a nested canvas with its own sorting lies above later siblings",
         [] {
             Transform* c = MakeCanvas("Canvas")->transform();
             GameObject* popup = GameObject::Create("Popup", c);
             auto* nested = popup->AddComponent<Canvas>();
             // Without this flag the order of 5 has no effect, as the next case shows.
             nested->overrideSorting = true;
             nested->sortingOrder = 5;
             MakeImage("PopupImage", popup->transform(), {0, 0}, {200, 200});
             MakeImage("Later", c, {0, 0}, {200, 200});
         },
         "PopupImage"},
        {"a nested canvas without its own sorting is part of the outer one",
         [] {
             Transform* c = MakeCanvas("Canvas")->transform();
             GameObject* popup = GameObject::Create("Popup", c);
             // The order is set but overrideSorting is not, so the popup keeps its place among its
             // siblings and Later, which follows it, covers it.
             popup->AddComponent<Canvas>()->sortingOrder = 5;
             MakeImage("PopupImage", popup->transform(), {0, 0}, {200, 200});
             MakeImage("Later", c, {0, 0}, {200, 200});
         },
         "Later"},
        {"an inactive object is not hit",
         [] {
             MakeSprite("Under", {0, 0, 0}, "Images/Fixture/Red", 0);
             // At order 9 this one would win if it were active, so hitting Under shows that it was
             // passed over.
             MakeSprite("Hidden", {0, 0, 0}, "Images/Fixture/Red", 9)->SetActive(false);
         },
         "Under"},
        {"a child of an inactive object is not hit",
         [] {
             MakeSprite("Under", {0, 0, 0}, "Images/Fixture/Red", 0);
             GameObject* off = GameObject::Create("Off");
             MakeSprite("Child", {0, 0, 0}, "Images/Fixture/Red", 9, off->transform());
             // Only the parent is switched off. The child's own setting is untouched, yet it must
             // not be hit.
             off->SetActive(false);
         },
         "Under"},
        {"a disabled collider is not hit",
         [] {
             MakeSprite("Under", {0, 0, 0}, "Images/Fixture/Red", 0);
             // The object stays active and only its collider is off.
             MakeSprite("Disabled", {0, 0, 0}, "Images/Fixture/Red", 9)->GetComponent<BoxCollider>()->SetEnabled(false);
         },
         "Under"},
        {"a canvas group that does not block lets the pointer through",
         [] {
             MakeSprite("World", {0, 0, 0}, "Images/Fixture/Red");
             Canvas* canvas = MakeCanvas("Canvas");
             GameObject* group = GameObject::Create("Group", canvas->transform());
             // Set on the group, not on the image, so the image has to take it from its parent.
             group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             MakeImage("Faded", group->transform(), {0, 0}, {200, 200});
         },
         "World"},
        {"an image that is no raycast target is not hit",
         [] {
             MakeSprite("World", {0, 0, 0}, "Images/Fixture/Red");
             MakeImage("Decor", MakeCanvas("Canvas")->transform(), {0, 0}, {200, 200})->GetComponent<Image>()->raycastTarget =
                 false;
         },
         "World"},
        {"a transparent image still catches the pointer",
         [] {
             MakeSprite("World", {0, 0, 0}, "Images/Fixture/Red");
             // Alpha is 0 over the whole screen. What counts is being a raycast target, not being
             // visible.
             MakeImage("Blocker", MakeCanvas("Canvas")->transform(), {0, 0}, {640, 1136}, {0, 0, 0, 0});
         },
         "Blocker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the objects of the case before, and the camera with them, which is why one
        // is made again.
        SceneManager::ResetToEmpty("HitTest");
        MakeCamera();
        c.build();
        // The cases all put their objects over the centre of the world, so a single point tests
        // them.
        EXPECT_EQ(HitName(World(0, 0)), c.expected);
    }
}

TEST_F(InputTest, ColliderTakesTheSpriteBoundsThroughScaleAndParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->localPosition = {100, 0, 0};
    GameObject* box = MakeSprite("Box", {0, 0, 0}, "Images/Fixture/Red", 0, parent->transform());
    box->transform()->localScale = {2, 1, 1};
    // The size is kept without the scale: 100 by 100, though the box is twice as wide in the
    // world.
    EXPECT_EQ(box->GetComponent<BoxCollider>()->size, (Vec2{100, 100}));
    // With the parent at 100 and a scale of 2 the box covers x from 0 to 200 and y from -50 to 50.
    // So x = 195 hits, while x = 205 and y = 55 miss.
    EXPECT_EQ(HitName(World(100 + 95, 0)), "Box");
    EXPECT_EQ(HitName(World(100 + 105, 0)), "(none)");
    EXPECT_EQ(HitName(World(100, 55)), "(none)");
    box->transform()->localRotation = 90;  // now 100 wide and 200 tall
    // Turned, it covers y from -100 to 100 and x from 50 to 150, so y = 95 now hits and x = 155
    // misses.
    EXPECT_EQ(HitName(World(100, 95)), "Box");
    EXPECT_EQ(HitName(World(100 + 55, 0)), "(none)");
}

TEST_F(InputTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    Recording(MakeSprite("A", {-100, 0, 0}, "Images/Fixture/Red"));
    Recording(MakeSprite("B", {100, 0, 0}, "Images/Fixture/Blue"));

    Input::InjectPress(World(-100, 0));
    // No move is injected in between. The release carries its own position, and going there
    // produces the exit and enter events.
    Input::InjectRelease(World(100, 0));
    Frames(1);
    // The release goes to A, where the press began, although the pointer is over B. Neither gets a
    // click.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"A:enter", "A:press", "A:exit", "B:enter", "A:release"}));

    Recorder::Log().clear();
    Input::InjectTap(World(-100, 0));
    Frames(1);
    // The pointer was still over B, hence its exit first. A tap ends with the pointer leaving, so
    // A gets an exit after its click.
    EXPECT_EQ(Recorder::Log(),
              (std::vector<std::string>{"B:exit", "A:enter", "A:press", "A:release", "A:click", "A:exit"}));
}

TEST_F(InputTest, EventsBubbleToTheNearestHandlerAndButtonsHonourInteractable) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* buttonObject = MakeImage("Button", canvas->transform(), {0, 0}, {200, 100});
    auto* button = buttonObject->AddComponent<Button>();
    // Lies on top and takes the hit but has no handler, so the click has to climb to its parent.
    MakeImage("Icon", buttonObject->transform(), {0, 0}, {50, 50});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Input::InjectTap(World(0, 0));  // on the icon
    Frames(1);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Input::InjectTap(World(0, 0));
    Frames(1);
    EXPECT_EQ(clicks, 1);

    // Switched on again so that only the group can be what stops the next click.
    button->interactable = true;
    GameObject* group = GameObject::Create("Group", canvas->transform());
    group->AddComponent<CanvasGroup>()->interactable = false;
    // The button is moved under the group after it was made, so the group in force has to be found
    // from its present parents.
    buttonObject->transform()->SetParent(group->transform());
    Input::InjectTap(World(0, 0));
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, MovingBetweenAnIconAndItsButtonDoesNotExitTheButton) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* button = Recording(MakeImage("Button", canvas->transform(), {0, 0}, {200, 100}));
    // Covers x from 30 to 70 inside the button's -100 to 100, so x = 50 is on the icon and x = -50
    // on the bare button.
    MakeImage("Icon", button->transform(), {50, 0}, {40, 40});
    Recording(MakeImage("Other", canvas->transform(), {0, 300}, {100, 100}));

    Input::InjectMove(World(-50, 0));
    Input::InjectMove(World(50, 0));   // onto the icon
    Input::InjectMove(World(-50, 0));  // back onto the button
    Input::InjectMove(World(0, 300));
    Input::InjectLeave();
    Frames(1);
    // The two moves on and off the icon leave no trace, because the object that handles the
    // pointer is the button throughout.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"Button:enter", "Button:exit", "Other:enter", "Other:exit"}));
}

TEST_F(InputTest, HandlersThatDestroyOrHideObjectsDuringDeliveryAreSafe) {
    GameObject* a = Recording(MakeSprite("A", {0, 0, 0}, "Images/Fixture/Red"));
    auto* button = a->AddComponent<Button>();  // a Button needs no graphic of its own to click
    // The handler hides and destroys the very object whose click is being delivered.
    button->onClick.AddListener([a] {
        a->SetActive(false);
        Object::Destroy(a);
    });
    Input::InjectTap(World(0, 0));
    // Queued before any frame runs, so it is delivered after the first tap has hidden A and must
    // find nothing.
    Input::InjectTap(World(0, 0));
    Frames(2);
    // One click only, and no exit, since A is already inactive when the pointer leaves.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"A:enter", "A:press", "A:release", "A:click"}));
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

// What a hold asks of the pointer path: where the press began and for how long, and keys held
// from their press to their release, delivered in order with the pointer's actions.
TEST_F(InputTest, HoldsReportTheirObjectTimeAndHeldKeys) {
    MakeSprite("Wall", {0, 0, 0}, "Images/Fixture/Red");
    EXPECT_EQ(Input::pressedObject(), nullptr);
    Input::InjectPress(World(0, 0));
    Frames(1);
    ASSERT_NE(Input::pressedObject(), nullptr);
    EXPECT_EQ(Input::pressedObject()->name(), "Wall");
    Frames(30);
    // A frame lasts 1/60 second, so 30 of them make half a second. The frame that delivered the
    // press adds nothing.
    EXPECT_NEAR(Input::pressedSeconds(), 30 / 60.0, 1e-6);
    Input::InjectRelease(World(0, 0));
    Frames(1);
    EXPECT_EQ(Input::pressedObject(), nullptr);
    EXPECT_EQ(Input::pressedSeconds(), 0);

    EXPECT_FALSE(Input::isKeyHeld(Key::H));
    Input::InjectKey(Key::H);
    Frames(1);
    EXPECT_TRUE(Input::isKeyHeld(Key::H));
    Input::InjectKey(Key::H);  // a second press while held is still one hold
    // One release ends the hold, however many presses came before it: they are not counted.
    Input::InjectKeyUp(Key::H);
    Frames(1);
    EXPECT_FALSE(Input::isKeyHeld(Key::H));
    Input::InjectKeyUp(Key::H);  // a release without a press changes nothing
    // Pressed and released within one frame. Both are handled in order, so the key does not stay
    // held.
    Input::InjectKey(Key::H);
    Input::InjectKeyUp(Key::H);
    Frames(1);
    EXPECT_FALSE(Input::isKeyHeld(Key::H));
    EXPECT_EQ(Input::KeyNamed("H"), Key::H);
}

TEST_F(InputTest, ScriptTapsGoThroughThePointerAndFailWhenNothingIsOnScreen) {
    Recording(MakeSprite("Box", {0, 0, 0}, "Images/Fixture/Red"));
    MakeSprite("Hidden", {0, 200, 0}, "Images/Fixture/Red")->SetActive(false);
    MakeSprite("Away", {2000, 0, 0}, "Images/Fixture/Red");
    // Shown at x = -270 + 320 = 50 and y = 518 + 568 = 1086. The script's tap-at counts y from the
    // other edge, and 1136 - 1086 = 50, so "tap-at 50 50" hits it.
    Recording(MakeSprite("Corner", {-270, 518, 0}, "Images/Fixture/Red"));
    Automation script;
    std::string error;
    ASSERT_TRUE(script.LoadText("tap Box\ntap Hidden\ntap Away\ntap Nobody\ntap-at 50 50\n", error)) << error;
    for (int i = 0; i < 20 && !script.Finished(); ++i) {
        script.Tick();
        Frames(1);
    }
    // Box and the tap at 50 50 pass. Hidden is inactive, Away is off the screen and Nobody does
    // not exist, so those three fail without stopping the script.
    EXPECT_EQ(script.passed(), 2);
    EXPECT_EQ(script.failed(), 3);
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"Box:enter", "Box:press", "Box:release", "Box:click", "Box:exit",
                                                          "Corner:enter", "Corner:press", "Corner:release", "Corner:click",
                                                          "Corner:exit"}));
}

TEST_F(InputTest, RandomInputPicksFromWhatTheScreenOffers) {
    Recording(MakeSprite("Back", {0, 0, 0}, "Images/Fixture/Red", 0));
    Recording(MakeSprite("Front", {0, 0, 0}, "Images/Fixture/Red", 5));
    MakeSprite("Hidden", {0, 200, 0}, "Images/Fixture/Red")->SetActive(false);
    MakeSprite("Away", {2000, 0, 0}, "Images/Fixture/Red");
    Recording(MakeSprite("Side", {200, 0, 0}, "Images/Fixture/Red", 1));
    std::vector<std::string> names;
    // Back is listed although Front covers it completely: targets are objects on screen, not only
    // those a pointer could reach.
    for (auto& t : Input::Targets()) names.push_back(t.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Side", "Back"})) << "on screen and active only, topmost first";

    // Number 4 is Side again (modulo 3); a press on Side released over Front clicks nothing.
    Automation script;
    std::string error;
    ASSERT_TRUE(script.LoadText("tap-any 4\npress-any 1\nrelease-any 0\nreport-scenes\n", error)) << error;
    for (int i = 0; i < 20 && !script.Finished(); ++i) {
        script.Tick();
        Frames(1);
    }
    EXPECT_EQ(script.failed(), 0);
    // The first five entries are the tap. Then Side is pressed and left for Front, and the release
    // still goes to Side, without a click. Front gets only its enter and exit.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"Side:enter", "Side:press", "Side:release", "Side:click",
                                                         "Side:exit", "Side:enter", "Side:press", "Side:exit",
                                                         "Front:enter", "Side:release", "Front:exit"}));
    EXPECT_TRUE(logging::Contains("scenes reached: 1 (TestScene)"));

    // With no targets there is nothing to take the number modulo of, so the three commands must
    // cope with an empty list.
    SceneManager::ResetToEmpty("Nothing");
    Automation empty;
    ASSERT_TRUE(empty.LoadText("tap-any 1\npress-any 2\nrelease-any 3\n", error));
    for (int i = 0; i < 10 && !empty.Finished(); ++i) {
        empty.Tick();
        Frames(1);
    }
    // Checked on its own, because a script stuck on its first command would also have no failures.
    EXPECT_TRUE(empty.Finished());
    EXPECT_EQ(empty.failed(), 0) << "an empty screen is nothing to fail on";
}

}  // namespace
}  // namespace prestest
