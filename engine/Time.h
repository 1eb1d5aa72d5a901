#pragma once
// Frame time. Scaled time stops when timeScale is 0; unscaled time always runs.
namespace engine {

class Time {
public:
    static long frameCount() { return frameCount_; }
    static float deltaTime() { return float(delta_ * timeScale_); }
    static float unscaledDeltaTime() { return float(delta_); }
    static float timeScale() { return float(timeScale_); }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static double time() { return time_; }            // scaled seconds since start
    static double unscaledTime() { return unscaled_; }  // unscaled seconds since start
    static double realtimeSinceStartup();             // wall clock since the process started

    // Engine side: called once at the start of every frame with its unscaled length.
    static void BeginFrame(double unscaledDelta) {
        ++frameCount_;
        delta_ = unscaledDelta;
        time_ += unscaledDelta * timeScale_;
        unscaled_ += unscaledDelta;
    }
    static void Reset() {
        frameCount_ = 0;
        delta_ = 0;
        time_ = unscaled_ = 0;
        timeScale_ = 1;
    }

private:
    static inline long frameCount_ = 0;
    static inline double delta_ = 0;
    static inline double time_ = 0;
    static inline double unscaled_ = 0;
    static inline double timeScale_ = 1;
};

}  // namespace engine
