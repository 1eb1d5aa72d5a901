#pragma once
// The push-notification service's desktop stand-in. A desktop has no push service: it checks
// and records the start-up settings and delivers a notification only when one is simulated.
#include <string>

#include "engine/PushNotifications.h"

namespace platform {

class DesktopPush : public engine::PushService {
public:
    void Start(const std::string& appId, const std::string& senderNumber, engine::PushOpenedHandler opened) override;
    void SetInFocusDisplaying(engine::PushDisplay display) override { display_ = display; }

    bool isInitialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }
    engine::PushDisplay inFocusDisplaying() const { return display_; }
    // Delivers a notification-opened event to the registered handler (tests, debugging).
    void SimulateOpened(const engine::PushNotificationOpened& result) const;

    // An app id is a UUID: 8-4-4-4-12 hexadecimal digits.
    static bool IsValidAppId(const std::string& id);

private:
    bool initialized_ = false;
    std::string appId_;
    engine::PushDisplay display_ = engine::PushDisplay::InAppAlert;
    engine::PushOpenedHandler opened_;
};

// Makes a DesktopPush the engine's push service and returns it.
std::shared_ptr<DesktopPush> InstallPushService();

}  // namespace platform
