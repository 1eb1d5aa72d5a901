#pragma once
// A record of every frame's timing, to find the frames a player sees as a hitch. Opened (the
// runner's --frame-times FILE), it writes one tab-separated line per frame after a header line:
//
//   frame      the frame's number
//   time_ms    when its picture was presented (or, when nothing on screen changed, when the frame
//              ended), in ms since the recorder opened; the gap between two lines is what the
//              player sees
//   presented  1 when a picture was presented
//   scene      the active scene
//   messages input start update routines animation lateupdate draw endofframe cleanup
//              ms spent in each phase of the frame (engine/Engine.h)
//   decode upload scale blend present text
//              ms of the drawing's own work wherever it happened in the frame (decode, upload and
//              scale inside draw; decode also in the wait before a new screen's first frame; text
//              is laying labels out)
//   wait_ms    ms between the end of the last frame and the start of this one
//   cpu_ms     CPU time of the whole process (every thread) since the last frame ended
//   mark       a label set for this frame (automation's "mark TEXT"), or "-"
//
// Closed records nothing, and each hook is a test of one flag.
#include <string>

#include "engine/Engine.h"

namespace engine {

enum class FrameWork { Decode, Upload, Scale, Blend, Present, Text };

class FrameTimes {
public:
    // Starts a new record in PATH; false, with ERROR, when it cannot be written.
    static bool Open(const std::string& path, std::string& error);
    static void Close();
    static bool enabled();

    // Adds SECONDS of WORK to the frame being run.
    static void Add(FrameWork work, double seconds);
    // The frame's picture went out now.
    static void Presented();
    // Labels the frame being run (or the next one, between frames).
    static void Mark(const std::string& label);

    // The engine's hooks: a frame begins, PHASE has just ended, the frame ended.
    static void BeginFrame();
    static void EndPhase(FramePhase phase);
    static void EndFrame(const std::string& scene);
};

// Adds the time from its making to its end to WORK (nothing when the recorder is closed).
class FrameWorkTimer {
public:
    explicit FrameWorkTimer(FrameWork work);
    ~FrameWorkTimer();
    FrameWorkTimer(const FrameWorkTimer&) = delete;
    FrameWorkTimer& operator=(const FrameWorkTimer&) = delete;

private:
    FrameWork work_;
    double start_ = -1;
};

}  // namespace engine
