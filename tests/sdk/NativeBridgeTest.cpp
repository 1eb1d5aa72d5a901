// The engine's native bridge: classes by name, calls with values, failures the caller sees, and
// messages back to scene objects on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/Engine.h"
#include "engine/NativeBridge.h"
#include "engine/Registry.h"
#include "tests/sdk/SdkFixture.h"

using namespace engine;

namespace {

// The name given to the base class is what className() returns, and describe appends it for an
// object argument, so it has to match the name in CounterClass.
class Counter : public NativeInstance {
public:
    explicit Counter(int start) : NativeInstance("test.Counter"), value(start) {}
    int value;
};

// Builds a definition with a constructor, instance methods and static methods, each found by its
// string name. Arguments arrive as an untyped list read by position, so a wrong count or type
// shows up when the call is made, not when it is compiled.
NativeClassDef CounterClass() {
    NativeClassDef def;
    def.name = "test.Counter";
    def.construct = [](const NativeArgs& args) -> std::shared_ptr<NativeInstance> {
        return std::make_shared<Counter>(ArgInt(args, 0));
    };
    def.methods["add"] = [](NativeInstance& self, const NativeArgs& args) {
        // A cast to a reference throws std::bad_cast for an instance of another class, where a
        // pointer cast would give null and need its own check.
        auto& c = dynamic_cast<Counter&>(self);
        c.value += ArgInt(args, 0);
        // Returns the new total and not the amount added, so successive results show whether state
        // is kept: 5, then 7 after adding 2, then 10 after adding 3.
        return NativeValue(c.value);
    };
    def.methods["describe"] = [](NativeInstance& self, const NativeArgs& args) {
        // A null object argument arrives as an empty pointer, which must be tested before
        // className() is called. With value 10, the arguments "n=", another counter and true give
        // "n=" + "10" + "!" + "+test.Counter".
        auto other = ArgObject(args, 1);
        return NativeValue(ArgString(args, 0) + std::to_string(dynamic_cast<Counter&>(self).value) +
                           (ArgBool(args, 2) ? "!" : "") + (other ? "+" + other->className() : ""));
    };
    // Throws an ordinary standard exception, so the test can see the bridge turn it into a
    // NativeError that carries the class and method name.
    def.statics["fail"] = [](const NativeArgs&) -> NativeValue { throw std::runtime_error("native side broke"); };
    def.statics["bytes"] = [](const NativeArgs&) { return NativeValue(NativeBytes{1, 2, 3}); };
    return def;
}

class NativeBridgeTest : public sdktest::SdkTest {
protected:
    // The base fixture is set up first and torn down last, so the class is registered and removed
    // while the base environment exists.
    void SetUp() override {
        SdkTest::SetUp();
        NativeBridge::RegisterClass(CounterClass());
    }
    void TearDown() override {
        // One test has already removed the class itself by this point, so unregistering an absent
        // name has to be harmless.
        NativeBridge::UnregisterClass("test.Counter");
        SdkTest::TearDown();
    }
};

class MessageSink : public Component {
public:
    std::vector<std::string> got;
    // Adds the frame number to the text, so a test can check when a message arrived as well as
    // what it said.
    void OnNativeEvent(const std::string& arg) { got.push_back(arg + "@" + std::to_string(Time::frameCount())); }
};

}  // namespace

NR_REGISTER_COMPONENT(MessageSink) {
    // Messages name their method by string, so this name must equal the one passed to
    // SendNativeMessage.
    type.Method("OnNativeEvent", &MessageSink::OnNativeEvent);
}

TEST_F(NativeBridgeTest, ObjectsAreMadeAndCalledByName) {
    NativeObject counter = NativeObject::New("test.Counter", 5);
    EXPECT_EQ(counter.Call<int>("add", 2), 7);
    EXPECT_EQ(counter.Call<int>("add", 3), 10) << "the instance keeps its state between calls";
    NativeObject other = NativeObject::New("test.Counter", 0);
    EXPECT_EQ(counter.Call<std::string>("describe", "n=", other, true), "n=10!+test.Counter");
    EXPECT_EQ(counter.Call<std::string>("describe", "n=", nullptr, false), "n=10") << "a null object argument";
    EXPECT_EQ(NativeClass("test.Counter").CallStatic<NativeBytes>("bytes"), (NativeBytes{1, 2, 3}));
}

