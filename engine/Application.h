#pragma once
// Facts about the running application and the device, and the few things it can ask of the
// platform (open a link, quit).
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };
enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Application {
public:
    // Device language as the names the system compares: "Japanese", "English",
    // "ChineseSimplified", "ChineseTraditional", "Korean", ..., "Unknown".
    static const std::string& systemLanguage();
    static RuntimePlatform platform() { return RuntimePlatform::Android; }
    // The data folder (prefs.json, log.txt, files/, analytics, shared pictures).
    static const std::string& persistentDataPath();
    static std::string version();
    static std::string productName() { return "Nine Rooms"; }
    static std::string identifier() { return "com.vettle.ninerooms"; }
    static NetworkReachability internetReachability();
    // Hands a link to the platform's link opener.
    static void OpenURL(const std::string& url);
    // Asks the engine to quit at the end of the current frame.
    static void Quit();
    static bool isQuitting();
    static bool isFocused();
    static bool isPaused();

    // Engine side.
    static void SetSystemLanguage(const std::string& name);
    static void SetPersistentDataPath(const std::string& path);
    static void SetOffline(bool offline);
    // Counts this machine's own loopback interface as a network (a service on 127.0.0.1 stands
    // in for the internet: local play and tests). --offline still wins.
    static void SetLoopbackIsNetwork(bool on);
    static void SetLinkOpener(std::function<void(const std::string&)> opener);
    static void ResetQuit();
    static void SetPausedState(bool paused);
    static void SetFocusedState(bool focused);
    // Takes the data folder for this process through the platform: a second process on the same
    // folder gets false and a message in ERROR. The lock is held until the process ends.
    static bool LockDataFolder(const std::string& path, std::string& error);
    // The platform's default data folder.
    static std::string DefaultDataFolder();
    // Language name from a locale string such as "ja_JP.UTF-8" or a language tag such as
    // "zh-TW" ("Unknown" when none fits).
    static std::string LanguageFromLocale(const std::string& locale);
};

}  // namespace engine
