/*
 * Carries a run from its command line to its exit code. Start() parses the options into State,
 * checks and locks the data folder, sets up the log, assets, language and preferences, then either
 * runs the content check or opens a backend and loads the first scene. Step() runs one frame per
 * call until an end condition holds, and Finish() shuts down and gives the code. The three share
 * State, whose running flag tells Finish() whether there is an engine to take down. Start() comes
 * first, and Finish() follows whether or not it succeeded.
 */
#include "app/Runner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Automation.h"
#include "engine/Backend.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/FrameTimes.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ScenePreparation.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/content/ContentCheck.h"
#include "game/core/BuildSettings.h"
#include "platform/desktop/AlertDialog.h"
#include "platform/desktop/DesktopPush.h"
#include "platform/desktop/TestAdNetwork.h"

namespace {

constexpr const char* kBootScene = "BootScene";

// An empty string means the option was not given: Start() then uses the default data folder, the
// platform's language or the asset roots already in force.
struct Options {
    bool headless = false;
    // Negative means no limit. Step() looks at the frame count only when this is 0 or more, and 0
    // ends the run before its first frame.
    long frames = -1;
    std::string script;
    std::string language;
    std::string dataDir;
    bool offline = false;
    bool freshData = false;
    bool checkContent = false;
    std::string assets;
    std::string firstScene = kBootScene;
    std::string ads;  // the test ad network's behaviour (--ads, else NR_ADS)
    std::string houseAdsUrl;  // the house-ad service to use (--house-ads-url, else NR_HOUSE_ADS_URL)
    std::string frameTimes;
    // Handed to the backend's Open(), and again to the headless one when the first cannot be
    // opened.
    engine::BackendOptions backend;
};

void Usage() {
    std::puts(
        "usage: ninerooms [options]\n"
        "  --headless          no window: fixed 1/60 s frames as fast as possible\n"
        "  --frames N          quit after N frames\n"
        "  --script FILE       run an automation script; exit 0 only when every check passed\n"
        "  --language NAME     device language (Japanese, English, ChineseSimplified, ...)\n"
        "  --data-dir DIR      data folder (default $XDG_DATA_HOME/ninerooms)\n"
        "  --fresh-data        empty the data folder first\n"
        "  --offline           report no network\n"
        "  --window WxH        window size (default 450x800; headless screen 640x1136)\n"
        "  --renderer gpu|software\n"
        "  --assets DIRS       asset folders, colon-separated, first wins\n"
        "  --scene NAME        start in scene NAME instead of the boot scene (development)\n"
        "  --check-content     load every scene, prefab and animation; exit 1 on any content error\n"
        "  --ads MODE          test ads succeed, fail, nofill or slow (default succeed; also NR_ADS)\n"
        "  --frame-times FILE  write each frame's present time and phase timings to FILE\n"
        "  --house-ads-url URL the house-ad service's address, e.g. http://127.0.0.1:8765 (also NR_HOUSE_ADS_URL)");
}

// Window (and headless picture) sides. Past 8192 a side the picture no longer fits the
// renderer's surfaces, and its memory grows past what a phone game should ask for.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;
// Beyond this many times as wide as high (or high as wide) the design area shrinks to a sliver in
// which the smallest buttons can no longer be hit.
constexpr int kMaxWindowAspect = 32;

// "WxH" and nothing more: digits, an x, digits.
bool ParseWindowSize(const std::string& v, int& w, int& h) {
    // One to five characters must stand on each side of the x. Five digits reach 99999 at most, so
    // std::stoi cannot overflow: "450x800" passes, "450x" and "123456x800" do not.
    auto x = v.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == v.size() || x > 5 || v.size() - x - 1 > 5) return false;
    std::string ws = v.substr(0, x), hs = v.substr(x + 1);
    // std::stoi would accept a sign or ignore trailing text, so "+450x800" and "450x800x2" have to
    // be turned away here.
    if (ws.find_first_not_of("0123456789") != std::string::npos ||
        hs.find_first_not_of("0123456789") != std::string::npos)
        return false;
    w = std::stoi(ws);
    h = std::stoi(hs);
    // Multiplying avoids the rounding of a division: 64x2048 is just allowed, as 2048 <= 64 * 32,
    // and 64x2049 is not. w and h are already written when this fails, so they count only on true.
    return w >= kMinWindowSide && w <= kMaxWindowSide && h >= kMinWindowSide && h <= kMaxWindowSide &&
           w <= h * kMaxWindowAspect && h <= w * kMaxWindowAspect;
}