TEST_F(NativeBridgeTest, EveryFailureReachesTheCallerAsNativeError) {
    NativeObject counter = NativeObject::New("test.Counter", 1);
    EXPECT_THROW(NativeClass("no.such.Class"), NativeError);
    EXPECT_THROW(NativeObject::New("no.such.Class"), NativeError);
    EXPECT_THROW(counter.Call<int>("noSuchMethod"), NativeError);
    EXPECT_THROW(NativeClass("test.Counter").CallStatic("noSuchStatic"), NativeError);
    EXPECT_THROW(NativeClass("test.Counter").GetStatic<int>("noSuchField"), NativeError);
    EXPECT_THROW(counter.Call<std::string>("add", 1), NativeError) << "an int is not a string";
    EXPECT_THROW(counter.Call<int>("add", "one"), NativeError) << "a string argument where an int is wanted";
    EXPECT_THROW(counter.Call<int>("add"), NativeError) << "a missing argument";
    EXPECT_THROW(NativeObject().Call("add", 1), NativeError) << "a null object";
    // Written out in place of EXPECT_THROW because the message is checked too. FAIL covers the
    // case where nothing is thrown.
    try {
        NativeClass("test.Counter").CallStatic("fail");
        FAIL() << "no failure";
    } catch (const NativeError& e) {
        EXPECT_NE(std::string(e.what()).find("test.Counter.fail: native side broke"), std::string::npos) << e.what();
    }
}

TEST_F(NativeBridgeTest, HandlesKeepTheDefinitionTheyWereMadeWith) {
    // The handle looks up its class when it is made and keeps the definition. Unregistering
    // affects later lookups, as the last line shows, but not calls through this handle.
    NativeClass handle("test.Counter");
    NativeBridge::UnregisterClass("test.Counter");
    EXPECT_NO_THROW(handle.CallStatic<NativeBytes>("bytes"));
    EXPECT_THROW(NativeClass("test.Counter"), NativeError);
}

TEST_F(NativeBridgeTest, ThePlayerClassReportsTheCurrentActivity) {
    NativeObject activity = NativeClass(NativeBridge::kPlayerClass).GetStatic<NativeObject>("currentActivity");
    // Stops the test here when there is no activity, because the calls below would throw
    // NativeError on a null object.
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity.Call<std::string>("getPackageName"), Application::identifier());
    std::string files = activity.Call<NativeObject>("getFilesDir").Call<std::string>("getCanonicalPath");
    // weakly_canonical resolves symbolic links without requiring the whole path to exist.
    // Comparing with the plain path would fail where the test folder is reached through a link.
    EXPECT_EQ(files, std::filesystem::weakly_canonical(Path("files")).string());

    NativeBridge::SetCurrentActivity(NativeObject());
    // With no current activity the field still exists and reads as a null object, unlike an
    // unknown field, which raises NativeError.
    EXPECT_FALSE(NativeClass(NativeBridge::kPlayerClass).GetStatic<NativeObject>("currentActivity"));
}

TEST_F(NativeBridgeTest, MessagesFromAnyThreadArriveAtTheStartOfTheNextFrame) {
    auto* target = GameObject::Create("NativeTarget");
    auto* sink = target->AddComponent<MessageSink>();
    // Completes frame 1 first, which is why both messages below are stamped with frame 2.
    Frames(1);
    // Joining before the second send fixes the order of the two messages, so the expected list can
    // be exact.
    std::thread([] { Engine::SendNativeMessage("NativeTarget", "OnNativeEvent", "from-thread"); }).join();
    Engine::SendNativeMessage("NativeTarget", "OnNativeEvent", "second");
    EXPECT_TRUE(sink->got.empty()) << "nothing is delivered before the next frame";
    Frames(1);
    EXPECT_EQ(sink->got, (std::vector<std::string>{"from-thread@2", "second@2"}));

    Engine::SendNativeMessage("NoSuchObject", "OnNativeEvent", "x");
    Frames(1);
    EXPECT_TRUE(logging::Contains("no active object named \"NoSuchObject\"")) << "a missing target is logged";
}
