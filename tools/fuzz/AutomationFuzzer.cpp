// Fuzzes the reading of automation scripts, with every command of the game registered: a script
// is read or refused with an error naming its line, never both and never neither. A script that
// reads, and asks for no screenshot (which would write where the script says), then runs for a
// few frames over an empty scene.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::logging::SetEcho(std::getenv("FUZZ_ECHO") != nullptr);
    engine::Engine::InstallSubsystems();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Automation script;
    std::string error;
    const bool ok = script.LoadText(text, error);
    if (ok != error.empty()) std::abort();
    if (!ok && error.find("line ") == std::string::npos) std::abort();
    if (ok && text.find("screenshot") == std::string::npos && text.find("change-scene") == std::string::npos) {
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open("");
        engine::SceneManager::ResetToEmpty("FuzzScene");
        for (int i = 0; i < 30 && !script.Finished(); ++i) {
            script.Tick();
            engine::Engine::Frame(1.0 / 60.0);
        }
        engine::Engine::Reset();
    }
    engine::logging::ClearCaptured();
    return 0;
}
