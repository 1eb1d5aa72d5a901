// Routines: waits, nesting, stopping, and their life tied to their object.
#include <gtest/gtest.h>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Drives coroutine routines on a component through a simulated frame loop and checks when each one
// resumes, finishes or is dropped. Each test starts its routines with StartCoroutine on the Host
// that SetUp creates, then steps the engine with Frames. The routines report back through pointers
// to the test's locals, so those locals must outlive the last frame run. A returned handle tells
// whether a routine is still running. The waits covered are frames, scaled and real seconds,
// conditions, the end of the frame and other routines.
class Host : public Component {};

class RoutineTest : public testsupport::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
};

// Takes n + 1 steps in all: one before each of the n waits and one after the last. With n = 3 the
// count is 1 right after the start, then 2, 3 and 4 after the next three frames.
Routine CountFrames(int* steps, int n) {
    for (int i = 0; i < n; ++i) {
        ++*steps;
        co_await NextFrame();
    }
    ++*steps;
}

Routine WaitSeconds(float s, bool* done) {
    co_await Seconds(s);
    *done = true;
}

}  // namespace

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWaitThenOneStepPerFrame) {
    int steps = 0;
    auto handle = host->StartCoroutine(CountFrames(&steps, 3));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_EQ(steps, 2);
    Frames(2);
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(handle.IsRunning());
    Frames(1);
    EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, DeactivatingTheObjectInTheSameFrameMeansItNeverResumes) {
    int steps = 0;
    host->StartCoroutine(CountFrames(&steps, 5));
    // Switching the object off drops the routine for good, so switching it on again before any
    // frame has run does not bring it back, and the count stays at the 1 from the start.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
    int steps = 0;
    auto handle = host->StartCoroutine(CountFrames(&steps, 5));
    Object::Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(steps, 2) << "resumed in the destroy frame only";
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, SecondsFollowScaledTime) {
    struct Case {
        float scale;
        int frames;
        bool done;
    };
    // Half a second takes 30 frames at scale 1, so 29 are too few; scale 2 halves that to 15, and
    // at scale 0 even 120 frames do not end the wait.
    for (Case c : {Case{1.0f, 29, false}, Case{1.0f, 30, true}, Case{0.0f, 120, false}, Case{2.0f, 15, true}}) {
        // Each case calls SetUp again to get a new host, so a routine left waiting by the case
        // before runs on a different object.
        SetUp();
        Time::SetTimeScale(c.scale);
        bool done = false;
        host->StartCoroutine(WaitSeconds(0.5f, &done));
        Frames(c.frames);
        EXPECT_EQ(done, c.done) << "scale " << c.scale << " after " << c.frames << " frames";
    }
}

TEST_F(RoutineTest, RealSecondsRunWhileTimeIsFrozen) {
    Time::SetTimeScale(0);
    bool done = false;
    // The pointer is passed as an argument, not captured: arguments are copied into the coroutine,
    // while captures would die with this temporary lambda before the first resume.
    host->StartCoroutine([](bool* d) -> Routine {
        co_await RealSeconds(0.25f);
        *d = true;
    }(&done));
    Frames(15);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>* l) -> Routine {
        l->push_back("inner start");
        co_await NextFrame();
        l->push_back("inner end");
    };
    // Capturing inner works here because outer is a named local that lives until the test ends,
    // longer than the coroutine that reads the capture.
    auto outer = [inner](std::vector<std::string>* l) -> Routine {
        l->push_back("outer start");
        co_await inner(l);
        l->push_back("outer after inner");
        co_await inner(l);
        l->push_back("outer end");
    };
    host->StartCoroutine(outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(1);
    // This is already the second "inner start": in one frame the first inner routine ended, the
    // outer went on and the second inner ran up to its wait.
    EXPECT_EQ(log.back(), "inner start");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner", "inner start",
                                             "inner end", "outer end"}));
}

TEST_F(RoutineTest, StopByHandleAndStopFromInside) {
    int steps = 0;
    auto handle = host->StartCoroutine(CountFrames(&steps, 10));
    Frames(1);
    handle.Stop();
    Frames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.IsRunning());

    // A routine that deactivates its own object runs on to its next wait, then ends.
    int after = 0;
    host->StartCoroutine([](Host* h, int* a) -> Routine {
        h->gameObject()->SetActive(false);
        ++*a;
        co_await NextFrame();
        ++*a;
    }(host, &after));
    Frames(2);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    int steps = 0;
    host->StartCoroutine(CountFrames(&steps, 3));
    auto failing = host->StartCoroutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }());
    Frames(4);
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(logging::Contains("boom"));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
    std::vector<std::string> order;
    struct Late : Component {
        // Has no default and LateUpdate uses it unchecked, so it must be set before the next frame
        // runs.
        std::vector<std::string>* order;
        void LateUpdate() override { order->push_back("late"); }
    };
    auto* late = host->gameObject()->AddComponent<Late>();
    late->order = &order;
    // Lets Late run one frame and then drops its entry, so the log starts empty when the routine
    // does.
    Frames(1);
    order.clear();
    host->StartCoroutine([](std::vector<std::string>* o) -> Routine {
        co_await EndOfFrame();
        o->push_back("end of frame");
        co_await NextFrame();
        o->push_back("next frame");
    }(&order));
    Frames(2);
    // In the second frame "next frame" comes before "late": a routine waiting for the next frame
    // resumes ahead of LateUpdate.
    EXPECT_EQ(order, (std::vector<std::string>{"late", "end of frame", "next frame", "late"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    int checks = 0;
    bool open = false, done = false;
    host->StartCoroutine([](int* c, bool* o, bool* d) -> Routine {
        co_await WaitUntil([c, o] {
            ++*c;
            return *o;
        });
        *d = true;
    }(&checks, &open, &done));
    Frames(3);
    EXPECT_EQ(checks, 3);
    open = true;
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    host->gameObject()->SetActive(false);
    int steps = 0;
    // A refused start still returns a handle, and the body does not run even up to its first wait,
    // so steps stays 0.
    auto handle = host->StartCoroutine(CountFrames(&steps, 2));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(logging::Contains("inactive"));
}
