// Scene changes through the fade, frame by frame; start-up run twice; taps through the real
// pointer path against the guards.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Prefab.h"
#include "engine/PushNotifications.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "game/core/PlayState.h"
#include "game/core/AdController.h"
#include "game/flow/Initializer.h"
#include "game/presentation/LayoutController.h"
#include "game/presentation/BlackOutController.h"
#include "game/presentation/ClickEvent.h"
#include "game/presentation/Sound.h"
#include "platform/desktop/DesktopPush.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// What the probe saw on its last set-up; -1 means that it has not run since SetUp.
struct Seen {
    long layoutFrame = -1;
    float alphaAtLayout = -1;
};
// Shared by the whole file because the scene loader creates the probe, leaving the test no pointer
// to it.
Seen seen;

// Stands in a scene as its layout controller and notes the frame and the overlay's alpha when
// set-up begins. The co_await makes the function a coroutine, as the Routine return type requires.
class FlowProbeController : public LayoutController {
public:
    Routine OnActiveLayout() override {
        seen.layoutFrame = Time::frameCount();
        seen.alphaAtLayout = BlackOutController::Alpha();
        co_await NextFrame();
    }
};

// Registration lets the scene loader create the probe from its name, and naming the base ties it
// to LayoutController.
NR_REGISTER_COMPONENT(FlowProbeController) {
    type.Base<LayoutController>();
}

// Adds the flow fixtures to the normal roots instead of replacing them, since the tests also need
// the game's own prefab and boot scene.
std::vector<std::string> GameRoots() {
    std::vector<std::string> roots = Resources::DefaultRoots();
    roots.push_back(std::string(NR_TEST_FIXTURES) + "/flow");
    return roots;
}

// Sets the roots and clears the probe before each test. The roots are global, so TearDown resets
// them and the fixture scenes do not reach other tests.
class FlowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoots(GameRoots());
        BlackOutController::ForceDisable();
        seen = {};
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoots({});
    }
    // Left to each test to call, so that the start-up tests count only the overlay which booting
    // itself makes.
    static void MakeOverlay() {
        GameObject* overlay = Instantiate("Prefabs/BlackOut");
        ASSERT_NE(overlay, nullptr);
        SceneManager::DontDestroyOnLoad(overlay);
    }
};

}  // namespace

// 14 frames to black and 17 back, three of them held, make the 31. Entry i of both lists is read
// after frame i + 1, so scenes[13] belongs to frame 14.
TEST_F(FlowTest, SceneChangeTakesThirtyOneFramesAndSetsUpWhileBlack) {
    MakeOverlay();
    const long start = Time::frameCount();
    LayoutController::ChangeScene("FlowTarget");
    // The first change is still fading, so the second is dropped with a log line and must not
    // start the fade again.
    LayoutController::ChangeScene("FlowTarget");  // a double tap: ignored
    std::vector<std::string> scenes;
    std::vector<bool> outing;
    for (int f = 1; f <= 32; ++f) {
        Frames(1);
        scenes.push_back(SceneManager::GetActiveScene()->name());
        outing.push_back(BlackOutController::isBlackOuting());
    }
    // Frame numbers counted from the call (frame 0).
    EXPECT_EQ(scenes[12], "TestScene") << "frame 13 still shows the old scene";
    EXPECT_EQ(scenes[13], "FlowTarget") << "loaded at the end of frame 14";
    EXPECT_EQ(seen.layoutFrame - start, 15);
    EXPECT_FLOAT_EQ(seen.alphaAtLayout, 1.0f) << "set-up happens while the screen is black";
    EXPECT_TRUE(outing[29]) << "frame 30 still refuses input";
    EXPECT_FALSE(outing[30]) << "frame 31 accepts input again";
    EXPECT_FALSE(BlackOutController::GO()->activeSelf());
    EXPECT_TRUE(logging::Contains("ChangeScene(FlowTarget) ignored"));
}

