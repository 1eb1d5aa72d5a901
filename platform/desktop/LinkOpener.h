#pragma once
// The desktop's link opener: web and store links go to the desktop's browser through xdg-open;
// anything else is refused with a log line, so a link can never start a program or open a file.
#include <string>

namespace platform {

// True for the link forms the game opens: http, https, market and itms-apps links made only of
// the characters a URL may hold (letters, digits, -._~:/?#[]@!$&'()*+,;= and %XX escapes).
// Spaces, quotes, backslashes, backticks, control characters and raw non-ASCII bytes are refused:
// a program that passes the link through a shell or echo must not see anything to interpret.
bool IsOpenableLink(const std::string& url);

enum class LinkTarget {
    Desktop,  // links open on the desktop (when there is a desktop session), at most one a second
    LogOnly,  // links are logged and never opened (headless runs: nobody is watching)
};

// Opens URL when it is an openable link; otherwise logs the refusal.
void OpenLink(const std::string& url);
// Makes OpenLink the engine's link opener.
void InstallLinkOpener(LinkTarget target);

}  // namespace platform
