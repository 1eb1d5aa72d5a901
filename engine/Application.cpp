/*
 * Holds the application's process-wide facts in a single State object that every function here
 * reaches through S(). Some answers are plain stored values that the engine writes through the
 * setters; others, such as the default data folder and the folder lock, are passed on to
 * Platform::Current(). The system language mixes both: a name that has been set wins, and
 * otherwise the platform is asked once. Nothing here takes a lock, so calls from several threads
 * need their own ordering.
 */
#include "engine/Application.h"

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace engine {
namespace {

struct State {
    std::string language;
    bool languageSet = false;
    std::string dataPath;
    bool offline = false;
    bool loopbackIsNetwork = false;
    bool quitting = false;
    bool paused = false;
    bool focused = true;
    std::function<void(const std::string&)> opener;
};

// Built on the first call, so code that runs during static initialisation can use it too.
State& S() {
    static State state;
    return state;
}

}  // namespace

const std::string& Application::systemLanguage() {
    auto& s = S();
    // A separate flag, not a test for an empty name, decides whether to ask the platform, so even
    // an empty name set by hand sticks.
    if (!s.languageSet) {
        s.language = Platform::Current().Language();
        s.languageSet = true;
    }
    return s.language;
}

void Application::SetSystemLanguage(const std::string& name) {
    S().language = name;
    S().languageSet = true;
}

std::string Application::LanguageFromLocale(const std::string& locale) {
    // Cuts encoding and modifier: "ja_JP.UTF-8" becomes "ja_JP". With neither sign present the
    // whole string is kept.
    std::string tag = locale.substr(0, locale.find_first_of(".@"));
    std::replace(tag.begin(), tag.end(), '-', '_');
    std::string lang = tag.substr(0, tag.find('_'));
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
    // The region keeps its case and is empty without an underscore, so a bare "zh" ends as
    // ChineseSimplified.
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
    // Outside Chinese the region plays no part: "pt_BR" and "pt_PT" both give "Portuguese".
    auto it = names.find(lang);
    return it == names.end() ? "Unknown" : it->second;
}

const std::string& Application::persistentDataPath() { return S().dataPath; }
void Application::SetPersistentDataPath(const std::string& path) { S().dataPath = path; }

std::string Application::DefaultDataFolder() { return Platform::Current().DefaultDataFolder(); }

bool Application::LockDataFolder(const std::string& path, std::string& error) {
    return Platform::Current().LockDataFolder(path, error);
}

std::string Application::version() { return NR_VERSION; }

NetworkReachability Application::internetReachability() {
    // Tested first so that offline overrides the loopback setting as well as the platform's
    // answer.
    if (S().offline) return NetworkReachability::NotReachable;
    if (S().loopbackIsNetwork || Platform::Current().NetworkReachable())
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    return NetworkReachability::NotReachable;
}

void Application::SetOffline(bool offline) { S().offline = offline; }
void Application::SetLoopbackIsNetwork(bool on) { S().loopbackIsNetwork = on; }

void Application::OpenURL(const std::string& url) {
    auto& s = S();
    // Without an opener the link is only logged.
    if (s.opener) s.opener(url);
    else Log("OpenURL: " + url);
}

void Application::SetLinkOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

// Only raises a flag and returns to the caller; it stays up until ResetQuit.
void Application::Quit() { S().quitting = true; }
bool Application::isQuitting() { return S().quitting; }
void Application::ResetQuit() { S().quitting = false; }
bool Application::isFocused() { return S().focused; }
bool Application::isPaused() { return S().paused; }
void Application::SetPausedState(bool paused) { S().paused = paused; }
void Application::SetFocusedState(bool focused) { S().focused = focused; }

}  // namespace engine