// The guard against a second change has two ways out besides success: a cancelled fade, whose
// callback never runs, and a load that finds no scene. Both must release it, or every later change
// would be ignored.
TEST_F(FlowTest, ACancelledFadeOrAFailedLoadNeverBlocksLaterChanges) {
    MakeOverlay();
    LayoutController::ChangeScene("FlowTarget");
    Frames(5);
    BlackOutController::ForceDisable();  // the fade towards the change is cancelled
    EXPECT_FALSE(LayoutController::IsChangingScene());
    LayoutController::ChangeScene("NoSuchScene");
    Frames(16);
    EXPECT_TRUE(logging::Contains("scene \"NoSuchScene\" not found"));
    EXPECT_FALSE(LayoutController::IsChangingScene()) << "the failed load released the guard";
    // Lets the fade back from black finish, which takes 17 frames, before the next change is asked
    // for.
    Frames(20);
    // Cleared so that the last check looks only at the change that follows.
    logging::ClearCaptured();
    LayoutController::ChangeScene("FlowTarget");
    Frames(16);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "FlowTarget");
    EXPECT_FALSE(logging::Contains("ignored"));
}

TEST_F(FlowTest, ControllerActivatedAndDeactivatedInOneFrameNeverSetsUp) {
    auto* o = GameObject::Create("Screen");
    // Switched off before the component is added, so the probe's first activation is the one made
    // below.
    o->SetActive(false);
    o->AddComponent<FlowProbeController>();
    o->SetActive(true);
    // Set-up waits for a later step of the frame, and by then the object is off again, so it must
    // be dropped and not merely delayed.
    o->SetActive(false);
    Frames(5);
    EXPECT_EQ(seen.layoutFrame, -1);
    o->SetActive(true);
    Frames(3);
    EXPECT_NE(seen.layoutFrame, -1) << "re-activation sets up again";
}

// Loading the boot scene again brings a second set of objects that would persist. Each kind must
// still be there once, and booting must still reach the title.
TEST_F(FlowTest, StartUpTwiceLeavesThePersistentObjectsSingle) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("BootScene"));
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "TitleScene");
    ASSERT_TRUE(SceneManager::LoadSceneNow("BootScene"));
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "TitleScene")
        << "the second boot manager loads the title at once";
    int ads = 0, sounds = 0, overlays = 0;
    for (auto& root : SceneManager::PersistentScene()->roots()) {
        // Each comparison adds 0 or 1, so a duplicate would show as 2 and a missing object as 0.
        ads += root->name() == "AdController";
        sounds += root->name() == "Sound";
        overlays += root->GetComponent<BlackOutController>() != nullptr;
    }
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(GameObject::Find("Initializer"), nullptr) << "the second initializer stays only in its scene";
}

TEST_F(FlowTest, StartUpStartsThePushClientThroughTheInstalledService) {
    // Installed before the boot scene loads, because start-up looks for the service at that
    // moment.
    auto push = platform::InstallPushService();
    ASSERT_TRUE(SceneManager::LoadSceneNow("BootScene"));
    Frames(1);
    // Unhooks the service from the engine before the local push goes away at the end of the test;
    // its recorded state can still be read.
    PushNotifications::SetService(nullptr);
    EXPECT_TRUE(push->isInitialized());
    EXPECT_EQ(push->appId(), "3f2a9c1e-7b4d-4e8a-9c6f-2d1b5a7e8f04") << "the build setting";
    EXPECT_EQ(push->inFocusDisplaying(), PushDisplay::Notification);
    push->SimulateOpened({"n1", "{}"});  // opening the app from a notification changes nothing
    EXPECT_FALSE(logging::Contains("Push: no push service"));
}

namespace {

// Adds what a real tap needs: a camera, and a sprite with an opaque picture to be hit. The guards
// are then seen only through the count of actions that ran.
class TapGuardTest : public FlowTest {
protected:
    GameObject* target = nullptr;
    int taps = 0;
    void SetUp() override {
        FlowTest::SetUp();
        taps = 0;
        MakeOverlay();
        GameObject::Create("Camera")->AddComponent<Camera>();
        auto texture = std::make_shared<Texture>(100, 100);
        texture->Fill({1, 1, 1, 1});
        target = GameObject::Create("Target");
        target->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture, "Box");
    }
    void Register(bool chain) {
        ClickEvent::SetOnClickEvent(
            target, [this] { ++taps; }, chain, 0);
    }
    // The injected tap is delivered by the one frame run here. Callers that aim at an exact frame
    // therefore wait one frame less.
    void Tap() {
        Vec2 centre;
        ASSERT_TRUE(Input::HitCentre(target, centre));
        Input::InjectTap(centre);
        Frames(1);
    }
    // Adding 0.5 rounds to the nearest frame; 4/60 s might otherwise come out just under 4 and be
    // cut to 3.
    static int FramesFor(float seconds) { return int(seconds * 60.0f + 0.5f); }
};

}  // namespace

