/*
 * Sorts links by their scheme. Web links go straight to OpenLink, store links are first rewritten
 * to a web address, and whatever has no web page ends in a log line and a dialog. Scripts reach
 * this through the native class registered at static initialisation.
 */
#include "platform/desktop/WebLink.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "platform/desktop/AlertDialog.h"
#include "platform/desktop/LinkOpener.h"

namespace platform {
namespace {

constexpr const char* kClassName = "com.vettle.lsjniutils.webview.LSWebLink";

// Lower case lets "HTTPS:" match "https". The cast matters because tolower is undefined for
// negative char values. Without a colon the scheme is empty.
std::string SchemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return "";
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

std::string WebFallbackOf(const std::string& url) {
    std::string scheme = SchemeOf(url);
    if (scheme == "itms-apps" || scheme == "itms") return "https" + url.substr(scheme.size());
    if (scheme == "market") {
        auto at = url.find("id=");
        if (at == std::string::npos || url.find("//details?") == std::string::npos) return "";
        std::string id = url.substr(at + 3);
        id = id.substr(0, id.find('&'));
        if (id.empty()) return "";
        return "https://play.google.com/store/apps/details?id=" + id;
    }
    return "";
}

void OpenHpLink(const std::string& url) {
    std::string scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https") {
        OpenLink(url);
        return;
    }
    // The rewritten address still passes through OpenLink, so its checks apply to it too.
    if (std::string web = WebFallbackOf(url); !web.empty()) {
        engine::Log("[LSWebLink]" + scheme + " link " + url + " opens a store on a phone; opening its web page " + web);
        OpenLink(web);
        return;
    }
    engine::Log("[LSWebLink]" + url + " opens an app on a phone; this desktop has nothing to open it with");
    AlertDialogs::Show("Link", "This link opens an app on a phone:\n" + url);
}

void InstallWebLink() {
    engine::NativeClassDef def;
    def.name = kClassName;
    def.statics["OpenHpLink"] = [](const engine::NativeArgs& args) -> engine::NativeValue {
        OpenHpLink(engine::ArgString(args, 0));
        return {};
    };
    engine::NativeBridge::RegisterClass(std::move(def));
}

namespace {
[[maybe_unused]] const bool kRegistered = (InstallWebLink(), true);
}

}  // namespace platform
