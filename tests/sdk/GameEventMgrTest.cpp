// The event bus: keys per layer, refused subscriptions, and delivery while listeners change.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "sdk/core/GameEventMgr.h"
#include "tests/sdk/SdkFixture.h"

using namespace com::vettle::larkspurs;
using Layer = TEventLayer::LayerEnum;

namespace {

// A subscriber whose listener records what it received and can act during delivery.
struct Listener {
    // The member order matters: Make fills this aggregate by position as {name, &calls, nullptr,
    // {}}.
    std::string name;
    // Points at the fixture's one vector, so the names from different listeners land in a single
    // list that shows the order of delivery across them.
    std::vector<std::string>* calls;
    std::function<void(Listener&)> during;
    std::vector<int> keys;
    void OnEvent(int key, const EventParams&) {
        keys.push_back(key);
        calls->push_back(name);
        // Runs after the call is recorded, so a listener that removes itself or throws here still
        // appears in calls.
        if (during) during(*this);
    }
    // Each call builds a new callback from the method and this object's address. Unsubscribe can
    // therefore be given a fresh Callback() instead of the one subscribed, provided the Listener
    // stays at the same address meanwhile.
    com::vettle::larkspurs::OnEvent Callback() {
        return com::vettle::larkspurs::OnEvent::Bind<&Listener::OnEvent>(this);
    }
};

class GameEventMgrTest : public sdktest::SdkTest {
protected:
    // Refers to the shared instance, so subscriptions live outside this fixture object. Tests that
    // expect Send to return false count on their event having no list filed from before.
    GameEventMgr& bus = GameEventMgr::Instance();
    std::vector<std::string> calls;
    Listener Make(const std::string& name) { return Listener{name, &calls, nullptr, {}}; }
};

}  // namespace

TEST_F(GameEventMgrTest, ListenersGetTheEventKeyOfTheirLayer) {
    // A key is layer * 65536 + id. AUDIO_EVT is layer 2, so id 1000 becomes 131072 + 1000 =
    // 132072, and the same id on another layer gives a different key.
    EXPECT_EQ(GameEventMgr::EventKey(Layer::AUDIO_EVT, 1000), 2 * 65536 + 1000);
    EXPECT_EQ(GameEventMgr::EventKey(Layer::LARKSPURS_INTERNAL, 6003), 4 * 65536 + 6003);
    Listener audio = Make("audio"), kernel = Make("kernel"), background = Make("background");
    bus.Subscribe(TGlobalEvents::PAUSE_GAME, audio.Callback(), Layer::AUDIO_EVT);
    bus.Subscribe(TGlobalEvents::PAUSE_GAME, kernel.Callback(), Layer::KERNEL_EVT);
    bus.Subscribe(TGlobalEvents::APP_ISBACKGROUND, background.Callback(), Layer::KERNEL_EVT);

    EXPECT_TRUE(bus.Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT));
    EXPECT_EQ(calls, (std::vector<std::string>{"audio"})) << "the same id on another layer is another event";
    // The listener is handed the combined key 132072 and not the id 1000, so a handler that tells
    // events apart by key has to compare with EventKey.
    EXPECT_EQ(audio.keys, (std::vector<int>{2 * 65536 + 1000}));
    // 1002 is the value of APP_ISBACKGROUND, which is why the background listener is reached by
    // the bare number.
    EXPECT_TRUE(bus.Send(1002, Layer::KERNEL_EVT)) << "plain integers name the same events";
    EXPECT_EQ(calls, (std::vector<std::string>{"audio", "background"}));
}