// Reads the arguments from left to right, so a repeated option keeps its last value. False means
// the reason is already on standard error, and Start() ends with code 2.
bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as an option. Whatever follows is taken, even if it starts with two dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ninerooms: %s needs a value\n", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--fresh-data")
            o.freshData = true;
        else if (a == "--check-content")
            o.checkContent = true;
        else if (a == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.frames = std::strtol(v.c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so "12x" leaves end at the x and
            // is refused. A negative number is refused because it would mean no limit.
            if (*end || o.frames < 0) {
                std::fprintf(stderr, "ninerooms: --frames takes a number\n");
                return false;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--language") {
            if (!value(o.language)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(o.assets)) return false;
        } else if (a == "--ads") {
            if (!value(o.ads)) return false;
        } else if (a == "--house-ads-url") {
            if (!value(o.houseAdsUrl)) return false;
        } else if (a == "--frame-times") {
            if (!value(o.frameTimes)) return false;
        } else if (a == "--scene") {
            if (!value(o.firstScene)) return false;
        } else if (a == "--renderer") {
            if (!value(o.backend.renderer)) return false;
            if (o.backend.renderer != "gpu" && o.backend.renderer != "software") {
                std::fprintf(stderr, "ninerooms: --renderer is gpu or software\n");
                return false;
            }
        } else if (a == "--window") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (!ParseWindowSize(v, w, h)) {
                std::fprintf(stderr,
                             "ninerooms: --window takes WxH, each side %d to %d and at most %d times the other, "
                             "for example 450x800\n",
                             kMinWindowSide, kMaxWindowSide, kMaxWindowAspect);
                return false;
            }
            o.backend.windowWidth = w;
            o.backend.windowHeight = h;
            // Lets a size that was asked for be told from the default, even when the two are
            // equal.
            o.backend.windowSizeGiven = true;
        } else if (a == "--help" || a == "-h") {
            Usage();
            // Leaves the process from inside the parser: asking for help is a success, while
            // returning false would become exit code 2.
            std::exit(0);
        } else {
            std::fprintf(stderr, "ninerooms: unknown option %s\n", a.c_str());
            Usage();
            return false;
        }
    }
    // The command line wins over the environment, and an address from either place meets the same
    // check below.
    if (o.houseAdsUrl.empty())
        if (const char* env = std::getenv("NR_HOUSE_ADS_URL")) o.houseAdsUrl = env;
    // rfind at position 0 tests for a prefix. Start() relies on this check: it cuts out the host
    // after "//" without asking whether that was found.
    if (!o.houseAdsUrl.empty() && o.houseAdsUrl.rfind("http://", 0) != 0 && o.houseAdsUrl.rfind("https://", 0) != 0) {
        std::fprintf(stderr, "ninerooms: --house-ads-url (or NR_HOUSE_ADS_URL) is an http or https address, not %s\n",
                     o.houseAdsUrl.c_str());
        return false;
    }
    if (o.ads.empty())
        if (const char* env = std::getenv("NR_ADS")) o.ads = env;
    // Start() dereferences ParseBehaviour()'s result for this same string without a test, so an
    // unknown mode has to be stopped here.
    if (!o.ads.empty() && !platform::TestAdNetwork::ParseBehaviour(o.ads)) {
        std::fprintf(stderr, "ninerooms: --ads (or NR_ADS) is succeed, fail, nofill or slow, not %s\n", o.ads.c_str());
        return false;
    }
    return true;
}

