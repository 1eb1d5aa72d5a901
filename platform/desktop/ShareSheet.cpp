/*
 * Shares by writing the text, and a picture if one is given, into the data folder's shared folder
 * and opening each written file on the desktop. The text is required and its failure throws, while
 * a picture that cannot be copied only costs a warning.
 */
#include "platform/desktop/ShareSheet.h"

#include <filesystem>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "platform/desktop/DesktopOpen.h"

namespace platform {

std::string ShareSheet::Folder() {
    const std::string& data = engine::Application::persistentDataPath();
    if (data.empty()) throw std::runtime_error("the application has no data folder");
    return engine::fs::Join(data, "shared");
}

std::vector<std::string> ShareSheet::Open(const std::string& text, const std::string& imagePath) {
    std::string folder = Folder();
    std::vector<std::string> written;
    std::string textFile = engine::fs::Join(folder, "share.txt");
    if (!engine::fs::WriteAtomic(textFile, text)) throw std::runtime_error("cannot write " + textFile);
    written.push_back(textFile);

    if (!imagePath.empty()) {
        std::string name = std::filesystem::path(imagePath).filename().string();
        // A path ending in a slash has an empty file name, and a picture called share.txt would
        // overwrite the text just written, so such names become "picture".
        if (name.empty() || name == "." || name == ".." || name == "share.txt") name = "picture";
        auto bytes = engine::fs::ReadBytes(imagePath);
        std::string target = engine::fs::Join(folder, name);
        if (!bytes) {
            engine::LogWarning("[ShareSheet]no picture at " + imagePath + "; sharing the text only");
        } else if (!engine::fs::WriteAtomic(target, bytes->data(), bytes->size())) {
            engine::LogWarning("[ShareSheet]cannot write " + target + "; sharing the text only");
        } else {
            written.push_back(target);
        }
    }
    engine::Log("[ShareSheet]shared " + std::to_string(written.size()) + " file(s) in " + folder);
    // Opening comes after all the writing, and its result is ignored: the list tells what was
    // written, not what was shown.
    for (auto& file : written) OpenWithDesktop(file);
    return written;
}

}  // namespace platform
