#pragma once
// The desktop's answers to the engine: language from the locale variables, the data folder under
// $XDG_DATA_HOME (else ~/.local/share) locked with flock, reachability from the network
// interfaces that are up.
#include <memory>
#include <string>

#include "engine/Platform.h"

namespace platform {

// Language from LC_ALL, LC_MESSAGES and LANG, in that order ("Unknown" when none is set).
std::string LanguageFromEnvironment();

std::unique_ptr<engine::Platform> MakeDesktopPlatform();

}  // namespace platform