TEST_F(GameEventMgrTest, ASecondEqualSubscriptionIsRefusedWithAWarning) {
    Listener a = Make("a");
    EXPECT_TRUE(bus.Subscribe(TGlobalEvents::APP_ISFOCUS, a.Callback(), Layer::KERNEL_EVT));
    EXPECT_FALSE(bus.Subscribe(TGlobalEvents::APP_ISFOCUS, a.Callback(), Layer::KERNEL_EVT))
        << "a separately made callback for the same method and object";
    EXPECT_TRUE(engine::logging::Contains("Already Register Same Event:APP_ISFOCUS"));
    // The && runs the second Subscribe only when the first returned true, so the expectation is
    // about the second one. The warning checked next shows that it was refused as a duplicate.
    EXPECT_FALSE(bus.Subscribe(7, a.Callback(), Layer::UI_EVT) && bus.Subscribe(7, a.Callback(), Layer::UI_EVT));
    EXPECT_TRUE(engine::logging::Contains("Already Register Same Event:7")) << "a plain number is written as itself";
    bus.Send(TGlobalEvents::APP_ISFOCUS, Layer::KERNEL_EVT);
    EXPECT_EQ(calls.size(), 1u) << "the first subscription stays, once";

    Listener b = Make("b");
    EXPECT_TRUE(bus.Subscribe(TGlobalEvents::APP_ISFOCUS, b.Callback(), Layer::KERNEL_EVT))
        << "another object is another listener";
    // A lambda has no method and object to compare, so the same OnEvent value is subscribed twice
    // below to show that equality survives copying.
    auto lambda = OnEvent::From([&](int, const EventParams&) { calls.push_back("lambda"); });
    EXPECT_TRUE(bus.Subscribe(TGlobalEvents::APP_ISFOCUS, lambda, Layer::KERNEL_EVT));
    EXPECT_FALSE(bus.Subscribe(TGlobalEvents::APP_ISFOCUS, lambda, Layer::KERNEL_EVT))
        << "a copy of a callback equals it";
}

TEST_F(GameEventMgrTest, IdsOutsideTheLayerRangeAreRefused) {
    Listener a = Make("a");
    // 65535 is the highest id a layer can hold. On KERNEL_EVT, layer 0, its key is 65535, one
    // below the first key of UI_EVT.
    EXPECT_TRUE(bus.Subscribe(65535, a.Callback(), Layer::KERNEL_EVT));
    EXPECT_TRUE(bus.Send(65535, Layer::KERNEL_EVT));
    EXPECT_FALSE(engine::logging::Contains("键值超出TEventLayer的极限范围:"));
    EXPECT_FALSE(bus.Subscribe(65536, a.Callback(), Layer::KERNEL_EVT));
    EXPECT_TRUE(engine::logging::Contains("键值超出TEventLayer的极限范围:65536"));
    // Without this, the warning left by the refused Subscribe would satisfy the check below, and
    // Send's own warning would go untested.
    engine::logging::ClearCaptured();
    EXPECT_FALSE(bus.Send(65536, Layer::KERNEL_EVT)) << "65536 on KERNEL_EVT would otherwise be id 0 of UI_EVT";
    EXPECT_TRUE(engine::logging::Contains("键值超出TEventLayer的极限范围:65536"));
    // On UI_EVT, layer 1, the sum would be 65536 - 1 = 65535, the key under which this very
    // listener is subscribed on KERNEL_EVT.
    EXPECT_FALSE(bus.Subscribe(-1, a.Callback(), Layer::UI_EVT)) << "-1 on UI_EVT would be id 65535 of KERNEL_EVT";
    // The single call comes from the valid Send of 65535, so none of the refused calls delivered
    // anything.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEventMgrTest, SendReportsWhetherTheEventWasEverSubscribed) {
    EXPECT_FALSE(bus.Send(TGlobalEvents::UI_LOCALIZE, Layer::UI_EVT));
    EXPECT_TRUE(engine::logging::Captured().empty()) << "no log for an event nobody subscribed";
    Listener a = Make("a");
    bus.Subscribe(TGlobalEvents::UI_LOCALIZE, a.Callback(), Layer::UI_EVT);
    bus.Unsubscribe(TGlobalEvents::UI_LOCALIZE, a.Callback(), Layer::UI_EVT);
    // A true result means that a list exists for the key, not that somebody received the event.
    EXPECT_TRUE(bus.Send(TGlobalEvents::UI_LOCALIZE, Layer::UI_EVT)) << "its emptied list is still filed";
    EXPECT_TRUE(calls.empty());
    bus.Unsubscribe(TGlobalEvents::UI_LOCALIZE, a.Callback(), Layer::UI_EVT);  // nothing left to remove
}

