// What a browser test asks the running page (tests/browser): the frame count, the active scene,
// where a named object can be tapped (in the canvas's pixels), and one automation line at a time
// for the checks (expect-pref, wait-scene, ...). The taps themselves come from the test's touch
// screen, through the page's real pointer events. Nothing here changes the game unless a test
// hands it a line.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/Automation.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/backends/web/Browser.h"

namespace engine::web {
namespace {

struct Probe {
    std::unique_ptr<Automation> line;
    std::string scene;
};

Probe& P() {
    static Probe probe;
    return probe;
}

}  // namespace

void TickProbes() {
    if (auto& line = P().line; line && !line->Finished()) line->Tick();
}

}  // namespace engine::web

extern "C" {

EMSCRIPTEN_KEEPALIVE double nr_probe_frame() {
    return double(engine::Time::frameCount());
}

EMSCRIPTEN_KEEPALIVE const char* nr_probe_scene() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    engine::web::P().scene = scene ? scene->name() : "";
    return engine::web::P().scene.c_str();
}

// Fills XY with the canvas pixels (from the top left) of NAME's tap point; 0 when it cannot be hit.
EMSCRIPTEN_KEEPALIVE int nr_probe_locate(const char* name, float* xy) {
    engine::Vec2 centre;
    if (!engine::Input::FindHittable(name, &centre)) return 0;
    xy[0] = centre.x;
    xy[1] = float(engine::Screen::height() + engine::Screen::insetTop()) - centre.y;
    return 1;
}

// Fills XY with the canvas pixels of the design point X Y (640 x 1136, as tap-at takes it).
EMSCRIPTEN_KEEPALIVE void nr_probe_design_point(float x, float y, float* xy) {
    engine::Vec2 screen = engine::Input::DesignToScreen({x, y});
    xy[0] = screen.x;
    xy[1] = float(engine::Screen::height() + engine::Screen::insetTop()) - screen.y;
}

// Starts LINE as a one-line script, run from the next frame on; -1 when it does not parse.
EMSCRIPTEN_KEEPALIVE int nr_probe_run(const char* line) {
    auto script = std::make_unique<engine::Automation>();
    std::string error;
    if (!script->LoadText(line, error)) return -1;
    engine::web::P().line = std::move(script);
    return 0;
}

// 0 while the line runs, 1 once it passed, 2 once it failed (its FAIL line is in the console).
EMSCRIPTEN_KEEPALIVE int nr_probe_status() {
    auto& line = engine::web::P().line;
    if (!line || !line->Finished()) return 0;
    return line->failed() == 0 ? 1 : 2;
}
}
