#pragma once
// The push-notification client as the game sees it. Start-up begins initialisation with the
// service's app id, registers the handler for opened notifications, ends initialisation and
// chooses how a notification arriving while the app is in front is shown:
//
//   PushNotifications::StartInit(appId, "").HandleNotificationOpened(&OnOpened).EndInit();
//   PushNotifications::SetInFocusDisplaying(PushDisplay::Notification);
//
// The platform installs the service that does the work (SetService), as it installs the link
// opener. Without one, EndInit logs that notifications are off and nothing is ever delivered.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct PushNotificationOpened {
    std::string notificationId;
    std::string payload;
};

enum class PushDisplay { None, InAppAlert, Notification };

using PushOpenedHandler = std::function<void(const PushNotificationOpened&)>;

// What a platform provides.
class PushService {
public:
    virtual ~PushService() = default;
    // Starts the client for APP_ID (SENDER_NUMBER may be empty). OPENED runs on the main thread
    // when the player opens a notification; it may be empty.
    virtual void Start(const std::string& appId, const std::string& senderNumber, PushOpenedHandler opened) = 0;
    virtual void SetInFocusDisplaying(PushDisplay display) = 0;
};

class PushNotifications {
public:
    class Builder {
    public:
        Builder& HandleNotificationOpened(PushOpenedHandler handler);
        // Hands the collected settings to the installed service.
        void EndInit();

    private:
        friend class PushNotifications;
        std::string appId_;
        std::string senderNumber_;
        PushOpenedHandler opened_;
    };

    static Builder StartInit(const std::string& appId, const std::string& senderNumber);
    static void SetInFocusDisplaying(PushDisplay display);

    // Engine side: the platform's service (null: none).
    static void SetService(std::shared_ptr<PushService> service);
    static PushService* service();
};

}  // namespace engine
