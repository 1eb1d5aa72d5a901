/*
 * Runs the engine frame by frame: each frame walks a fixed series of phases, calling the object,
 * routine and scene layers directly and the registered systems through RunSystems. All state sits
 * in one static State, reached through S(). Pointer, animation, tween and HTTP work happens only
 * as systems, so InstallSubsystems has to be called before the first frame for it to run. Other
 * threads get work in through a locked queue, which is emptied once a frame in the Messages phase.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/FrameTimes.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ObjectSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/Registry.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/ScenePreparation.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {
namespace {

struct System {
    int id;
    FramePhase phase;
    std::function<void()> fn;
};

// The mutex guards only the queue. The system list, the ids and the phase have no lock, so they
// belong to the thread that runs the frames.
struct State {
    std::vector<System> systems;
    int nextId = 1;
    FramePhase phase = FramePhase::Idle;
    bool subsystemsInstalled = false;
    std::mutex queueMutex;
    std::deque<std::function<void()>> queue;
};

State& S() {
    static State state;
    return state;
}

// Sets the current phase itself, so Frame sets it beforehand only where other work comes before
// the systems. Because of the copy, a system removed during the phase still runs this time, and
// one added to the same phase first runs in the next frame.
void RunSystems(FramePhase phase) {
    auto& s = S();
    s.phase = phase;
    // Copy: a system may add or remove systems.
    auto systems = s.systems;
    for (auto& sys : systems)
        if (sys.phase == phase) sys.fn();
}

// Takes the whole queue under the lock but runs it after unlocking, so an action can post another
// without deadlock. Such a late post lands in the emptied queue and waits for the next frame.
void DrainMainThreadQueue() {
    auto& s = S();
    std::deque<std::function<void()>> work;
    {
        std::lock_guard lock(s.queueMutex);
        work.swap(s.queue);
    }
    for (auto& fn : work) fn();
}

}  // namespace

void Engine::InstallSubsystems() {
    auto& s = S();
    if (s.subsystemsInstalled) return;
    s.subsystemsInstalled = true;
    // Systems of one phase run in the order they were added, so these calls fix the order of
    // animators, tweens and audio clocks.
    AddSystem(FramePhase::Messages, &Http::Poll);
    AddSystem(FramePhase::Input, &Input::ProcessPending);
    AddSystem(FramePhase::Animation, [] { Animator::StepAll(Time::deltaTime()); });
    AddSystem(FramePhase::Animation, [] { Tweens::StepAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
    AddSystem(FramePhase::Animation, [] { AudioSource::AdvanceAll(Time::unscaledDeltaTime()); });
}

// Ids count up from 1 and are not reused, so removing a stale id does nothing.
int Engine::AddSystem(FramePhase phase, std::function<void()> fn) {
    auto& s = S();
    int id = s.nextId++;
    s.systems.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::RemoveSystem(int id) {
    std::erase_if(S().systems, [id](const System& sys) { return sys.id == id; });
}

FramePhase Engine::CurrentPhase() { return S().phase; }

void Engine::Frame(double unscaledDelta) {
    auto& s = S();
    FrameTimes::BeginFrame();
    Time::BeginFrame(unscaledDelta);

    s.phase = FramePhase::Messages;
    RunSystems(FramePhase::Messages);
    DrainMainThreadQueue();
    FrameTimes::EndPhase(FramePhase::Messages);

    RunSystems(FramePhase::Input);
    FrameTimes::EndPhase(FramePhase::Input);

    s.phase = FramePhase::Start;
    ObjectSystem::RunStart();
    RunSystems(FramePhase::Start);
    FrameTimes::EndPhase(FramePhase::Start);

    s.phase = FramePhase::Update;
    ObjectSystem::RunUpdate();
    RunSystems(FramePhase::Update);
    FrameTimes::EndPhase(FramePhase::Update);

    s.phase = FramePhase::Routines;
    Routines::ResumeWaiting();
    RunSystems(FramePhase::Routines);
    FrameTimes::EndPhase(FramePhase::Routines);

    RunSystems(FramePhase::Animation);
    FrameTimes::EndPhase(FramePhase::Animation);

    s.phase = FramePhase::LateUpdate;
    ObjectSystem::RunLateUpdate();
    RunSystems(FramePhase::LateUpdate);
    FrameTimes::EndPhase(FramePhase::LateUpdate);

    RunSystems(FramePhase::Draw);
    FrameTimes::EndPhase(FramePhase::Draw);

    s.phase = FramePhase::EndOfFrame;
    Routines::ResumeEndOfFrame();
    RunSystems(FramePhase::EndOfFrame);
    FrameTimes::EndPhase(FramePhase::EndOfFrame);

    s.phase = FramePhase::Cleanup;
    // Destroys from this frame are carried out before the load; the second flush handles those
    // queued while the load was applied, so none wait for the next frame.
    ObjectSystem::FlushDestroys();
    SceneManager::ApplyPendingLoad();
    ObjectSystem::FlushDestroys();
    RunSystems(FramePhase::Cleanup);
    if (PlayerPrefs::IsDirty()) PlayerPrefs::Save(PlayerPrefs::SaveWhen::Due);
    FrameTimes::EndPhase(FramePhase::Cleanup);
    if (FrameTimes::enabled()) {
        Scene* active = SceneManager::GetActiveScene();
        FrameTimes::EndFrame(active ? active->name() : std::string());
    }
    s.phase = FramePhase::Idle;
}

void Engine::PostToMainThread(std::function<void()> fn) {
    auto& s = S();
    std::lock_guard lock(s.queueMutex);
    s.queue.push_back(std::move(fn));
}

void Engine::SendNativeMessage(const std::string& object, const std::string& method, const std::string& arg) {
    // The strings are captured by value because the caller may be gone by the time this runs. The
    // object is looked up on delivery, not when the message is sent.
    PostToMainThread([object, method, arg] {
        GameObject* target = GameObject::Find(object);
        if (!target) {
            LogWarning("SendMessage: no active object named \"" + object + "\" for " + method);
            return;
        }
        if (!Registry::SendMessage(target, method, arg))
            LogWarning("SendMessage: " + object + " has no method " + method);
    });
}

// The state changes before the broadcast, so handlers already see the new value. Saving comes last
// to include preferences the handlers change.
void Engine::SetApplicationPause(bool paused) {
    Application::SetPausedState(paused);
    ObjectSystem::BroadcastPause(paused);
    if (paused && PlayerPrefs::IsDirty()) PlayerPrefs::Save();
}

void Engine::SetApplicationFocus(bool focused) {
    Application::SetFocusedState(focused);
    ObjectSystem::BroadcastFocus(focused);
}

void Engine::Reset() {
    ScenePreparation::Wait();
    Http::CancelAll();
    Routines::StopAll();
    SceneManager::UnloadAll();
    ObjectSystem::FlushDestroys();
    // Stops routines that were started while the scenes were being unloaded.
    Routines::StopAll();
    Tweens::KillAll();
    Input::Reset();
    {
        std::lock_guard lock(S().queueMutex);
        S().queue.clear();
    }
    S().phase = FramePhase::Idle;
    Time::Reset();
    Application::ResetQuit();
}

}  // namespace engine
