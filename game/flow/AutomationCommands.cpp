// Automation commands of the game, for scenarios that start from a given state:
//   set-pref KEY N            stores the integer N under KEY (as the game's own progress writes)
//   change-scene NAME         changes scene the way the screens do (through the fade)
//   expect-no-error           no error has been logged so far (a check)
//   expect-tap-text KEY       the tap-text area shows the line KEY of the tap-text table in the
//                             game's language (a check); "expect-tap-text none": the area is hidden
#include <string>

#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "game/content/GameManager.h"
#include "game/presentation/LayoutController.h"

namespace {

using engine::Automation;

[[maybe_unused]] const bool kCommands = [] {
    Automation::AddCommand("set-pref", 2, 2, [](const Automation::Context& ctx) {
        try {
            std::size_t used = 0;
            int value = std::stoi(ctx.args[1], &used);
            if (used != ctx.args[1].size()) throw std::invalid_argument("trailing characters");
            engine::PlayerPrefs::SetInt(ctx.args[0], value);
            return Automation::Outcome{Automation::Status::Done, ""};
        } catch (const std::exception&) {
            return Automation::Outcome{Automation::Status::Failed, "set-pref takes an integer, found " + ctx.args[1]};
        }
    });
    Automation::AddCommand("change-scene", 1, 1, [](const Automation::Context& ctx) {
        LayoutController::ChangeScene(ctx.args[0]);
        return Automation::Outcome{Automation::Status::Done, ""};
    });
    Automation::AddCommand("expect-no-error", 0, 0, [](const Automation::Context&) {
        for (const engine::LogLine& line : engine::logging::Captured())
            if (line.level == engine::LogLevel::Error)
                return Automation::Outcome{Automation::Status::Failed, "an error was logged: " + line.text};
        return Automation::Outcome{Automation::Status::Passed, ""};
    });
    Automation::AddCommand("expect-tap-text", 1, 1, [](const Automation::Context& ctx) {
        using Outcome = Automation::Outcome;
        GameManager* game = GameManager::Current();
        if (!game) return Outcome{Automation::Status::Failed, "no game screen"};
        engine::GameObject* area = game->GO["TextArea"];
        const bool shown = area && area->activeInHierarchy();
        if (ctx.args[0] == "none")
            return shown ? Outcome{Automation::Status::Failed, "the tap text is shown"}
                         : Outcome{Automation::Status::Passed, ""};
        const std::string want = game->tapTextSetting ? game->tapTextSetting->GetTapTextData(ctx.args[0]).text : "";
        if (want.empty()) return Outcome{Automation::Status::Failed, "no tap text \"" + ctx.args[0] + "\""};
        const std::string seen = shown && game->tapTM ? game->tapTM->text : "";
        if (seen == want) return Outcome{Automation::Status::Passed, ""};
        return Outcome{Automation::Status::Failed, "the tap text reads \"" + seen + "\", not \"" + want + "\""};
    });
    return true;
}();

}  // namespace