TEST_F(GameEventMgrTest, DeliveryToleratesListenersChangingTheList) {
    Listener first = Make("first"), self = Make("self"), victim = Make("victim"), last = Make("last"),
             late = Make("late");
    auto event = TGlobalEvents::LIVE_GAME;
    // At this point the list is first, self, victim, last. Removing two entries moves last into
    // the position of self, so a delivery that simply stepped on by index would pass it over.
    self.during = [&](Listener& me) {
        bus.Unsubscribe(event, me.Callback(), Layer::AUDIO_EVT);
        bus.Unsubscribe(event, victim.Callback(), Layer::AUDIO_EVT);
    };
    // The list grows while its last entry is being called, so the delivery has to look at the
    // current end and not at the size it started with.
    last.during = [&](Listener&) { bus.Subscribe(event, late.Callback(), Layer::AUDIO_EVT); };
    for (Listener* l : {&first, &self, &victim, &last}) bus.Subscribe(event, l->Callback(), Layer::AUDIO_EVT);

    bus.Send(event, Layer::AUDIO_EVT);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "last", "late"}))
        << "a self-removal goes on with the next, a listener removed ahead is skipped, one added is reached";
    calls.clear();
    // Left in place, this would subscribe late again on the second round and be refused as a
    // duplicate.
    last.during = nullptr;
    bus.Send(event, Layer::AUDIO_EVT);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "late"}));
}

TEST_F(GameEventMgrTest, AThrowingListenerEndsTheDeliveryAndTheBusStaysAsItWas) {
    Listener a = Make("a"), thrower = Make("thrower"), c = Make("c");
    thrower.during = [](Listener&) { throw std::runtime_error("listener failed"); };
    for (Listener* l : {&a, &thrower, &c}) bus.Subscribe(TGlobalEvents::PAUSE_GAME, l->Callback(), Layer::AUDIO_EVT);
    // The exception passes through Send to the sender, so c, subscribed after the thrower, is not
    // called in this round.
    EXPECT_THROW(bus.Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "thrower"}));
    thrower.during = nullptr;
    calls.clear();
    bus.Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT);
    // All three are called again: the failed delivery removed no listener and left nothing behind
    // that stops a later Send.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "thrower", "c"}));
}

TEST_F(GameEventMgrTest, CleanUpDropsOneLayerOnly) {
    Listener audio = Make("audio"), kernel = Make("kernel");
    bus.Subscribe(TGlobalEvents::PAUSE_GAME, audio.Callback(), Layer::AUDIO_EVT);
    // The ids sit on both sides of the layer's upper border. 65535 on AUDIO_EVT is key 196607, the
    // layer's last, and 0 on GAMEPLAY_EVT is 196608, so a range wrong by one at that end would
    // show.
    bus.Subscribe(65535, audio.Callback(), Layer::AUDIO_EVT);
    bus.Subscribe(TGlobalEvents::APP_ISFOCUS, kernel.Callback(), Layer::KERNEL_EVT);
    bus.Subscribe(0, kernel.Callback(), Layer::GAMEPLAY_EVT);
    bus.CleanUp(Layer::AUDIO_EVT);
    // CleanUp removes the lists themselves, so Send returns false. After Unsubscribe an emptied
    // list remains and Send returns true.
    EXPECT_FALSE(bus.Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT));
    EXPECT_FALSE(bus.Send(65535, Layer::AUDIO_EVT));
    EXPECT_TRUE(bus.Send(TGlobalEvents::APP_ISFOCUS, Layer::KERNEL_EVT));
    EXPECT_TRUE(bus.Send(0, Layer::GAMEPLAY_EVT)) << "the first key of the next layer stays";
    EXPECT_EQ(calls, (std::vector<std::string>{"kernel", "kernel"}));
    bus.CleanUpAll();
    EXPECT_FALSE(bus.Send(TGlobalEvents::APP_ISFOCUS, Layer::KERNEL_EVT));
}
