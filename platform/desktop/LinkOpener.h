#pragma once
// The desktop's link opener: web and store links go to the desktop's browser through xdg-open;
// anything else is refused with a log line, so a link can never start a program or open a file.
#include <string>

namespace platform {

// True for the link forms the game opens: http, https, market and itms-apps.
bool IsOpenableLink(const std::string& url);
// Opens URL when it is an openable link and a desktop session exists; otherwise logs it.
void OpenLink(const std::string& url);
// Makes OpenLink the engine's link opener.
void InstallLinkOpener();

}  // namespace platform