// What the game keeps in its data folder. --fresh-data removes these and nothing else: a folder
// holding anything more is not the game's own, and is refused untouched.
struct DataEntry {
    const char* name;
    // True asks for a real directory, false for a regular file; a known name of the wrong kind is
    // treated as foreign.
    bool folder;
    bool numbered;  // also NAME.1, NAME.2, ... (copies of a damaged file)
};
// Anything new the game keeps in the data folder needs a line here, or --fresh-data refuses every
// folder that contains it.
constexpr DataEntry kDataEntries[] = {
    {".lock", false, false},
    {"prefs.json", false, false},
    {"prefs.json.damaged", false, true},
    {"log.txt", false, false},
    {"log.1.txt", false, false},
    {"analytics.jsonl", false, false},
    {"analytics.1.jsonl", false, false},
    {"files", true, false},
    {"shared", true, false},
    {"datas", true, false},
    {"ClueAlbum", true, false},  // the clue camera's pictures
};

// Reduces the name, looks it up, then checks what kind of entry it is. One false answer makes
// GameEntriesOf() refuse the whole folder.
bool IsGameEntry(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    std::string name = entry.path().filename().string();
    // A file's temporary twin, left by a write that was cut short, is the game's too.
    const std::string tmp = ".tmp";
    // Only one suffix is cut: "prefs.json.tmp" becomes "prefs.json". A file called just ".tmp"
    // keeps its name and matches nothing.
    if (name.size() > tmp.size() && name.compare(name.size() - tmp.size(), tmp.size(), tmp) == 0)
        name.resize(name.size() - tmp.size());
    for (const DataEntry& known : kDataEntries) {
        bool match = name == known.name;
        // "prefs.json.damaged.12" starts with the name and a dot, and the "12" left over is all
        // digits, so it matches. "prefs.json.damaged.old" does not, nor does a name ending at the
        // dot.
        if (!match && known.numbered && name.rfind(std::string(known.name) + ".", 0) == 0) {
            std::string n = name.substr(std::strlen(known.name) + 1);
            match = !n.empty() && n.find_first_not_of("0123456789") == std::string::npos;
        }
        if (!match) continue;
        // Asked first because the checks below follow links: a link to a directory elsewhere would
        // otherwise pass as the game's folder.
        if (entry.is_symlink(ec)) return false;
        if (!known.folder) return entry.is_regular_file(ec);
        // The game's folders hold files only.
        if (!entry.is_directory(ec)) return false;
        // A folder that cannot be opened skips this loop with ec set, and the return after it
        // refuses the entry. An empty folder is accepted.
        for (auto& inner : std::filesystem::directory_iterator(entry.path(), ec))
            if (inner.is_symlink(ec) || !inner.is_regular_file(ec)) return false;
        return !ec;
    }
    return false;
}

// The game's own entries of DIR for --fresh-data to remove, or false (with ERROR) when DIR holds
// anything else. A missing folder has none.
bool GameEntriesOf(const std::string& dir, std::vector<std::filesystem::path>& entries, std::string& error) {
    std::error_code ec;
    // Start() calls this twice with the same vector, so the first list must not stay in it.
    entries.clear();
    if (!std::filesystem::exists(dir, ec)) return true;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!IsGameEntry(entry)) {
            error = "--fresh-data: " + dir + " holds \"" + entry.path().filename().string() +
                    "\", which is not the game's; nothing was removed (give --data-dir the game's own folder)";
            return false;
        }
        // The lock file is accepted but left off the list, because this run holds it while the
        // listed entries are removed.
        if (entry.path().filename() != ".lock") entries.push_back(entry.path());
    }
    // A folder that cannot be opened gives an empty loop and no exception; without this test it
    // would look like an empty folder.
    if (ec) {
        error = "--fresh-data: cannot list " + dir + " (" + ec.message() + ")";
        return false;
    }
    return true;
}

// A data folder that takes no writes: the game plays on without saving, and says so once, in
// the log and on screen.
void TellNoSaving(const std::string& dataDir) {
    using namespace engine;
    LogWarning("The data folder " + dataDir + " cannot be written: playing without saving");
    const std::string& language = Application::systemLanguage();
    // A device language other than Japanese and English gets the Chinese text.
    const char* code = language == "Japanese" ? "ja" : language == "English" ? "en" : "zh";
    auto text = Resources::LoadText("Texts/SystemTexts");
    // With exceptions turned off, text that does not parse gives a discarded value. That is not an
    // object, so line() falls back just as it does for a missing file.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // Gives the text in the chosen language, or the key itself when a level is missing or of the
    // wrong type, so the dialog still has something to show.
    auto line = [&](const char* key) {
        const auto& entry = doc.is_object() && doc.contains(key) ? doc[key] : nlohmann::json();
        return entry.is_object() && entry.contains(code) && entry[code].is_string() ? entry[code].get<std::string>()
                                                                                    : std::string(key);
    };
    platform::AlertDialogs::Show(line("NoSavingTitle"), line("NoSavingMessage"));
}

