#pragma once
// The desktop's stand-in for the running phone activity, reported by the engine's player class
// as "currentActivity". It answers the few questions native classes ask of an activity: the
// package name and the private files directory (the data folder's files/).
#include <string>

#include "engine/NativeBridge.h"

namespace platform {

class DesktopActivity : public engine::NativeInstance {
public:
    static constexpr const char* kClassName = "org.ninerooms.desktop.DesktopActivity";
    static constexpr const char* kFileClassName = "org.ninerooms.desktop.File";
    DesktopActivity() : NativeInstance(kClassName) {}
    // The private files directory: the data folder's files/ (as given, not resolved).
    static std::string FilesDirectory();
};

// Registers the activity and file classes and makes a fresh activity current (done at start;
// tests call it again after replacing them).
void InstallDesktopActivity();

}  // namespace platform
