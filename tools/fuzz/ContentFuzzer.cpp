// Fuzzes the reading of scene, prefab and animation files and of the field values in them, with
// every component type of the game registered. The first byte chooses what the rest is: a scene
// (loaded as the active scene, then played for a few frames), a prefab (instantiated, played,
// destroyed) or an animation file. The file lies in an asset folder of its own, before the
// game's source assets, so that it can name the game's prefabs and pictures. Whatever the file
// holds, loading ends in content errors or a working tree, never in a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;

namespace {

fs::path Root() {
    static const fs::path root = [] {
        fs::path p = fs::temp_directory_path() / ("nr-fuzz-content-" + std::to_string(::getpid()));
        fs::remove_all(p);
        // The files exist before the asset folders are indexed.
        for (const char* d : {"Scenes", "Prefabs", "Animations"}) {
            fs::create_directories(p / d);
            std::ofstream(p / d / "FuzzInput.json") << "{}";
        }
        return p;
    }();
    return root;
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(1.0 / 60.0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::logging::SetEcho(std::getenv("FUZZ_ECHO") != nullptr);
    engine::Engine::InstallSubsystems();
    engine::Resources::SetRoots({Root().string(), NR_SOURCE_ASSETS});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kFolders[] = {"Scenes", "Prefabs", "Animations"};
    const int kind = data[0] % 3;
    {
        std::ofstream out(Root() / kFolders[kind] / "FuzzInput.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    }
    engine::Engine::Reset();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open("");
    engine::Resources::ClearCache();
    engine::SceneManager::ResetToEmpty("FuzzScene");
    switch (kind) {
        case 0:
            engine::SceneManager::LoadSceneNow("FuzzInput");
            Frames(3);
            break;
        case 1:
            if (engine::GameObject* o = engine::Instantiate("Prefabs/FuzzInput")) {
                Frames(3);
                engine::Object::DestroyImmediate(o);
            }
            Frames(1);
            break;
        default:
            engine::LoadAnimationResource("Animations/FuzzInput");
            break;
    }
    engine::Engine::Reset();
    engine::logging::ClearCaptured();
    return 0;
}
