#pragma once
// The browser's answers to the engine: the page's language, the data folder /data kept in
// IndexedDB (copied there after every write), a lock that keeps a second tab out of it, the
// browser's online flag, and links opened in a new tab.
#include <memory>

#include "engine/Platform.h"

namespace platform {

// The data folder: an in-memory folder that the page fills from IndexedDB before the game starts.
constexpr const char* kWebDataFolder = "/data";

std::unique_ptr<engine::Platform> MakeWebPlatform();
// Links in a new tab (http, https, market and itms-apps links only, as on the desktop).
void InstallWebLinkOpener();

}  // namespace platform
