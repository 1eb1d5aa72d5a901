// Automation commands that act on whatever the current screen offers, for random-input runs
// that must keep working as screens are added:
//
//   tap-any N        tap the hit-testable object number N (modulo how many there are on screen)
//   press-any N      press there (the pointer stays down)
//   release-any N    release over object number N (press and release on different objects)
//   report-scenes    log and print the scenes this run has shown so far, and the frame count
//
// Objects are numbered topmost first, as Input::Targets lists them. With nothing to hit, the
// pointer commands do nothing; they never fail, since a random run has nothing to expect.
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {
namespace {

using Outcome = Automation::Outcome;
using Status = Automation::Status;

struct ScenesSeen {
    std::set<std::string> names;
    std::string last;
    int system = -1;
};

ScenesSeen& Seen() {
    static ScenesSeen seen;
    return seen;
}

void NoteScene() {
    auto& seen = Seen();
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return;
    const std::string& now = scene->name();
    if (now == seen.last) return;
    seen.last = now;
    seen.names.insert(now);
}

// Scenes are noted every frame once a run starts picking, so a screen that passes between two
// commands still counts.
void StartNotingScenes() {
    auto& seen = Seen();
    if (seen.system >= 0) return;
    seen.system = Engine::AddSystem(FramePhase::LateUpdate, NoteScene);
    NoteScene();
}

enum class PointerCommand { Tap, Press, Release };

Automation::Command OnAny(PointerCommand kind) {
    return [kind](const Automation::Context& ctx) -> Outcome {
        if (ctx.framesWaited > 0) return {Status::Done, ""};
        StartNotingScenes();
        auto targets = Input::Targets();
        if (targets.empty()) {
            if (kind == PointerCommand::Release) {
                Input::InjectRelease(Input::pointerPosition());
                Input::InjectLeave();
            }
            return {Status::Again, ""};
        }
        unsigned long n = std::strtoul(ctx.args[0].c_str(), nullptr, 10);
        Vec2 at = targets[n % targets.size()].centre;
        switch (kind) {
            case PointerCommand::Tap:
                Input::InjectTap(at);
                break;
            case PointerCommand::Press:
                Input::InjectPress(at);
                break;
            case PointerCommand::Release:
                Input::InjectRelease(at);
                Input::InjectLeave();
                break;
        }
        return {Status::Again, ""};
    };
}

Outcome ReportScenes(const Automation::Context&) {
    StartNotingScenes();
    std::string list;
    for (auto& name : Seen().names) list += (list.empty() ? "" : " ") + name;
    std::string line = "scenes reached: " + std::to_string(Seen().names.size()) + " (" + list + ") in " +
                       std::to_string(Time::frameCount()) + " frames";
    Log(line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return {Status::Done, ""};
}

[[maybe_unused]] const bool kCommands = [] {
    Automation::AddCommand("tap-any", 1, 1, OnAny(PointerCommand::Tap));
    Automation::AddCommand("press-any", 1, 1, OnAny(PointerCommand::Press));
    Automation::AddCommand("release-any", 1, 1, OnAny(PointerCommand::Release));
    Automation::AddCommand("report-scenes", 0, 0, ReportScenes);
    return true;
}();

}  // namespace
}  // namespace engine
