/*
 * Runs a test script of one command per line against the running engine. LoadText splits and
 * checks the lines before any of them runs, and Tick then works through them, staying on a command
 * for as long as it answers Again. Commands live in one table shared by the whole process, filled
 * with the built-ins on first use and extended by AddCommand. A name has to be in that table
 * before a script using it is loaded, since an unknown name is a load error. Each command reports
 * an Outcome, from which Tick keeps the pass and fail counts.
 */
#include "engine/Automation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {
namespace {

// Both argument limits are inclusive. LoadText enforces them, so a command may index its first
// minArgs arguments without checking.
struct CommandInfo {
    int minArgs;
    int maxArgs;
    Automation::Command run;
    std::vector<int> frameArgs;  // indices of the arguments that are frame counts
};

using Outcome = Automation::Outcome;
using Status = Automation::Status;

// Passed is counted in the summary, while Done ends a command without counting. Checks therefore
// return this, and plain actions such as log or wait return Done.
Outcome Pass() {
    return {Status::Passed, ""};
}
Outcome Fail(std::string m) {
    return {Status::Failed, std::move(m)};
}
Outcome Check(bool ok, std::string m) {
    return ok ? Pass() : Fail(std::move(m));
}

std::string Join(const std::vector<std::string>& words, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}


// "WxH" with both sides from 16 to 8192 pixels, neither more than 32 times the other.
bool ParseSize(const std::string& s, int& w, int& h) {
    // The fourth conversion catches trailing text: "800x450" converts three items and is accepted,
    // "800x450p" converts four and is refused. The range tests come before the multiplications,
    // which so cannot overflow. 8192x256 just passes the ratio test; 8192x255 fails, as 255 * 32
    // is 8160. W and H may have been written even when the result is false.
    char x = 0, rest = 0;
    return std::sscanf(s.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && x == 'x' && w >= 16 && h >= 16 && w <= 8192 &&
           h <= 8192 && w <= h * 32 && h <= w * 32;
}

bool AnyActiveNamed(const std::string& name) {
    return GameObject::Find(name) != nullptr;
}

std::map<std::string, CommandInfo>& Commands();

// Fills the map it is given instead of calling Commands(), because it runs while the static in
// Commands() is still being initialised and re-entering that would be undefined.
void AddBuiltins(std::map<std::string, CommandInfo>& c) {
    c["wait"] = {1, 1, [](const Automation::Context& ctx) -> Outcome {
                     // The parse result can be ignored, as LoadText has already checked the
                     // arguments listed in frameArgs. With "wait 2" the calls see framesWaited 0,
                     // 1 and 2: two answer Again, the third is Done, and the next command runs in
                     // that same tick. "wait 0" does not hold the script at all.
                     long n = 0;
                     Automation::ParseFrames(ctx.args[0], n);
                     return {ctx.framesWaited >= n ? Status::Done : Status::Again, ""};
                 }, {0}};
    c["wait-scene"] = {1, 2, [](const Automation::Context& ctx) -> Outcome {
                           long max = 600;
                           if (ctx.args.size() > 1) Automation::ParseFrames(ctx.args[1], max);
                           const std::string& now = SceneManager::GetActiveScene()->name();
                           // Tested before the limit, so a scene that arrives on the very last
                           // frame still passes, and a limit of 0 means one look without waiting.
                           if (now == ctx.args[0]) return Pass();
                           if (ctx.framesWaited >= max)
                               return Fail("scene " + ctx.args[0] + " not reached in " + std::to_string(max) +
                                           " frames (active: " + now + ")");
                           return {Status::Again, ""};
                       }, {1}};
    c["wait-active"] = {
        1, 2, [](const Automation::Context& ctx) -> Outcome {
            long max = 600;
            if (ctx.args.size() > 1) Automation::ParseFrames(ctx.args[1], max);
            if (AnyActiveNamed(ctx.args[0])) return Pass();
            // With the default limit, the calls that see 0 to 599 wait and the one that sees 600
            // fails.
            if (ctx.framesWaited >= max)
                return Fail(ctx.args[0] + " did not become active in " + std::to_string(max) + " frames");
            return {Status::Again, ""};
        }, {1}};
    // Transfers take real time however fast headless frames run, so this limit is in seconds.
    c["wait-http"] = {0, 1, [](const Automation::Context& ctx) -> Outcome {
                          // Static because the command has no storage of its own between ticks.
                          // The first call of each wait-http, where framesWaited is 0, restarts
                          // it.
                          static std::chrono::steady_clock::time_point begin;
                          if (ctx.framesWaited == 0) begin = std::chrono::steady_clock::now();
                          long max = 10;
                          if (!ctx.args.empty()) Automation::ParseFrames(ctx.args[0], max);
                          if (Http::PendingCount() == 0) return Pass();
                          if (std::chrono::steady_clock::now() - begin > std::chrono::seconds(max))
                              return Fail("HTTP requests still pending after " + std::to_string(max) + " s");
                          return {Status::Again, ""};
                      }, {}};
    c["expect-scene"] = {1, 1, [](const Automation::Context& ctx) {
                             const std::string& now = SceneManager::GetActiveScene()->name();
                             return Check(now == ctx.args[0],
                                          "expected scene " + ctx.args[0] + ", active scene is " + now);
                         }};
    c["expect-active"] = {2, 2, [](const Automation::Context& ctx) {
                              // Any word other than "true" expects the object not to be active.
                              bool want = ctx.args[1] == "true";
                              bool is = AnyActiveNamed(ctx.args[0]);
                              return Check(is == want,
                                           "expected " + ctx.args[0] + (want ? " to be active" : " not to be active"));
                          }};
    c["expect-pref"] = {2, 2, [](const Automation::Context& ctx) {
                            const std::string& key = ctx.args[0];
                            const std::string& want = ctx.args[1];
                            // "unset" is reserved for checking absence, so it cannot be used to
                            // match a stored text of that value.
                            if (want == "unset")
                                return Check(!PlayerPrefs::HasKey(key),
                                             "preference " + key + " is set, expected it unset");
                            if (!PlayerPrefs::HasKey(key))
                                return Fail("preference " + key + " is not set (expected " + want + ")");
                            // The script does not say which type the preference has, so each
                            // getter is tried with a default that is unlikely to be stored:
                            // getting "\x01" back leads on to the integer, getting INT32_MIN back
                            // leads on to the float. The float is written with %g, so 0.5 compares
                            // as "0.5" and 1.0 as "1".
                            std::string is = PlayerPrefs::GetString(key, "\x01");
                            if (is == "\x01") {
                                int i = PlayerPrefs::GetInt(key, INT32_MIN);
                                if (i != INT32_MIN)
                                    is = std::to_string(i);
                                else {
                                    char buf[32];
                                    std::snprintf(buf, sizeof buf, "%g", PlayerPrefs::GetFloat(key));
                                    is = buf;
                                }
                            }
                            return Check(is == want, "preference " + key + " is " + is + ", expected " + want);
                        }};
    c["expect-log"] = {1, 1000, [](const Automation::Context& ctx) {
                           // The words are joined again with single spaces, so text containing a
                           // run of spaces must be quoted in the script to match.
                           std::string text = Join(ctx.args);
                           return Check(logging::Contains(text), "no log line contains \"" + text + "\"");
                       }};
    c["background"] = {0, 0, [](const Automation::Context&) -> Outcome {
                           Engine::SetApplicationPause(true);
                           Engine::SetApplicationFocus(false);
                           return {Status::Done, ""};
                       }};
    c["foreground"] = {0, 0, [](const Automation::Context&) -> Outcome {
                           // Mirrors background in reverse order: focus comes back before the
                           // pause ends.
                           Engine::SetApplicationFocus(true);
                           Engine::SetApplicationPause(false);
                           return {Status::Done, ""};
                       }};
    // Resizes the window (or the headless screen) and waits until the window has the new size.
    c["resize"] = {1, 1, [](const Automation::Context& ctx) -> Outcome {
                       int w = 0, h = 0;
                       ParseSize(ctx.args[0], w, h);
                       // Looked at before anything is requested, so a window that already has the
                       // size finishes at once.
                       if (Screen::windowWidth() == w && Screen::windowHeight() == h) return {Status::Done, ""};
                       // Requested on the first call only; later calls just watch for the size to
                       // arrive, up to the limit of 120 frames.
                       if (ctx.framesWaited == 0) Screen::RequestSize(w, h);
                       if (ctx.framesWaited >= 120)
                           return Fail("the window did not become " + ctx.args[0] + " (it is " +
                                       std::to_string(Screen::windowWidth()) + "x" +
                                       std::to_string(Screen::windowHeight()) + ")");
                       return {Status::Again, ""};
                   }};
    c["log"] = {0, 1000, [](const Automation::Context& ctx) -> Outcome {
                    Log("script: " + Join(ctx.args));
                    return {Status::Done, ""};
                }};
}

std::map<std::string, CommandInfo>& Commands() {
    static std::map<std::string, CommandInfo> commands = [] {
        std::map<std::string, CommandInfo> c;
        AddBuiltins(c);
        return c;
    }();
    return commands;
}

}  // namespace

// Splits at spaces, tabs and carriage returns, the last so that files with CRLF line ends work.
// Quotes may open in the middle of a word and are dropped: ab"c d" is the one word abc d. Inside
// quotes a backslash is special only before a quote, and a quote left open takes in the rest of
// the line.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inQuotes = false, hasWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (inQuotes) {
            if (ch == '\\' && i + 1 < line.size() && line[i + 1] == '"')
                word += line[++i];
            else if (ch == '"')
                inQuotes = false;
            else
                word += ch;
        } else if (ch == '"') {
            // Marking the word as begun here lets "" produce an empty argument.
            inQuotes = hasWord = true;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (hasWord) words.push_back(word);
            word.clear();
            hasWord = false;
        } else {
            word += ch;
            hasWord = true;
        }
    }
    if (hasWord) words.push_back(word);
    return words;
}

