// The automation commands that act through the screen: tap, press, release, tap-at, press-at,
// release-at, key, key-down, key-up, expect-text, screenshot.
#include <cstdlib>
#include <optional>

#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/FrameTimes.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/Text.h"

namespace engine {
namespace {

using Outcome = Automation::Outcome;
using Status = Automation::Status;

// Puts a space before each word but the first; an index past the last word gives "".
std::string Join(const std::vector<std::string>& words, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

// Script texts write a line break as \n.
std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Only the pair backslash and n is turned into a line break. Any other backslash,
        // including one that ends the text, is copied as it stands.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Undoes Unescape for line breaks, so a failure message stays on one line and shows the text as a
// script would write it.
std::string Printable(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // strtof leaves end at the first character it could not use, so "12px" stops at 'p' and is
    // refused. The empty string needs its own test, because there end already points at the
    // terminator.
    return !s.empty() && end && *end == '\0';
}

enum class PointerCommand { Tap, Press, Release };

// Acts in the frame after the command runs, then passes: the next command sees the effects.
Automation::Command PointerOn(PointerCommand kind) {
    return [kind](const Automation::Context& ctx) -> Outcome {
        // The first call injects and answers Again; a later call ends here, so the input is never
        // injected twice.
        if (ctx.framesWaited > 0) return {Status::Passed, ""};
        Vec2 centre;
        if (!Input::FindHittable(ctx.args[0], &centre))
            return {Status::Failed, "no object named " + ctx.args[0] + " can be hit on screen"};
        switch (kind) {
            case PointerCommand::Tap: Input::InjectTap(centre); break;
            case PointerCommand::Press: Input::InjectPress(centre); break;
            case PointerCommand::Release:
                Input::InjectRelease(centre);
                Input::InjectLeave();
                break;
        }
        return {Status::Again, ""};
    };
}

// "tap-if NAME": a tap on NAME when it can be hit, else nothing (a popup that may or may not be
// there). Never a check.
Outcome TapIf(const Automation::Context& ctx) {
    if (ctx.framesWaited > 0) return {Status::Done, ""};
    Vec2 centre;
    if (!Input::FindHittable(ctx.args[0], &centre)) return {Status::Done, ""};
    Input::InjectTap(centre);
    return {Status::Again, ""};
}

// "tap-at X Y", "press-at X Y", "release-at X Y": at design coordinates.
Automation::Command PointerAt(PointerCommand kind, const char* name) {
    return [kind, name](const Automation::Context& ctx) -> Outcome {
        if (ctx.framesWaited > 0) return {Status::Passed, ""};
        float x = 0, y = 0;
        if (!ParseFloat(ctx.args[0], x) || !ParseFloat(ctx.args[1], y))
            return {Status::Failed, std::string(name) + " takes design coordinates X Y"};
        Vec2 at = Input::DesignToScreen({x, y});
        switch (kind) {
            case PointerCommand::Tap: Input::InjectTap(at); break;
            case PointerCommand::Press: Input::InjectPress(at); break;
            case PointerCommand::Release:
                Input::InjectRelease(at);
                Input::InjectLeave();
                break;
        }
        return {Status::Again, ""};
    };
}

// A key as the window delivers it: "key" presses and releases it, "key-down" presses it and
// "key-up" releases it. It acts in the next frame, then the command passes.
enum class KeyCommand { Tap, Down, Up };
Automation::Command OnKey(KeyCommand kind) {
    return [kind](const Automation::Context& ctx) -> Outcome {
        if (ctx.framesWaited > 0) return {Status::Passed, ""};
        auto key = Input::KeyNamed(ctx.args[0]);
        if (!key) return {Status::Failed, "keys are Escape, Left, Right, Enter, Space or H, not " + ctx.args[0]};
        if (kind != KeyCommand::Up) Input::InjectKey(*key);
        if (kind != KeyCommand::Down) Input::InjectKeyUp(*key);
        return {Status::Again, ""};
    };
}

Outcome ExpectText(const Automation::Context& ctx) {
    const std::string& name = ctx.args[0];
    // The words after the name are joined again with single spaces: "title", "Best", "score" looks
    // for "Best score". A name alone expects an empty label.
    const std::string want = Unescape(Join(ctx.args, 1));
    bool found = false, match = false;
    std::string seen;
    detail::VisitActive([&](GameObject* o) {
        if (o->name() != name) return true;
        auto* label = o->GetComponent<Text>();
        if (!label) return true;
        // Keeps the text of the first label found, for the failure message, even when further
        // labels of that name are compared.
        if (!found) seen = label->text;
        found = true;
        match = label->text == want;
        // Several active objects may share the name. One matching label is enough, so the visit
        // goes on only while nothing has matched.
        return !match;
    });
    if (!found) return {Status::Failed, "no active label named " + name};
    if (!match) return {Status::Failed, "label " + name + " shows \"" + Printable(seen) + "\", expected \"" + Printable(want) + "\""};
    return {Status::Passed, ""};
}

// The picture is taken in the Draw phase of the next frame, after the window has drawn it: a
// scene loaded at the end of the previous frame shows its set-up, as on screen. The command ends
// in the tick after that frame.
struct ScreenshotRequest {
    std::string path;
    // Empty until the Draw system has run, then the result of the capture.
    std::optional<bool> saved;
    int system = 0;
};

// The one request, shared by the command and its Draw system, which captures nothing and finds the
// path and its own id here.
ScreenshotRequest& Request() {
    static ScreenshotRequest request;
    return request;
}

Outcome TakeScreenshot(const Automation::Context& ctx) {
    auto& request = Request();
    if (ctx.framesWaited == 0) {
        // Clearing the old result matters: a value left by an earlier screenshot would end this
        // command before its own picture is taken.
        request = {ctx.args[0], std::nullopt, 0};
        request.system = Engine::AddSystem(FramePhase::Draw, [] {
            auto& r = Request();
            r.saved = Screenshot::CaptureToFile(r.path);
            // The system removes itself after one capture; otherwise it would write the file again
            // in each later frame.
            Engine::RemoveSystem(r.system);
        });
        return {Status::Again, ""};
    }
    if (!request.saved) return {Status::Again, ""};
    if (!*request.saved) return {Status::Failed, "could not save a screenshot to " + request.path};
    return {Status::Done, ""};
}

[[maybe_unused]] const bool kCommands = [] {
    Automation::AddCommand("tap", 1, 1, PointerOn(PointerCommand::Tap));
    Automation::AddCommand("press", 1, 1, PointerOn(PointerCommand::Press));
    Automation::AddCommand("release", 1, 1, PointerOn(PointerCommand::Release));
    Automation::AddCommand("tap-at", 2, 2, PointerAt(PointerCommand::Tap, "tap-at"));
    Automation::AddCommand("press-at", 2, 2, PointerAt(PointerCommand::Press, "press-at"));
    Automation::AddCommand("release-at", 2, 2, PointerAt(PointerCommand::Release, "release-at"));
    Automation::AddCommand("tap-if", 1, 1, TapIf);
    Automation::AddCommand("key", 1, 1, OnKey(KeyCommand::Tap));
    Automation::AddCommand("key-down", 1, 1, OnKey(KeyCommand::Down));
    Automation::AddCommand("key-up", 1, 1, OnKey(KeyCommand::Up));
    // Labels the next frame in the --frame-times record (benchmarks find their moments by it).
    Automation::AddCommand("mark", 1, 1000, [](const Automation::Context& ctx) -> Outcome {
        FrameTimes::Mark(Join(ctx.args, 0));
        return {Status::Done, ""};
    });
    Automation::AddCommand("expect-text", 1, 1000, ExpectText);
    Automation::AddCommand("screenshot", 1, 1, TakeScreenshot);
    return true;
}();

}  // namespace
}  // namespace engine
