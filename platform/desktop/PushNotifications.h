#pragma once
// The push-notification client's desktop stand-in. A desktop has no push service: the client
// records its start-up and never delivers a notification unless one is simulated.
#include <functional>
#include <string>

namespace platform {

struct OSNotificationOpenedResult {
    std::string notificationId;
    std::string payload;
};

enum class OSNotificationDisplay { None, InAppAlert, Notification };

class PushNotifications {
public:
    class Builder {
    public:
        Builder& HandleNotificationOpened(std::function<void(const OSNotificationOpenedResult&)> handler);
        // Ends initialisation.
        void EndInit();

    private:
        friend class PushNotifications;
        std::string appId_;
    };

    // Begins initialisation with the app id (a UUID, 8-4-4-4-12 hex digits) and a sender number
    // (empty: none).
    static Builder& StartInit(const std::string& appId, const std::string& senderNumber);
    static void SetInFocusDisplaying(OSNotificationDisplay display);

    static bool isInitialized();
    static const std::string& appId();
    static OSNotificationDisplay inFocusDisplaying();
    // Delivers a notification-opened event to the registered handler (tests, debugging).
    static void SimulateOpened(const OSNotificationOpenedResult& result);
    static bool IsValidAppId(const std::string& id);
    static void Reset();
};

}  // namespace platform
