#include "engine/Platform.h"

#include <chrono>

#include "engine/FileSystem.h"
#include "engine/Time.h"

namespace engine {
namespace {

class NullPlatform : public Platform {
public:
    const char* Name() const override { return "null"; }
    std::string Language() override { return "Unknown"; }
    std::string DefaultDataFolder() override { return "ninerooms-data"; }
    bool LockDataFolder(const std::string& path, std::string& error) override {
        if (fs::MakeDirs(path)) return true;
        error = "cannot create the data folder " + path;
        return false;
    }
    bool NetworkReachable() override { return false; }
};

std::unique_ptr<Platform>& Installed() {
    static std::unique_ptr<Platform> platform;
    return platform;
}

// When the installed platform's clock started for this process (its clocks need not share an epoch).
double& StartMark() {
    static double mark = Platform::Current().Now();
    return mark;
}
// Marked at load, so the time counts from the start of the process.
[[maybe_unused]] const double kStartAtLoad = StartMark();

}  // namespace

double Platform::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Platform& Platform::Current() {
    static NullPlatform null;
    auto& installed = Installed();
    return installed ? *installed : null;
}

void Platform::Install(std::unique_ptr<Platform> platform) {
    const double elapsed = Time::realtimeSinceStartup();
    Installed() = std::move(platform);
    StartMark() = Current().Now() - elapsed;
}

double Time::realtimeSinceStartup() {
    return Platform::Current().Now() - StartMark();
}

}  // namespace engine
