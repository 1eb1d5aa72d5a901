// The order of one frame's phases, as the engine header documents it.
#include <gtest/gtest.h>

#include <thread>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SilentWav.h"

using namespace engine;

namespace {
// Checks the engine's frame order by letting components, systems, a coroutine and a posted message
// each append a word to this one list, which is then compared as a whole. The list is shared by
// the file, so the two ordering tests clear it after their setup and right before the single frame
// they measure. The remaining tests do without it: one checks what an engine reset drops and what
// keeps running, the other that a message sent from another thread is delivered during the next
// frame.
std::vector<std::string> order;

struct Probe : Component {
    void Start() override { order.push_back("start"); }
    void Update() override { order.push_back("update"); }
    void LateUpdate() override { order.push_back("late update"); }
    void OnDestroy() override { order.push_back("destroy"); }
};

class FrameOrderTest : public testsupport::EngineTest {};
}  // namespace

TEST_F(FrameOrderTest, PhasesRunInTheDocumentedOrder) {
    std::vector<int> ids;
    // The ids are collected so that the systems can be removed after the frame; they would
    // otherwise go on writing to the shared list.
    for (auto [phase, name] : {std::pair{FramePhase::Input, "input"}, std::pair{FramePhase::Animation, "animation"},
                               std::pair{FramePhase::Draw, "draw"}, std::pair{FramePhase::Cleanup, "cleanup"}})
        ids.push_back(Engine::AddSystem(phase, [n = std::string(name)] { order.push_back(n); }));

    auto* o = GameObject::Create("O");
    auto* probe = o->AddComponent<Probe>();
    // The lambda is a temporary that is gone after this statement, while its coroutine resumes
    // later. That works because it captures nothing: a captured value would be read from the dead
    // closure.
    probe->StartCoroutine([]() -> Routine {
        co_await NextFrame();
        order.push_back("routine");
        co_await EndOfFrame();
        order.push_back("end of frame");
    }());
    Engine::PostToMainThread([] { order.push_back("message"); });
    // Destruction is requested before the frame, yet the object still goes through all of it.
    // "destroy" comes after "end of frame" and before the Cleanup systems.
    Object::Destroy(o);
    // Drops whatever the setup recorded, so that the list holds this one frame.
    order.clear();
    Frames(1);
    for (int id : ids) Engine::RemoveSystem(id);
    EXPECT_EQ(order, (std::vector<std::string>{"message", "input", "start", "update", "routine", "animation",
                                               "late update", "draw", "end of frame", "destroy", "cleanup"}));
}

// Within the Animation phase: animators, then tweens, then the audio clocks, then systems added
// later. Each step notes how far a playing sound has got, which only the audio step moves.
TEST_F(FrameOrderTest, AnimationPhaseRunsAnimatorsThenTweensThenAudio) {
    struct EventProbe : Component {
        AudioSource* sound = nullptr;
        // The factor turns a 1/60 s frame into the whole number 10, so 0 means the audio clock has
        // not moved yet and 10 means it has moved once.
        void OnEvent() { order.push_back("animator " + std::to_string(int(sound->time() * 600))); }
    };
    // The static initialiser registers the type once per process, even if the test is repeated.
    // The controller's event finds the method through the name registered here.
    static bool registered = [] {
        Registry::Register<EventProbe>("FrameOrderEventProbe", [](TypeBuilder<EventProbe>& type) {
            type.Method("OnEvent", &EventProbe::OnEvent);
        });
        return true;
    }();
    (void)registered;
    auto* o = GameObject::Create("Animated");
    auto* sound = o->AddComponent<AudioSource>();
    sound->clip = AudioClip::FromWav("tone", testsupport::SilentWav(8000, 1, 1.0f));
    sound->Play();
    o->AddComponent<EventProbe>()->sound = sound;
    LoadContext ctx;
    ctx.file = "probe";
    auto* animator = o->AddComponent<Animator>();
    // The only event sits at time 0 of the clip, so the animator's first step already fires it.
    animator->controller = AnimatorController::FromJson(
        Json::parse(
            R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 0, "function": "OnEvent"}]}}]})"),
        ctx);
    ASSERT_TRUE(animator->controller);
    float value = 0;
    bool noted = false;
    Tweens::Float(
        o, [&] { return value; },
        [&](float v) {
            value = v;
            // The setter may run more than once; exchange returns the old flag, so only the first
            // call is noted. That call has to fall inside the measured frame, since the list is
            // cleared after the tween is created.
            if (!std::exchange(noted, true)) order.push_back("tween " + std::to_string(int(sound->time() * 600)));
        },
        1, 1);
    int id = Engine::AddSystem(FramePhase::Animation,
                               [&] { order.push_back("later " + std::to_string(int(sound->time() * 600))); });
    order.clear();
    Frames(1);
    // The system holds references to locals of this test, so it must be gone before the test
    // returns.
    Engine::RemoveSystem(id);
    // Animator and tween both read 0 because the sound has not advanced yet. The audio step then
    // adds 1/60 s, and the system added later reads 10.
    EXPECT_EQ(order, (std::vector<std::string>{"animator 0", "tween 0", "later 10"}));
}

TEST_F(FrameOrderTest, ResetForgetsTweensAndThePointerButKeepsTheFrameWork) {
    auto* o = GameObject::Create("Moving");
    Tweens::MoveLocalX(o->transform(), 100, 1);
    Input::InjectPress({10, 10});
    Frames(1);
    ASSERT_EQ(Tweens::activeCount(), 1);
    ASSERT_TRUE(Input::isPressed());
    Engine::Reset();
    EXPECT_EQ(Tweens::activeCount(), 0);
    EXPECT_FALSE(Input::isPressed());
    Engine::InstallSubsystems();  // a second install adds nothing
    SceneManager::ResetToEmpty("TestScene");
    auto* again = GameObject::Create("Moving");
    Tweens::MoveLocalX(again->transform(), 60, 1);
    Frames(30);
    // Ease-out quad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 * 60 = 45. Had the second
    // install doubled the frame work, the tween would have finished in 30 frames and stood at 60.
    EXPECT_NEAR(again->transform()->localPosition.x, 45, 1)
        << "tweens advance once per frame (ease-out quad at half time)";
}

TEST_F(FrameOrderTest, NativeMessagesReachNamedObjectsOnTheMainThread) {
    struct Receiver : Component {
        std::string got;
        void OnMessage(const std::string& s) { got = s; }
    };
    // Registered locally through the same macro the game uses.
    static bool registered = [] {
        Registry::Register<Receiver>("FrameOrderReceiver", [](TypeBuilder<Receiver>& type) {
            type.Method("OnMessage", &Receiver::OnMessage);
        });
        return true;
    }();
    (void)registered;
    auto* r = GameObject::Create("Bridge")->AddComponent<Receiver>();
    // The join makes sure the message has been sent before the checks below, so the empty value
    // there shows that delivery waits for a frame and is not a matter of timing.
    std::thread([] { Engine::SendNativeMessage("Bridge", "OnMessage", "loaded"); }).join();
    // A name that matches no object ends in a log line, and the message sent before it is still
    // delivered.
    Engine::SendNativeMessage("Nobody", "OnMessage", "lost");
    EXPECT_EQ(r->got, "");
    Frames(1);
    EXPECT_EQ(r->got, "loaded");
    EXPECT_TRUE(logging::Contains("no active object named \"Nobody\""));
}
