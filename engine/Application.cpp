/*
 * Holds the process-wide facts behind the static calls in one State object, built on first use, so
 * setters can run early in startup. Setters store plain values and getters return them, while the
 * language and network answers are worked out from the environment and the interface list.
 * Quitting, pause and focus are just flags here: nothing in this code acts on them, so the caller
 * must poll or set them. The state has no locking of its own.
 */
#include "engine/Application.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

struct State {
    std::string language;
    bool languageSet = false;
    std::string dataPath;
    bool offline = false;
    bool quitting = false;
    bool paused = false;
    bool focused = true;
    std::function<void(const std::string&)> opener;
    // -1 means no data folder is held; otherwise the open descriptor is what keeps the lock alive.
    int lockFd = -1;
};

State& S() {
    static State state;
    return state;
}

// Set during static initialisation, so time counts from before main. A steady clock does not jump
// when the system time is changed.
const auto kStart = std::chrono::steady_clock::now();

}  // namespace

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

// The environment is read once, on the first call, and the answer is kept. A SetSystemLanguage
// call beforehand means it is not read at all.
const std::string& Application::systemLanguage() {
    auto& s = S();
    if (!s.languageSet) {
        s.language = LanguageFromEnvironment();
        s.languageSet = true;
    }
    return s.language;
}

void Application::SetSystemLanguage(const std::string& name) {
    S().language = name;
    S().languageSet = true;
}

// Cuts the encoding and modifier, then splits language from region: "ja_JP.UTF-8" becomes "ja_JP",
// then "ja", giving "Japanese". Dashes count as underscores, so "zh-Hant" has region "Hant" and
// gives "ChineseTraditional". Only the language part is lowercased; the region must match in case.
std::string Application::LanguageFromLocale(const std::string& locale) {
    std::string tag = locale.substr(0, locale.find_first_of(".@"));
    std::replace(tag.begin(), tag.end(), '-', '_');
    std::string lang = tag.substr(0, tag.find('_'));
    // The unsigned char parameter matters, since tolower is undefined for negative char values.
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string region = tag.find('_') == std::string::npos ? "" : tag.substr(tag.find('_') + 1);
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO" || region == "Hant") return "ChineseTraditional";
        return "ChineseSimplified";
    }
    static const std::map<std::string, std::string> names{
        {"ja", "Japanese"},   {"en", "English"},    {"ko", "Korean"},    {"fr", "French"},    {"de", "German"},
        {"es", "Spanish"},    {"it", "Italian"},    {"pt", "Portuguese"}, {"ru", "Russian"},  {"nl", "Dutch"},
        {"sv", "Swedish"},    {"da", "Danish"},     {"fi", "Finnish"},   {"nb", "Norwegian"}, {"no", "Norwegian"},
        {"pl", "Polish"},     {"tr", "Turkish"},    {"th", "Thai"},      {"vi", "Vietnamese"}, {"id", "Indonesian"},
        {"ar", "Arabic"},     {"he", "Hebrew"},     {"el", "Greek"},     {"cs", "Czech"},     {"hu", "Hungarian"},
        {"uk", "Ukrainian"},  {"ro", "Romanian"},   {"bg", "Bulgarian"}, {"ca", "Catalan"},   {"is", "Icelandic"},
        {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"et", "Estonian"},  {"sk", "Slovak"},    {"sl", "Slovenian"},
        {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"af", "Afrikaans"}, {"eu", "Basque"}, {"be", "Belarusian"},
        {"fo", "Faroese"}};
    auto it = names.find(lang);
    return it == names.end() ? "Unknown" : it->second;
}

std::string Application::LanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is not empty decides, even if its locale is unknown: LC_ALL=C
        // with LANG=ja_JP.UTF-8 gives "Unknown".
        if (v && *v) return LanguageFromLocale(v);
    }
    return "Unknown";
}

const std::string& Application::persistentDataPath() { return S().dataPath; }
void Application::SetPersistentDataPath(const std::string& path) { S().dataPath = path; }

std::string Application::DefaultDataFolder() {
    // A variable set to an empty string counts as unset. With neither variable usable, the folder
    // is placed below the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::Join(xdg, "ninerooms");
    const char* home = std::getenv("HOME");
    return fs::Join(fs::Join(home && *home ? home : ".", ".local/share"), "ninerooms");
}

bool Application::LockDataFolder(const std::string& path, std::string& error) {
    auto& s = S();
    if (!fs::MakeDirs(path)) {
        error = "cannot create the data folder " + path;
        return false;
    }
    std::string lockPath = fs::Join(path, ".lock");
    // The lock belongs to this open file, not to the file's existence, so a .lock left by a crash
    // blocks nobody. O_CLOEXEC keeps programs started from here from inheriting the descriptor and
    // holding the lock after the game ends.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + lockPath;
        return false;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting. Locking the same folder twice in
    // one process fails too, because each open is a separate lock owner.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        error = "the data folder " + path + " is in use by another running copy of the game";
        return false;
    }
    // The earlier lock is released only once the new one is held, so a failed call leaves the old
    // folder locked.
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = fd;
    return true;
}

std::string Application::version() { return NR_VERSION; }

NetworkReachability Application::internetReachability() {
    if (S().offline) return NetworkReachability::NotReachable;
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (auto* a = list; a; a = a->ifa_next) {
        // Entries without an address are skipped, and loopback is ignored because it is up even
        // with no network.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING)) {
            // Leaves the loop rather than returning, so the list is freed below. One running
            // interface is enough; no remote host is contacted.
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Application::SetOffline(bool offline) { S().offline = offline; }

void Application::OpenURL(const std::string& url) {
    auto& s = S();
    // Without an opener the link is only logged.
    if (s.opener) s.opener(url);
    else Log("OpenURL: " + url);
}

void Application::SetLinkOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

void Application::Quit() { S().quitting = true; }
bool Application::isQuitting() { return S().quitting; }
void Application::ResetQuit() { S().quitting = false; }
bool Application::isFocused() { return S().focused; }
bool Application::isPaused() { return S().paused; }
void Application::SetPausedState(bool paused) { S().paused = paused; }
void Application::SetFocusedState(bool focused) { S().focused = focused; }

}  // namespace engine
