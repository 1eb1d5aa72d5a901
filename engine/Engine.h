#pragma once
// The engine's frame. Every frame runs these phases in this order; fades, tap lockouts and set-up
// delays are counted in frames, so the order is part of the contract:
//
//   1. Messages      native messages to named objects, HTTP completions and actions posted to the
//                    main thread from other threads, in the order they arrived
//   2. Input         pointer events (press, release, click, enter, exit)
//   3. Start         Start of every component enabled since the last Start phase
//   4. Update        Update of every running component, in the order they were enabled
//   5. Routines      routines whose NextFrame, Seconds or WaitUntil is due, in start order
//   6. Animation     animators, then tweens, advance by the scaled delta time; then the audio
//                    sources' playback clocks by the unscaled one
//   7. LateUpdate    LateUpdate of every running component
//   8. Draw          the frame is drawn (nothing in headless runs unless a picture is asked for)
//   9. EndOfFrame    routines waiting for the end of the frame
//  10. Cleanup       deferred destroys, then a pending scene load, then the preference store is
//                    written if it changed
//
// A scene load asked for during a frame therefore replaces the scene at the end of that frame;
// the new scene's Awake and OnEnable run then, and its Start in the next frame's Start phase.
//
// The engine's own work in the Messages (HTTP completions), Input and Animation phases is added by
// InstallSubsystems, so it runs before any system added later to the same phase.
#include <functional>
#include <string>

namespace engine {

enum class FramePhase { Idle, Messages, Input, Start, Update, Routines, Animation, LateUpdate, Draw, EndOfFrame, Cleanup };

class Engine {
public:
    // Adds the engine's own frame work, in this order: HTTP completions (Messages); pointer events
    // (Input); animators, tweens, audio playback clocks (Animation). The runner and the test fixture call it before the
    // first frame; later calls do nothing.
    static void InstallSubsystems();

    // Adds FN to run every frame in PHASE (after the engine's own work of Input, Animation and
    // Draw; before it for Messages). Returns an id for RemoveSystem.
    static int AddSystem(FramePhase phase, std::function<void()> fn);
    static void RemoveSystem(int id);

    // Runs one frame of UNSCALED_DELTA seconds.
    static void Frame(double unscaledDelta);
    static FramePhase CurrentPhase();

    // Thread-safe: runs FN on the main thread at the start of the next frame.
    static void PostToMainThread(std::function<void()> fn);
    // Thread-safe: delivers METHOD(ARG) to the active object named OBJECT at the start of the next
    // frame (every component of it that has the method). A missing object or method is logged.
    static void SendNativeMessage(const std::string& object, const std::string& method, const std::string& arg);

    // Application life, in the order a phone reports it: going to the background is
    // pause(true) then focus(false); coming back is focus(true) then pause(false).
    static void SetApplicationPause(bool paused);
    static void SetApplicationFocus(bool focused);

    // Unloads every scene, stops every routine and tween, forgets the pointer's state, clears
    // queues and time (tests, shutdown). Installed subsystems stay.
    static void Reset();
};

}  // namespace engine