// Replaces a command of the same name, built-ins included. "quit" is the exception: LoadText and
// Tick handle it before looking at the table.
void Automation::AddCommand(const std::string& name, int minArgs, int maxArgs, Command command,
                            std::vector<int> frameArgs) {
    Commands()[name] = {minArgs, maxArgs, std::move(command), std::move(frameArgs)};
}

bool Automation::ParseFrames(const std::string& s, long& out) {
    // Digits only, so signs and spaces are refused and OUT is left alone. The length cap keeps
    // stol within a 64-bit long. A number above kMaxFrames also returns false, but OUT has been
    // written by then.
    if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stol(s);
    return out <= kMaxFrames;
}

bool Automation::Load(const std::string& path, std::string& error) {
    fs::ReadError why;
    // When reading fails, LoadText is not reached and a script loaded earlier stays in place.
    auto text = fs::ReadText(path, &why);
    if (!text) {
        error = "cannot read the script: it " + why.message;
        return false;
    }
    return LoadText(*text, error);
}

// Stops at the first error. lines_ then still holds the lines accepted before it, so the caller
// has to heed a false result and not run them.
bool Automation::LoadText(const std::string& text, std::string& error) {
    lines_.clear();
    next_ = 0;
    int number = 0;
    std::size_t start = 0;
    // The <= lets a last line without a newline through; start is then set past the end to finish
    // the loop. Text ending in a newline yields one more, empty line, which is skipped.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        std::string raw = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Counted before blank and comment lines are skipped, so reported numbers match the script
        // file.
        ++number;
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        auto words = SplitWords(raw);
        // A line that begins with "" has an empty first word; reading its [0] gives the
        // terminating null, and the lookup below refuses the name.
        if (words.empty() || words[0][0] == '#') continue;
        std::string name = words[0];
        words.erase(words.begin());
        if (name == "quit") {
            lines_.push_back({number, name, {}});
            continue;
        }
        auto it = Commands().find(name);
        if (it == Commands().end()) {
            error = "line " + std::to_string(number) + ": unknown command \"" + name + "\"";
            return false;
        }
        if (int(words.size()) < it->second.minArgs || int(words.size()) > it->second.maxArgs) {
            error = "line " + std::to_string(number) + ": " + name + " takes " + std::to_string(it->second.minArgs) +
                    (it->second.maxArgs != it->second.minArgs ? " to " + std::to_string(it->second.maxArgs) : "") +
                    " arguments";
            return false;
        }
        if (name == "resize") {
            int w = 0, h = 0;
            if (!ParseSize(words[0], w, h)) {
                error = "line " + std::to_string(number) + ": resize takes WxH, each side 16 to 8192 and at most 32 times the other, for example 800x450";
                return false;
            }
        }
        for (int i : it->second.frameArgs) {
            long n = 0;
            // Optional arguments that were left out are passed over.
            if (i < int(words.size()) && !ParseFrames(words[i], n)) {
                error = "line " + std::to_string(number) + ": " + name + " takes a number of frames from 0 to " +
                        std::to_string(kMaxFrames) + " (\"" + words[i] + "\" is not one)";
                return false;
            }
        }
        lines_.push_back({number, name, std::move(words)});
    }
    return true;
}

// Runs as many commands in one tick as finish at once; only Again or quit ends it early. LINE
// refers into lines_ and is used after the command has run, so a command must not load a new
// script into this same object.
void Automation::Tick() {
    while (!Finished()) {
        const Line& line = lines_[next_];
        if (line.name == "quit") {
            // next_ stays on the quit line, so the commands after it are not reached.
            quit_ = true;
            return;
        }
        auto& command = Commands()[line.name];
        Outcome out = command.run(Context{line.args, line.number, framesWaited_});
        if (out.status == Status::Again) {
            ++framesWaited_;
            return;
        }
        if (out.status == Status::Passed) ++passed_;
        // A failure is reported but does not stop the script. The flush gets the line out even if
        // the process dies soon afterwards.
        if (out.status == Status::Failed) {
            ++failed_;
            std::printf("FAIL line %d: %s\n", line.number, out.message.c_str());
            std::fflush(stdout);
            LogError("FAIL line " + std::to_string(line.number) + ": " + out.message);
        }
        // Each command starts again from 0; resize and wait-http rely on this to recognise their
        // first call.
        framesWaited_ = 0;
        ++next_;
    }
}

std::string Automation::Summary() const {
    return std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed";
}

}  // namespace engine
