/*
 * Answers the engine's questions about the machine from environment variables, a lock file and the
 * list of network interfaces. LockDataFolder settles two things at once: whether this copy may run
 * on the folder, and whether the folder takes writes, which DataFolderWritable reports afterwards.
 * The lock lasts as long as the object keeps its descriptor open.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/Application.h"
#include "engine/FileSystem.h"

namespace platform {
namespace {

class DesktopPlatform : public engine::Platform {
public:
    ~DesktopPlatform() override {
        if (lockFd_ >= 0) ::close(lockFd_);
    }
    const char* Name() const override { return "desktop"; }
    std::string Language() override { return LanguageFromEnvironment(); }

    std::string DefaultDataFolder() override {
        using engine::fs::Join;
        // An empty variable counts as unset. With only HOME=/home/u the folder is
        // /home/u/.local/share/ninerooms; with neither set it lies below the working directory.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Join(xdg, "ninerooms");
        const char* home = std::getenv("HOME");
        return Join(Join(home && *home ? home : ".", ".local/share"), "ninerooms");
    }

    bool LockDataFolder(const std::string& path, std::string& error) override {
        if (!engine::fs::MakeDirs(path)) {
            error = "cannot create the data folder " + path;
            return false;
        }
        std::string lockPath = engine::fs::Join(path, ".lock");
        writable_ = true;
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
            // A folder that takes no writes: the game plays without saving. A lock file left
            // there by an earlier run can still be held, read-only, against a second copy.
            writable_ = false;
            fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
            // With no lock file to open either, the game still starts, unlocked and without
            // saving.
            if (fd < 0) return true;
        }
        if (fd < 0) {
            error = "cannot open " + lockPath + " (" + std::strerror(errno) + ")";
            return false;
        }
        // LOCK_NB makes a held lock fail at once instead of blocking the start. The kernel drops
        // the lock when the process ends, so a leftover .lock file does no harm.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            error = "the data folder " + path + " is in use by another running copy of the game";
            return false;
        }
        // The earlier lock is given up only once the new one is held.
        if (lockFd_ >= 0) ::close(lockFd_);
        lockFd_ = fd;
        return true;
    }

    bool NetworkReachable() override {
        struct ifaddrs* list = nullptr;
        if (getifaddrs(&list) != 0) return false;
        bool up = false;
        for (auto* a = list; a; a = a->ifa_next) {
            // An interface may come without an address, and loopback is up even with no network.
            if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
            if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING)) {
                up = true;
                break;
            }
        }
        freeifaddrs(list);
        return up;
    }

    bool DataFolderWritable() const override { return writable_; }

private:
    int lockFd_ = -1;
    bool writable_ = true;
};

}  // namespace

std::string LanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return engine::Application::LanguageFromLocale(v);
    }
    return "Unknown";
}

std::unique_ptr<engine::Platform> MakeDesktopPlatform() {
    return std::make_unique<DesktopPlatform>();
}

}  // namespace platform
