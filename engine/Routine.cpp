/*
 * Keeps the started routines in one list and resumes them when their wait is over. A co_await in a
 * routine only notes in its RoutineTask what it waits for; ResumeWaiting and ResumeEndOfFrame
 * compare that with the clock and call Run. A nested routine shares its caller's task as a further
 * frame on the stack, and control returns to the caller when that frame ends. Stopping is a flag
 * while the routine is executing, and its frames are destroyed once it has suspended.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;

std::vector<std::shared_ptr<RoutineTask>>& Tasks() {
    static std::vector<std::shared_ptr<RoutineTask>> tasks;
    return tasks;
}

// Runs the innermost frame of TASK until it waits again or ends.
void Run(const std::shared_ptr<RoutineTask>& task) {
    if (task->frames.empty()) return;
    // Cleared before the resume, so that what stands here afterwards is the wait the routine has
    // just asked for.
    task->wait = WaitKind::None;
    task->running = true;
    task->frames.back().resume();
    task->running = false;
    if (task->frames.empty()) task->finished = true;
    // Stop was called from inside the routine, or an exception ended it. It is suspended by now,
    // so its remaining frames can be destroyed.
    if (task->stopped) {
        task->DestroyFrames();
        task->finished = true;
    }
}

// hasOwner tells a routine that never had an owner, which is never gone, from one whose owner has
// been destroyed and whose reference is now null.
bool OwnerGone(const RoutineTask& task) {
    if (!task.hasOwner) return false;
    Component* c = task.owner.get();
    return !c || !c->gameObject() || !c->gameObject()->activeInHierarchy();
}

void Compact() {
    auto& tasks = Tasks();
    std::erase_if(tasks, [](const std::shared_ptr<RoutineTask>& t) { return t->finished; });
}

}  // namespace

void RoutineTask::DestroyFrames() {
    // Innermost first: an outer frame's destruction must not see a live inner frame.
    while (!frames.empty()) {
        auto h = frames.back();
        frames.pop_back();
        h.destroy();
    }
}

// Runs when a frame reaches its end. The awaiter lives inside the frame that h.destroy() frees, so
// only the local task is used after it. Returning the outer frame continues the caller at once;
// the no-op handle goes back to Run, which finishes the task or clears what is left.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    if (!task || task->frames.empty() || task->frames.back() != h) return std::noop_coroutine();
    task->frames.pop_back();
    h.destroy();
    if (task->stopped || task->frames.empty()) return std::noop_coroutine();
    return task->frames.back();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner;
    if (task && task->owner) owner = " in " + task->owner->TypeName() + " on " + task->owner->gameObject()->Path();
    LogError("Routine ended by an exception" + owner + ": " + what);
    // The flag covers the whole stack, so an exception in a nested routine also ends the routines
    // awaiting it; they cannot catch it.
    if (task) task->stopped = true;
}

template <class W>
void Routine::WaitAwaiter<W>::await_suspend(std::coroutine_handle<>) {
    if constexpr (std::is_same_v<W, NextFrame>) {
        task->wait = WaitKind::Frame;
        task->wakeFrame = Time::frameCount() + 1;
    } else if constexpr (std::is_same_v<W, EndOfFrame>) {
        task->wait = WaitKind::EndOfFrame;
        // Asked for in frame 10 before the end-of-frame phase, the wake frame is 10; asked for
        // during that phase, it is 11.
        task->wakeFrame = Engine::CurrentPhase() >= FramePhase::EndOfFrame ? Time::frameCount() + 1 : Time::frameCount();
    } else if constexpr (std::is_same_v<W, Seconds>) {
        task->wait = WaitKind::Seconds;
        task->wakeTime = Time::time() + wait.seconds;
        // Even Seconds(0) waits for the next frame, which keeps a loop of such waits from spinning
        // within one frame.
        task->wakeFrame = Time::frameCount() + 1;
    } else if constexpr (std::is_same_v<W, RealSeconds>) {
        task->wait = WaitKind::RealSeconds;
        task->wakeTime = Time::unscaledTime() + wait.seconds;
        task->wakeFrame = Time::frameCount() + 1;
    } else {
        task->wait = WaitKind::Until;
        task->until = std::move(wait.condition);
        task->wakeFrame = Time::frameCount() + 1;
    }
}

// The template's body is in this file, so each wait type needs its instantiation here for
// coroutines elsewhere to link.
template struct Routine::WaitAwaiter<NextFrame>;
template struct Routine::WaitAwaiter<EndOfFrame>;
template struct Routine::WaitAwaiter<Seconds>;
template struct Routine::WaitAwaiter<RealSeconds>;
template struct Routine::WaitAwaiter<WaitUntil>;

Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    return {nested.Release(), task};
}

// The task takes over the child's handle, which Release took from the Routine, and destroys it
// later. Returning the handle starts the child at once; an empty child never gets here, since
// await_ready is true for it.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<>) {
    child.promise().task = task;
    task->frames.push_back(child);
    auto h = child;
    child = {};
    return h;
}

bool RoutineHandle::IsRunning() const {
    auto t = task_.lock();
    return t && !t->finished && !t->stopped;
}

void RoutineHandle::Stop() {
    if (auto t = task_.lock()) Routines::Stop(t);
}

// The task is in the list before its first resume. One that ends without waiting stays there,
// marked finished, until the next Compact.
RoutineHandle Routines::Start(Routine routine, Component* owner) {
    auto h = routine.Release();
    if (!h) return {};
    auto task = std::make_shared<RoutineTask>();
    if (owner) {
        task->owner = Ref<Component>(owner);
        task->hasOwner = true;
    }
    h.promise().task = task.get();
    task->frames.push_back(h);
    Tasks().push_back(task);
    Run(task);
    return RoutineHandle(task);
}

// A routine that stops itself runs on to its next wait or its end, since its frame cannot be
// destroyed while it executes.
void Routines::Stop(const std::shared_ptr<RoutineTask>& task) {
    if (task->finished) return;
    task->stopped = true;
    if (!task->running) {
        task->DestroyFrames();
        task->finished = true;
    }
}

void Routines::ResumeWaiting() {
    auto& tasks = Tasks();
    const long frame = Time::frameCount();
    // Routines started while this loop runs wait at least until the next frame.
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count && i < tasks.size(); ++i) {
        // A copy of the pointer, because the routine may start others and make the vector move its
        // elements. The size is checked again each round as StopAll may shrink the list.
        auto task = tasks[i];
        if (task->finished) continue;
        if (OwnerGone(*task)) {
            Stop(task);
            continue;
        }
        bool due = false;
        switch (task->wait) {
            case WaitKind::Frame: due = frame >= task->wakeFrame; break;
            case WaitKind::Seconds: due = frame >= task->wakeFrame && Time::time() + kTimeEpsilon >= task->wakeTime; break;
            case WaitKind::RealSeconds:
                due = frame >= task->wakeFrame && Time::unscaledTime() + kTimeEpsilon >= task->wakeTime;
                break;
            // The frame test comes first, so the condition is not called in the frame that asked
            // for the wait.
            case WaitKind::Until: due = frame >= task->wakeFrame && task->until && task->until(); break;
            default: break;
        }
        if (due) Run(task);
    }
    Compact();
}

void Routines::ResumeEndOfFrame() {
    auto& tasks = Tasks();
    const long frame = Time::frameCount();
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count && i < tasks.size(); ++i) {
        auto task = tasks[i];
        if (task->finished || task->wait != WaitKind::EndOfFrame) continue;
        if (OwnerGone(*task)) {
            Stop(task);
            continue;
        }
        if (frame >= task->wakeFrame) Run(task);
    }
    Compact();
}

std::size_t Routines::RunningCount() {
    return std::count_if(Tasks().begin(), Tasks().end(), [](auto& t) { return !t->finished; });
}

void Routines::StopAll() {
    // Works on a copy, since destructors run by destroying frames may start or stop routines.
    auto tasks = Tasks();
    for (auto& t : tasks) Stop(t);
    Compact();
}

}  // namespace engine
