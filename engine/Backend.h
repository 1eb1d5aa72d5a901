#pragma once
// The run loop's view of the platform: a window with input and sound, or nothing at all.
#include <memory>
#include <string>

namespace engine {

struct BackendOptions {
    int windowWidth = 450;
    int windowHeight = 800;
    bool windowSizeGiven = false;  // --window was given (headless otherwise draws at the design size)
    std::string renderer;  // "", "gpu" or "software"
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    virtual bool Open(const BackendOptions& options) = 0;
    // Handles pending platform events. False once the player closed the window.
    virtual bool Pump() = 0;
    // Waits until the next frame is due and returns its unscaled length in seconds.
    virtual double WaitForFrame() = 0;
    virtual void Close() = 0;
};

// No window: fixed 1/60 s frames, as fast as the machine allows. The screen is 640 x 1136 unless
// --window gave a size; frames are drawn off-screen only when a picture is asked for.
class HeadlessBackend : public Backend {
public:
    const char* Name() const override { return "headless"; }
    bool Open(const BackendOptions& options) override;
    bool Pump() override { return true; }
    double WaitForFrame() override { return 1.0 / 60.0; }
    void Close() override;
};

// Makes the window backend, or null when this build has none.
std::unique_ptr<Backend> MakeWindowBackend();

}  // namespace engine
