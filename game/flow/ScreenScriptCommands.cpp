// Script commands for screens whose length is theirs to choose:
//   tap-until-scene ButtonNext GameScene 1200   taps NAME every 45 frames, whenever it can be hit,
//                                               until SCENE is active (a check: fails after MAX
//                                               frames), so a script turns a story's pages
//                                               without counting them
#include <cstdlib>
#include <string>

#include "engine/Automation.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace {

using engine::Automation;

Automation::Outcome TapUntilScene(const Automation::Context& ctx) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene && scene->name() == ctx.args[1]) return {Automation::Status::Passed, ""};
    long max = 0;
    Automation::ParseFrames(ctx.args[2], max);
    if (ctx.framesWaited > max)
        return {Automation::Status::Failed, "scene " + ctx.args[1] + " did not come within " + ctx.args[2] + " frames"};
    engine::Vec2 centre;
    if (ctx.framesWaited % 45 == 0 && engine::Input::FindHittable(ctx.args[0], &centre))
        engine::Input::InjectTap(centre);
    return {Automation::Status::Again, ""};
}

[[maybe_unused]] const bool kCommands = [] {
    Automation::AddCommand("tap-until-scene", 3, 3, TapUntilScene, {2});
    return true;
}();

}  // namespace
