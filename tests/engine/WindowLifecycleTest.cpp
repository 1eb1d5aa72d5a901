// What the desktop window's changes tell the game: leaving the screen is going to the
// background, a change of focus alone pauses nothing.
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/backends/WindowLifecycle.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Feeds lists of window changes to a WindowLifecycle and compares what a component hears with the
// expected calls. The listener writes its pause and focus callbacks into one shared list, so the
// order between the two kinds is checked too. The list outlives the test's loop and has to be
// emptied before each case.
std::vector<std::string> heard;

class Listener : public Component {
public:
    void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
};

class WindowLifecycleTest : public testsupport::EngineTest {};

}  // namespace

TEST_F(WindowLifecycleTest, OnlyLeavingTheScreenPausesTheGame) {
    using C = WindowChange;
    using Heard = std::vector<std::string>;
    struct Case {
        const char* what;
        std::vector<WindowChange> changes;
        Heard expected;
    };
    const Case cases[] = {
        {"another window clicked five times", {C::FocusLost, C::FocusGained, C::FocusLost, C::FocusGained, C::FocusLost,
                                               C::FocusGained, C::FocusLost, C::FocusGained, C::FocusLost, C::FocusGained},
         {"blur", "focus", "blur", "focus", "blur", "focus", "blur", "focus", "blur", "focus"}},
        // As a phone: pause, then focus lost (the background); focus, then resume.
        {"minimised and restored", {C::FocusLost, C::Minimized, C::FocusGained, C::Restored},
         {"blur", "pause", "blur", "focus", "resume"}},
        {"restored before the focus comes back", {C::FocusLost, C::Minimized, C::Restored, C::FocusGained},
         {"blur", "pause", "blur", "focus", "resume"}},
        {"hidden and shown", {C::Hidden, C::FocusLost, C::Shown, C::FocusGained},
         {"pause", "blur", "focus", "resume"}},
        {"the same report twice", {C::Minimized, C::Minimized, C::Restored, C::Restored, C::FocusGained},
         {"pause", "blur", "focus", "resume"}},
    };
    for (const Case& c : cases) {
        // Emptied before the object exists, so a callback during creation or the first frame would
        // also show up as a mismatch.
        heard.clear();
        GameObject* o = GameObject::Create("Listener");
        o->AddComponent<Listener>();
        Frames(1);
        // A new one per case, so no case starts in a state left by the one before.
        WindowLifecycle window;
        for (WindowChange change : c.changes) window.On(change);
        EXPECT_EQ(heard, c.expected) << c.what;
        // The cases all end with the window back on screen, however its reports were ordered or
        // repeated.
        EXPECT_FALSE(window.inBackground()) << c.what;
        // Removed at once: a listener still alive in the next case would add its own entries and
        // double them.
        Object::DestroyImmediate(o);
    }
}
