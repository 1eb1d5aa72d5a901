/*
 * Answers the engine's platform questions by forwarding them to the browser layer, adding the
 * rules for the data folder: when it may be used and which file changes are saved.
 */
#include "platform/web/WebPlatform.h"

#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/backends/web/Browser.h"
#include "platform/desktop/LinkOpener.h"

namespace platform {
namespace {

class WebPlatform : public engine::Platform {
public:
    const char* Name() const override { return "browser"; }
    std::string Language() override {
        std::string tag = engine::web::Language();
        // An empty browser tag skips the locale lookup and reports "Unknown".
        return tag.empty() ? "Unknown" : engine::Application::LanguageFromLocale(tag);
    }
    std::string DefaultDataFolder() override { return kWebDataFolder; }
    bool LockDataFolder(const std::string& path, std::string& error) override {
        // The two failures set different messages, so the caller can tell a folder that cannot be
        // made from one held by another tab.
        if (!engine::fs::MakeDirs(path)) {
            error = "cannot create the data folder " + path;
            return false;
        }
        if (!engine::web::HoldsDataLock()) {
            error = "the data folder " + path + " is in use by another tab of the game";
            return false;
        }
        return true;
    }
    bool NetworkReachable() override { return engine::web::Online(); }
    void FilesChanged(const std::string& path) override {
        // The added slash keeps out siblings: "/data/save" is persisted, "/database/x" is not.
        if (path.rfind(std::string(kWebDataFolder) + "/", 0) == 0) engine::web::PersistFiles();
    }
    double Now() override { return engine::web::Now(); }
};

}  // namespace

std::unique_ptr<engine::Platform> MakeWebPlatform() {
    return std::make_unique<WebPlatform>();
}

void InstallWebLinkOpener() {
    // The desktop's link opener checks and paces links; what it hands on opens in a new tab
    // (WebOpen.cpp).
    InstallLinkOpener(LinkTarget::Desktop);
}

}  // namespace platform
