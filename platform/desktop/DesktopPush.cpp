/*
 * Keeps the start-up settings of a push service in one object and passes simulated openings to the
 * handler given at start. InstallPushService gives the engine and the caller the same shared
 * object, so what the engine sets can be read back by the caller.
 */
#include "platform/desktop/DesktopPush.h"

#include <cctype>

#include "engine/Log.h"

namespace platform {

bool DesktopPush::IsValidAppId(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

void DesktopPush::Start(const std::string& appId, const std::string&, engine::PushOpenedHandler opened) {
    // A bad id is only logged; it is still recorded and the service still counts as initialised.
    if (!IsValidAppId(appId)) engine::LogError("Push: the app id setting is not a UUID");
    appId_ = appId;
    opened_ = std::move(opened);
    initialized_ = true;
    engine::Log("Push: started (no push service on this platform)");
}

void DesktopPush::SimulateOpened(const engine::PushNotificationOpened& result) const {
    // Before Start, or with an empty handler, the event is dropped.
    if (opened_) opened_(result);
}

std::shared_ptr<DesktopPush> InstallPushService() {
    auto service = std::make_shared<DesktopPush>();
    engine::PushNotifications::SetService(service);
    return service;
}

}  // namespace platform
