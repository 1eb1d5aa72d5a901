/*
 * Starts xdg-open on a path in a separate process and returns without waiting for it. A
 * replacement opener, if set, takes the call before anything else is looked at; otherwise the
 * environment must show a graphical session before a process is spawned.
 */
#include "platform/desktop/DesktopOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace platform {
namespace {

// An empty function means xdg-open. The local static is built on first use, so it is ready however
// early a caller sets it.
std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

// A variable that is present but empty counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool SpawnXdgOpen(const std::string& path) {
    std::string program = "xdg-open";
    // A relative path starting with "-" would read as an option.
    std::string argument = path.starts_with("-") ? "./" + path : path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so anything but 0 is a failure.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::LogWarning("Desktop: xdg-open could not be started for " + path);
        return false;
    }
    // Reap the child without holding up the frame.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True says only that the process started; its exit status is collected and dropped.
    return true;
}

}  // namespace

bool HasDesktopSession() {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    return true;
}

bool OpenWithDesktop(const std::string& path) {
    if (auto& opener = Opener()) return opener(path);
    if (!HasDesktopSession()) {
        engine::Log("Desktop: no desktop session; not opening " + path);
        return false;
    }
    return SpawnXdgOpen(path);
}

void SetDesktopOpener(std::function<bool(const std::string&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace platform
