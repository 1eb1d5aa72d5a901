// Fuzzes the preference store's reading of prefs.json: the input is written as the file and the
// store opened on it, as at a start. Whatever the file holds, the store opens, and what it then
// writes opens again cleanly (no entry dropped, no file kept aside) and writes back the same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("nr-fuzz-prefs-" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool AnyDamaged() {
    for (auto& e : fs::directory_iterator(Folder()))
        if (e.path().filename().string().starts_with("prefs.json.damaged")) return true;
    return false;
}

// Opens the store on FILE, changes one entry so that it is written, and returns what was written
// (and, in DROPPED, whether any entry was dropped as damaged).
std::string OpenAndSave(const fs::path& file, bool& dropped) {
    engine::PlayerPrefs::Open(file.string());
    dropped = !engine::PlayerPrefs::DroppedKeys().empty();
    engine::PlayerPrefs::SetInt("FuzzMark", 2);
    engine::PlayerPrefs::SetInt("FuzzMark", 1);
    if (!engine::PlayerPrefs::Save()) std::abort();
    engine::PlayerPrefs::Close();
    return ReadAll(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::logging::SetEcho(std::getenv("FUZZ_ECHO") != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / "prefs.json";
    for (auto& e : fs::directory_iterator(Folder())) fs::remove_all(e.path());
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    bool dropped = false;
    const std::string first = OpenAndSave(file, dropped);
    for (auto& e : fs::directory_iterator(Folder()))
        if (e.path().filename() != "prefs.json") fs::remove_all(e.path());

    // What the store wrote is read whole, and written back unchanged.
    const std::string second = OpenAndSave(file, dropped);
    if (dropped || AnyDamaged()) std::abort();
    if (second != first) std::abort();
    engine::logging::ClearCaptured();
    return 0;
}
