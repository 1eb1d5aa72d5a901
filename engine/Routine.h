#pragma once
// Routines: C++20 coroutines that the engine resumes frame by frame.
//
//   Routine Blink(Ref<GameObject> target) {
//       for (int i = 0; i < 3; ++i) {
//           target->SetActive(false);
//           co_await Seconds(0.2f);        // scaled game time
//           target->SetActive(true);
//           co_await NextFrame();          // resumes in the routine phase of the next frame
//       }
//       co_await OtherRoutine();           // runs a nested routine to its end
//   }
//
// A routine is started with Component::StartCoroutine (it belongs to that component) or
// Routines::Start (it belongs to nobody). Starting runs it at once, in the caller's frame, up to
// its first wait. It ends when it returns, when it is stopped through its handle, when its
// component's object is deactivated or destroyed, or when it throws: the exception is logged as
// an error and ends that routine only.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
};
// Unscaled time: keeps running while the time scale is 0.
struct RealSeconds {
    explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
};
// Resumes in the first routine phase where CONDITION holds (checked once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

class Routine;

enum class WaitKind { None, Frame, Seconds, RealSeconds, Until, EndOfFrame };

// One running routine: the stack of coroutine frames (outermost first) and what it waits for.
struct RoutineTask {
    std::vector<std::coroutine_handle<>> frames;
    Ref<Component> owner;
    bool hasOwner = false;
    WaitKind wait = WaitKind::None;
    long wakeFrame = 0;
    double wakeTime = 0;
    std::function<bool()> until;
    bool running = false;   // inside a resume right now
    bool stopped = false;   // asked to stop; frames destroyed once it is not running
    bool finished = false;
    void DestroyFrames();
    ~RoutineTask() { DestroyFrames(); }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    template <class W>
    struct WaitAwaiter {
        RoutineTask* task;
        W wait;
        bool await_ready() { return false; }
        void await_suspend(std::coroutine_handle<>);
        void await_resume() {}
    };

    struct NestedAwaiter {
        Handle child;
        RoutineTask* task;
        bool await_ready() { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>);
        void await_resume() {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter<NextFrame> await_transform(NextFrame w) { return {task, w}; }
        WaitAwaiter<EndOfFrame> await_transform(EndOfFrame w) { return {task, w}; }
        WaitAwaiter<Seconds> await_transform(Seconds w) { return {task, w}; }
        WaitAwaiter<RealSeconds> await_transform(RealSeconds w) { return {task, w}; }
        WaitAwaiter<WaitUntil> await_transform(WaitUntil w) { return {task, std::move(w)}; }
        NestedAwaiter await_transform(Routine&& nested);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return bool(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A handle to a started routine. Empty once the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    friend class Component;
    std::weak_ptr<RoutineTask> task_;
};

class Routines {
public:
    // Starts a routine owned by OWNER (may be null: owned by nobody).
    static RoutineHandle Start(Routine routine, Component* owner = nullptr);
    static void Stop(const std::shared_ptr<RoutineTask>& task);
    // Engine side: resumes routines whose frame or time has come (routine phase) and those
    // waiting for the end of the frame.
    static void ResumeWaiting();
    static void ResumeEndOfFrame();
    static std::size_t RunningCount();
    static void StopAll();  // shutdown and tests
};

}  // namespace engine
