#pragma once
// What the engine asks of the device it runs on: the device language, where the data folder is
// and the lock that keeps a second copy of the game out of it, whether a network is there, what
// to do once a file is written for good, and a monotonic clock. The desktop and the browser each
// install their own at start-up; until one is installed a null platform answers (no language,
// no network, a data folder in the working directory that is locked by nothing).
#include <memory>
#include <string>

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;
    virtual const char* Name() const = 0;
    // Device language as the names the system compares ("Japanese", "English", ..., "Unknown").
    virtual std::string Language() = 0;
    // The data folder to use when none is given.
    virtual std::string DefaultDataFolder() = 0;
    // Takes the data folder PATH (created when missing) for this process: false with a message in
    // ERROR when it cannot be created or another running copy of the game holds it.
    virtual bool LockDataFolder(const std::string& path, std::string& error) = 0;
    // False when the folder taken by LockDataFolder takes no writes (a read-only folder or disk):
    // the lock is then held where a lock file already exists, and the game plays without saving.
    virtual bool DataFolderWritable() const { return true; }
    // Whether a network other than the loopback is up.
    virtual bool NetworkReachable() = 0;
    // Called once a file was written, renamed or removed for good. A platform whose files live in
    // memory (a browser's) copies them to its lasting storage here.
    virtual void FilesChanged(const std::string& path) {}
    // Seconds on a monotonic clock.
    virtual double Now();

    // The installed platform (the null one when none was installed).
    static Platform& Current();
    // Installs PLATFORM for the rest of the process (null puts the null platform back).
    static void Install(std::unique_ptr<Platform> platform);
};

}  // namespace engine
