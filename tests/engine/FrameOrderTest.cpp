// The order of one frame's phases, as the engine header documents it.
#include <gtest/gtest.h>

#include <thread>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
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
    for (auto [phase, name] : {std::pair{FramePhase::Input, "input"}, std::pair{FramePhase::Animation, "animation"},
                               std::pair{FramePhase::Draw, "draw"}, std::pair{FramePhase::Cleanup, "cleanup"}})
        ids.push_back(Engine::AddSystem(phase, [n = std::string(name)] { order.push_back(n); }));

    auto* o = GameObject::Create("O");
    auto* probe = o->AddComponent<Probe>();
    probe->StartCoroutine([]() -> Routine {
        co_await NextFrame();
        order.push_back("routine");
        co_await EndOfFrame();
        order.push_back("end of frame");
    }());
    Engine::PostToMainThread([] { order.push_back("message"); });
    Object::Destroy(o);
    order.clear();
    Frames(1);
    for (int id : ids) Engine::RemoveSystem(id);
    EXPECT_EQ(order, (std::vector<std::string>{"message", "input", "start", "update", "routine", "animation", "late update",
                                               "draw", "end of frame", "destroy", "cleanup"}));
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
    std::thread([] { Engine::SendNativeMessage("Bridge", "OnMessage", "loaded"); }).join();
    Engine::SendNativeMessage("Nobody", "OnMessage", "lost");
    EXPECT_EQ(r->got, "");
    Frames(1);
    EXPECT_EQ(r->got, "loaded");
    EXPECT_TRUE(logging::Contains("no active object named \"Nobody\""));
}