// Every resource path the content check met that names a file or folder in another letter case:
// it is found on this file system only because lookup ignores case.
int ReportMisspellings() {
    using namespace engine;
    for (auto& m : Resources::Misspellings())
        LogError("content check: the resource path \"" + m.asked + "\" is spelled \"" + m.stored + "\" on disk");
    // CheckContent() adds this to its total, so a single misspelled path is enough to fail the
    // check.
    return int(Resources::Misspellings().size());
}

// Loads the content for real and adds up the errors counted while loading, the layout errors, the
// game screen's and the misspelled paths. Returns the exit code. Start() calls it once the asset
// roots are set and before a backend is opened.
int CheckContent() {
    using namespace engine;
    content::ResetErrorCount();
    // Turned on before the first load, so that the scenes' own paths are covered too.
    Resources::SetSpellingCheck(true);
    int files = 0;
    int layout = 0;
    for (auto& scene : Resources::ListAll("Scenes", {".json"})) {
        // Cuts off the folder: "Scenes/TitleScene" becomes "TitleScene", the form LoadSceneNow()
        // takes.
        const std::string name = scene.substr(scene.find('/') + 1);
        if (SceneManager::LoadSceneNow(name)) {
            // A few frames, so that each screen's set-up binds its buttons and puts its pictures.
            for (int i = 0; i < 3 && SceneManager::GetActiveScene()->name() == name; ++i) Engine::Frame(1.0 / 60.0);
            // A scene may have moved on to another during those frames. Checking then would report
            // the next scene's canvases under this one's name.
            if (SceneManager::GetActiveScene()->name() == name)
                for (auto& root : SceneManager::GetActiveScene()->roots())
                    if (root->GetComponent<Canvas>()) layout += ContentCheck::CheckLayout(root.get(), name);
        }
        // Counted even when the scene did not load, so that zero files below means nothing was
        // found, not that everything failed.
        ++files;
    }
    // The popups, each on its own over the title, where they open.
    if (SceneManager::LoadSceneNow("TitleScene"))
        if (GameObject* parent = GameObject::Find("CanvasFront/Popup"))
            for (auto& popup : Resources::ListAll("Prefabs/Popup", {".json"}))
                if (GameObject* o = Instantiate(popup, parent->transform())) {
                    layout += ContentCheck::CheckLayout(o, popup);
                    Object::DestroyImmediate(o);
                }
    // Leaves the title scene, so the prefabs below are made in an empty one.
    SceneManager::ResetToEmpty("ContentCheck");
    for (auto& prefab : Resources::ListAll("Prefabs", {".json"})) {
        // Making the object is the test. It is dropped at once, and errors counted meanwhile are
        // read from content::ErrorCount() below.
        if (GameObject* o = Instantiate(prefab)) Object::DestroyImmediate(o);
        ++files;
    }
    for (auto& animation : Resources::ListAll("Animations", {".json"})) {
        LoadAnimationResource(animation);
        ++files;
    }
    int errors = content::ErrorCount();
    // Folders without content give the loops nothing to fail on, so a mistyped --assets would pass
    // if this were not an error.
    if (files == 0) {
        std::string roots;
        for (auto& root : Resources::Roots()) roots += (roots.empty() ? "" : ":") + root;
        LogError("content check: no scene or prefab found in the asset folders " + roots);
        ++errors;
    }
    errors += layout + ContentCheck::CheckGameScreen() + ReportMisspellings();
    std::printf("content check: %d files and the game screen in three languages, %d errors\n", files, errors);
    return errors == 0 ? 0 : 1;
}

}  // namespace