// Three waits are bracketed: the one after activation lies between 12 and 24 frames, the one
// without chaining between 30 and 66, and the one with chaining between 1 and 4.
TEST_F(TapGuardTest, GuardsHoldAtTheirBoundaries) {
    struct Case {
        const char* what;
        bool chain;
        float firstAt;   // seconds after activation
        float secondAt;  // seconds after the first tap (< 0: no second tap)
        int accepted;
    };
    const Case cases[] = {
        {"within the first wait", true, 0.2f, -1, 0},
        {"after the first wait", true, 0.4f, -1, 1},
        {"no chain, 0.5 s later", false, 0.4f, 0.5f, 1},
        {"no chain, 1.1 s later", false, 0.4f, 1.1f, 2},
        {"chain, 0.5 s later", true, 0.4f, 0.5f, 2},
        {"chain, next frame", true, 0.4f, 1.0f / 60, 1},
        {"chain, four frames later", true, 0.4f, 4.0f / 60, 2},
    };
    for (const Case& c : cases) {
        // Every row gets a new target and a zero count, so no wait carries over from the row
        // before.
        SetUp();
        Register(c.chain);
        Frames(FramesFor(c.firstAt) - 1);
        Tap();
        // A gap of 1/60 s gives Frames(0), which puts the second tap on the very next frame.
        if (c.secondAt > 0) {
            Frames(FramesFor(c.secondAt) - 1);
            Tap();
        }
        EXPECT_EQ(taps, c.accepted) << c.what;
        TearDown();
    }
    // The loop has torn the last row down, and gtest calls TearDown once more after the body, so
    // there must be something set up for it.
    SetUp();
}

TEST_F(TapGuardTest, FadeRefusesTapsAndHidingRestartsTheWait) {
    Register(true);
    Frames(30);
    BlackOutController::ToBlack([] {});
    Tap();
    EXPECT_EQ(taps, 0) << "the overlay covers the screen";
    BlackOutController::ForceDisable();
    // The guard itself refuses while a fade is reported, whatever is on top.
    PlayState::Part<BlackOutState>().isBlackOuting = true;
    Tap();
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(logging::Contains("ブラックアウト中のタップ防止"));
    PlayState::Part<BlackOutState>().isBlackOuting = false;
    // Only one frame after the refused tap, where a chained second tap would be turned away. It is
    // accepted, so a refused tap does not start the wait between taps.
    Tap();
    EXPECT_EQ(taps, 1);

    target->SetActive(false);
    target->SetActive(true);
    // With the tap's own frame this makes four, enough for the chained wait, so the refusal comes
    // from the wait after showing.
    Frames(3);
    Tap();
    EXPECT_EQ(taps, 1) << "showing the object again restarts its 0.3 s wait";
    EXPECT_TRUE(logging::Contains("初期タップウェイト"));
}

// An action that registers another while the tap is being handled must not see it run in the same
// pass. The second tap runs both, since the different last arguments, 0 and 7, keep them side by
// side.
TEST_F(TapGuardTest, ActionRegisteredDuringDispatchRunsOnlyNextTime) {
    int added = 0;
    ClickEvent::SetOnClickEvent(
        target,
        [&] {
            ++taps;
            ClickEvent::SetOnClickEvent(
                target, [&] { ++added; }, true, 7);
        },
        true, 0);
    Frames(30);
    Tap();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(added, 0);
    // Five frames in all lie past the chained wait, so the second tap is let through.
    Frames(4);
    Tap();
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(added, 1);
}
