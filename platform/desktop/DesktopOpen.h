#pragma once
// Hands a file to the desktop's default application (xdg-open), when there is a desktop.
#include <functional>
#include <string>

namespace platform {

// A graphical session (DISPLAY or WAYLAND_DISPLAY) that is not a headless or test run (an SDL
// video driver of "dummy" or "offscreen" means nobody is watching).
bool HasDesktopSession();

// Opens PATH with xdg-open when a desktop session exists; otherwise only logs. The path is passed
// as one argument to the program, never through a shell. Returns whether an opener was started.
bool OpenWithDesktop(const std::string& path);

// Replaces the opener (tests); null restores xdg-open.
void SetDesktopOpener(std::function<bool(const std::string&)> opener);

}  // namespace platform
