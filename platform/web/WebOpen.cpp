// The page's side of DesktopOpen.h: what the desktop hands to xdg-open a page opens in a new tab
// when it is a link; a file (a shared picture) has nowhere to open in a page and is only logged.
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/backends/web/Browser.h"
#include "platform/desktop/DesktopOpen.h"
#include "platform/desktop/LinkOpener.h"

namespace platform {
namespace {

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

}  // namespace

bool HasDesktopSession() {
    return true;
}

bool OpenWithDesktop(const std::string& path) {
    if (auto& opener = Opener()) return opener(path);
    if (!IsOpenableLink(path)) {
        engine::Log("Browser: not opening " + path + " (a page opens links only)");
        return false;
    }
    engine::web::OpenInNewTab(path);
    return true;
}

void SetDesktopOpener(std::function<bool(const std::string&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace platform
