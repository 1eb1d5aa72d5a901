#pragma once
// The game's runner: parses the command line, prepares the data folder, the log, the preference
// store and the language, opens a backend, loads the first scene and runs one frame per Step().
// The desktop loops over Step() until it returns false; the browser calls it once per frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Platform.h"

namespace app {

// What differs between the places the game runs in.
struct Host {
    // Installed first, before the data folder or the language are looked at.
    std::unique_ptr<engine::Platform> platform;
    // Why no window can be opened here (empty when one can): the run then stops with exit code 4.
    std::function<std::string()> whyNoWindow;
    // The window backend, or null when this build has none (the run is then headless).
    std::function<std::unique_ptr<engine::Backend>()> makeWindowBackend;
    // Installs the link opener for a run in the named backend.
    std::function<void(const std::string& backendName)> installLinkOpener;
};

class Runner {
public:
    explicit Runner(Host host);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Everything before the first frame. False when the run already ended (bad options, a data
    // folder in use, the content check, a missing first scene): Finish() gives its exit code.
    bool Start(int argc, char** argv);
    // One frame. False once the run is over: quit, the frame count reached, the script finished
    // or the window closed.
    bool Step();
    // Saves and shuts down what Start() opened; returns the process's exit code.
    int Finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace app