namespace app {

// Defined here and not in the header, which keeps Options and the automation script out of what
// users of Runner include.
struct Runner::State {
    // Start() moves the platform out of it. The callbacks stay, and since a host may leave one
    // unset, each is tested before it is called.
    Host host;
    Options opt;
    engine::Automation script;
    std::unique_ptr<engine::Backend> backend;
    bool running = false;  // Start() reached the first frame: Finish() shuts the engine down
    int exitCode = 0;
};

Runner::Runner(Host host) : s_(std::make_unique<State>()) {
    s_->host = std::move(host);
}
// Stands here because State is complete here: unique_ptr cannot delete a type that the header only
// declares.
Runner::~Runner() = default;

bool Runner::Start(int argc, char** argv) {
    using namespace engine;
    auto& s = *s_;
    // Codes: 2 for bad options, a refused folder or an unusable file, 3 for a folder that cannot
    // be locked, 4 for no window, 1 for a missing first scene, and 0 or 1 from the content check.
    // Leaving through here keeps running false, so Finish() only hands the code back.
    auto stop = [&](int code) {
        s.exitCode = code;
        return false;
    };
    if (s.host.platform) Platform::Install(std::move(s.host.platform));
    Options& opt = s.opt;
    if (!ParseOptions(argc, argv, opt)) return stop(2);

    std::string dataDir = opt.dataDir.empty() ? Application::DefaultDataFolder() : opt.dataDir;
    // A folder that is not the game's is refused before anything (even the lock) is put in it.
    std::vector<std::filesystem::path> stale;
    std::string dataError;
    if (opt.freshData && !GameEntriesOf(dataDir, stale, dataError)) {
        std::fprintf(stderr, "ninerooms: %s\n", dataError.c_str());
        return stop(2);
    }
    std::string lockError;
    if (!Application::LockDataFolder(dataDir, lockError)) {
        std::fprintf(stderr, "ninerooms: %s\n", lockError.c_str());
        return stop(3);
    }
    if (opt.freshData) {
        // Listed again now that the lock is held: the folder may have changed since the first
        // look, and it is this list that is removed.
        if (!GameEntriesOf(dataDir, stale, dataError)) {
            std::fprintf(stderr, "ninerooms: %s\n", dataError.c_str());
            return stop(2);
        }
        std::error_code ec;
        // Done before the log and the preferences are opened below, so neither file is deleted
        // while in use.
        for (auto& path : stale) std::filesystem::remove_all(path, ec);
    }
    Application::SetPersistentDataPath(dataDir);
    // One answer decides whether a log file is opened, whether the preferences may be written and
    // whether the player is told.
    const bool saving = Platform::Current().DataFolderWritable();
    if (saving) logging::OpenFile(fs::Join(dataDir, "log.txt"));
    if (!opt.assets.empty()) Resources::SetRoots(Resources::SplitRoots(opt.assets));
    Application::SetSystemLanguage(opt.language.empty() ? Platform::Current().Language() : opt.language);
    Application::SetOffline(opt.offline);
    if (!opt.houseAdsUrl.empty()) {
        BuildSettings::Override("houseAdServiceURL", opt.houseAdsUrl);
        // A service on this machine is network enough for the panel.
        auto host = opt.houseAdsUrl.substr(opt.houseAdsUrl.find("//") + 2);
        if (host.rfind("127.0.0.1", 0) == 0 || host.rfind("localhost", 0) == 0) Application::SetLoopbackIsNetwork(true);
    }
    platform::InstallPushService();
    if (!opt.ads.empty()) platform::TestAdNetwork::SetBehaviour(*platform::TestAdNetwork::ParseBehaviour(opt.ads));
    platform::TestAdNetwork::SetInstantCountdown(opt.headless);
    PlayerPrefs::Open(fs::Join(dataDir, "prefs.json"),
                      saving ? PlayerPrefs::Access::ReadWrite : PlayerPrefs::Access::ReadOnly);
    // Waits until the asset roots and the language are set, since the message is read from the
    // assets in that language.
    if (!saving) TellNoSaving(dataDir);

    // The check's result ends the run here, so --script, --frame-times and the window options have
    // no effect on it.
    if (opt.checkContent) return stop(CheckContent());
    if (!opt.frameTimes.empty()) {
        std::string error;
        if (!FrameTimes::Open(opt.frameTimes, error)) {
            std::fprintf(stderr, "ninerooms: --frame-times: %s\n", error.c_str());
            return stop(2);
        }
    }

    if (!opt.script.empty()) {
        std::string error;
        // Loaded before a window opens, so a script that cannot be used ends the run with only a
        // message.
        if (!s.script.Load(opt.script, error)) {
            std::fprintf(stderr, "ninerooms: %s: %s\n", opt.script.c_str(), error.c_str());
            return stop(2);
        }
    }

    if (!opt.headless && s.host.whyNoWindow) {
        if (std::string why = s.host.whyNoWindow(); !why.empty()) {
            std::fprintf(stderr, "%s", why.c_str());
            return stop(4);
        }
    }
    // The first screen's pictures are decoded on worker threads while the window opens (a run
    // that draws nothing never decodes them).
    ScenePreparation::SetEnabled(!opt.headless);
    ScenePreparation::Prepare(opt.firstScene);
    // A window's frames do not wait for the disk: the store is written on a thread of its own.
    PlayerPrefs::SetBackgroundWrites(!opt.headless);
    auto& backend = s.backend;
    if (!opt.headless) {
        // An unset factory and one that returns null end the same way, in the headless backend
        // below.
        if (s.host.makeWindowBackend) backend = s.host.makeWindowBackend();
        if (!backend) Log("This build has no window backend; running headless");
    }
    if (!backend) backend = std::make_unique<HeadlessBackend>();
    if (!backend->Open(opt.backend)) {
        LogError("Could not open the " + std::string(backend->Name()) + " backend; running headless");
        // This and the next setting were chosen for a window; both go back to what a headless run
        // has.
        ScenePreparation::SetEnabled(false);
        PlayerPrefs::SetBackgroundWrites(false);
        backend = std::make_unique<HeadlessBackend>();
        backend->Open(opt.backend);
    }
    // Comes after the fallback because the host goes by the backend really in use: the desktop one
    // only logs links when the name is "headless".
    if (s.host.installLinkOpener) s.host.installLinkOpener(backend->Name());
    Log("Nine Rooms " + Application::version() + " (" + backend->Name() + "), language " +
        Application::systemLanguage() + ", data in " + dataDir);

    Engine::InstallSubsystems();
    if (!SceneManager::LoadSceneNow(opt.firstScene)) {
        LogError("The first scene \"" + opt.firstScene + "\" is missing; nothing to run");
        return stop(1);
    }
    s.running = true;
    return true;
}

// Each test that can end the run stands before the frame, so a call that returns false has run
// none.
bool Runner::Step() {
    using namespace engine;
    auto& s = *s_;
    if (!s.running || Application::isQuitting()) return false;
    // With --frames 3, the call that finds the count at 3 ends the run.
    if (s.opt.frames >= 0 && Time::frameCount() >= s.opt.frames) return false;
    if (!s.backend->Pump()) return false;
    if (!s.opt.script.empty()) {
        // The script acts ahead of the frame, and once it has finished no further frame is run.
        s.script.Tick();
        if (s.script.Finished()) return false;
    }
    // The backend sets the pace: what it returns becomes the frame's time step.
    Engine::Frame(s.backend->WaitForFrame());
    return true;
}

int Runner::Finish() {
    using namespace engine;
    auto& s = *s_;
    if (!s.running) return s.exitCode;
    // Cleared first, so that a second call does not shut everything down again and Step() refuses
    // further frames.
    s.running = false;
    PlayerPrefs::Save();
    PlayerPrefs::SetBackgroundWrites(false);
    FrameTimes::Close();
    Engine::Reset();
    s.backend->Close();
    text::Shutdown();
    // A scripted run is judged by its failed checks, whatever ended it; another run that got as
    // far as its frames returns 0.
    if (!s.opt.script.empty()) {
        std::printf("%s\n", s.script.Summary().c_str());
        return s.script.failed() == 0 ? 0 : 1;
    }
    return 0;
}

}  // namespace app
