/*
 * Filters links by character and scheme, then logs them, drops them as repeats or passes them to
 * the desktop. OpenLink applies the steps in that order, so a refused link never touches the
 * repeat timer. The target and the time of the last opening live in one shared state, which
 * InstallLinkOpener resets before it hands OpenLink to the engine.
 */
#include "platform/desktop/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/desktop/DesktopOpen.h"

namespace platform {
namespace {

// A tap that repeats faster than this opens the browser once.
constexpr double kSecondsBetweenLinks = 1.0;

struct OpenerState {
    LinkTarget target = LinkTarget::Desktop;
    // Needed because lastOpened starts at 0: without it, a first link within a second of time zero
    // would look like a repeat.
    bool openedAny = false;
    double lastOpened = 0;  // unscaled engine time
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

bool IsUrlCharacter(unsigned char c) {
    // strchr also matches the terminating zero of its list, so a zero byte has to be ruled out
    // first.
    return std::isalnum(c) || (c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr);
}

bool HasOnlyUrlCharacters(const std::string& url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == '%') {
            // Both digits must be inside the string: "%4" has size 2, and 0 + 2 >= 2 refuses it
            // before url[2] is read, while "%41" passes.
            if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
                return false;
            i += 2;
        } else if (!IsUrlCharacter(c)) {
            return false;
        }
    }
    return true;
}

// The link as it may be shown in a log line: anything outside printable ASCII as \xNN.
std::string Printable(const std::string& url) {
    std::string out;
    for (unsigned char c : url) {
        // Control characters are escaped too, so a line break in a refused link shows as \x0a and
        // cannot split the log line.
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

bool IsOpenableLink(const std::string& url) {
    if (!HasOnlyUrlCharacters(url)) return false;
    auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "http" || scheme == "https") return url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
    // These schemes need no slashes, only at least one character after the colon.
    if (scheme == "market" || scheme == "itms-apps") return url.size() > colon + 1;
    return false;
}

void OpenLink(const std::string& url) {
    if (!IsOpenableLink(url)) {
        engine::LogWarning("OpenURL: refused \"" + Printable(url) +
                           "\" (only http, https, market and itms-apps links of URL characters open)");
        return;
    }
    auto& s = State();
    if (s.target == LinkTarget::LogOnly) {
        engine::Log("OpenURL: " + url + " (headless: not opened)");
        return;
    }
    double now = engine::Time::unscaledTime();
    // After an opening at 10.0, a tap at 10.4 is dropped and one at 11.0 opens. Dropped taps do
    // not move lastOpened, so steady tapping still opens a link about once a second. If the clock
    // has gone back, the link opens.
    if (s.openedAny && now >= s.lastOpened && now - s.lastOpened < kSecondsBetweenLinks) {
        engine::Log("OpenURL: " + url + " not opened: a link opened less than a second ago");
        return;
    }
    // Recorded before the attempt and whatever its result, so a failed opening also holds back the
    // next link.
    s.openedAny = true;
    s.lastOpened = now;
    engine::Log("OpenURL: " + url);
    OpenWithDesktop(url);
}

void InstallLinkOpener(LinkTarget target) {
    // Starting from a fresh state forgets the last opening, so the next link is not held back by
    // one from before the call.
    State() = OpenerState{};
    State().target = target;
    engine::Application::SetLinkOpener(&OpenLink);
}

}  // namespace platform
