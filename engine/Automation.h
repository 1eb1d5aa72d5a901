#pragma once
// Automation scripts drive the real game frame by frame, one command per line:
//
//   # comment
//   wait 5                     let 5 frames pass
//   wait-scene GameScene 600   wait until that scene is active (fails after 600 frames)
//   wait-active Popup 600      wait until an active object has that name (fails after 600 frames)
//   wait-http 10               wait until no HTTP request is pending (fails after 10 s of real time)
//   expect-scene TitleScene    the active scene's name
//   expect-active Logo true    an active object with that name exists (false: none is active)
//   expect-pref GameStart 1    a preference entry's value ("unset": no such entry)
//   expect-log some text       a logged line contains the text
//   background / foreground    the application goes to the background or comes back
//   quit                       ends the script
//
// Other layers add commands (tap, screenshot, ...) with AddCommand. Expectations and waits that
// can fail are checks; each failed check prints "FAIL line N: ...", and the run ends with
// "N passed, M failed".
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Automation {
public:
    struct Context {
        const std::vector<std::string>& args;  // the words after the command name
        int line;
        long framesWaited;  // frames since this command first ran
    };
    enum class Status { Done, Again, Passed, Failed };
    struct Outcome {
        Status status;
        std::string message;  // why a check failed
    };
    using Command = std::function<Outcome(const Context&)>;

    // Adds or replaces a command. MIN_ARGS/MAX_ARGS are checked when the script is read, and so
    // is each argument at an index of FRAME_ARGS: a whole number of frames, 0 to kMaxFrames.
    static void AddCommand(const std::string& name, int minArgs, int maxArgs, Command command,
                           std::vector<int> frameArgs = {});
    // The longest wait a script may ask for: about 46 hours at 60 frames a second.
    static constexpr long kMaxFrames = 10'000'000;
    // A frame count as FRAME_ARGS take it; false for anything else.
    static bool ParseFrames(const std::string& s, long& out);

    // Reads SCRIPT. False with ERROR naming the line when a command is unknown or malformed.
    bool Load(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, std::string& error);
    // Runs the commands due at the start of this frame: every command up to the first that waits.
    void Tick();
    bool Finished() const { return next_ >= lines_.size() || quit_; }
    int passed() const { return passed_; }
    int failed() const { return failed_; }
    // "N passed, M failed".
    std::string Summary() const;

private:
    struct Line {
        int number;
        std::string name;
        std::vector<std::string> args;
    };
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    long framesWaited_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    bool quit_ = false;
};

// Splits LINE into words; "double quotes" group words, and \" inside them is a quote.
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace engine
