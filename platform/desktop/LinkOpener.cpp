#include "platform/desktop/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/desktop/DesktopOpen.h"

namespace platform {

bool IsOpenableLink(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "http" || scheme == "https") return url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
    if (scheme == "market" || scheme == "itms-apps") return url.size() > colon + 1;
    return false;
}

void OpenLink(const std::string& url) {
    bool controlChars = std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (!IsOpenableLink(url) || controlChars) {
        engine::LogWarning("OpenURL: refused \"" + url + "\" (only http, https, market and itms-apps links open)");
        return;
    }
    engine::Log("OpenURL: " + url);
    OpenWithDesktop(url);
}

void InstallLinkOpener() { engine::Application::SetLinkOpener(&OpenLink); }

}  // namespace platform
