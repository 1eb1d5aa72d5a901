// Which pictures a screen shows in a language: the screens put a language's own sheet
// ("Images/Overseas/Title_Texture_OverSeas/ButtonStart" for "Images/Title_Texture/ButtonStart")
// over the Japanese pictures their scene names, so those are the ones to get ready before it.
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/ScenePreparation.h"
#include "game/core/Language.h"

namespace {

std::string ShownPicture(const std::string& path) {
    // Before the boot scene has recorded the language, the device's is the one it will record.
    const Language language =
        RecordedLanguage().empty() ? LanguageOf(engine::Application::systemLanguage()) : CurrentLanguage();
    const auto slash = path.rfind('/');
    const auto folderStart = path.rfind('/', slash == std::string::npos || slash == 0 ? 0 : slash - 1);
    if (slash == std::string::npos || folderStart == std::string::npos || path.rfind("Images/", 0) != 0) return path;
    const std::string sheet = LanguageSheetFor(path.substr(folderStart + 1, slash - folderStart - 1), language);
    if (sheet.empty()) return path;
    std::string shown = sheet + path.substr(slash);
    return engine::Resources::FindFile(shown, {".png"}) ? shown : path;
}

[[maybe_unused]] const bool kMapped = [] {
    engine::ScenePreparation::SetPictureMapper(ShownPicture);
    return true;
}();

}  // namespace
