/*
 * Gathers the push settings in a builder and passes them to the service the platform installed.
 * The service pointer is the only shared state, looked up at the moment of each call. SetService
 * therefore has to come first: settings given earlier are dropped, not kept for a later service.
 */
#include "engine/PushNotifications.h"

#include "engine/Log.h"

namespace engine {
namespace {
std::shared_ptr<PushService>& Installed() {
    static std::shared_ptr<PushService> service;
    return service;
}
}  // namespace

PushNotifications::Builder PushNotifications::StartInit(const std::string& appId, const std::string& senderNumber) {
    Builder builder;
    builder.appId_ = appId;
    builder.senderNumber_ = senderNumber;
    return builder;
}

PushNotifications::Builder& PushNotifications::Builder::HandleNotificationOpened(PushOpenedHandler handler) {
    opened_ = std::move(handler);
    return *this;
}

void PushNotifications::Builder::EndInit() {
    if (PushService* s = service())
        s->Start(appId_, senderNumber_, std::move(opened_));
    else
        Log("Push: no push service on this platform; notifications are off");
}

void PushNotifications::SetInFocusDisplaying(PushDisplay display) {
    if (PushService* s = service()) s->SetInFocusDisplaying(display);
}

void PushNotifications::SetService(std::shared_ptr<PushService> service) {
    Installed() = std::move(service);
}
PushService* PushNotifications::service() {
    return Installed().get();
}

}  // namespace engine
