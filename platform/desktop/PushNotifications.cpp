/*
 * Records a chained push start-up in one state shared by the static methods and the builder.
 * StartInit prepares the builder, HandleNotificationOpened stores the handler, and EndInit
 * publishes the app id and marks the client initialised. SimulateOpened then calls the stored
 * handler.
 */
#include "platform/desktop/PushNotifications.h"

#include <cctype>

#include "engine/Log.h"

namespace platform {
namespace {
struct State {
    PushNotifications::Builder builder;
    std::function<void(const OSNotificationOpenedResult&)> opened;
    bool initialized = false;
    std::string appId;
    OSNotificationDisplay display = OSNotificationDisplay::InAppAlert;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool PushNotifications::IsValidAppId(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

PushNotifications::Builder& PushNotifications::StartInit(const std::string& appId, const std::string&) {
    auto& s = S();
    // There is a single builder, so a new StartInit overwrites one still in progress, and
    // references returned earlier point to the new contents.
    s.builder = Builder{};
    s.builder.appId_ = appId;
    // A malformed id is logged but does not stop the start-up.
    if (!IsValidAppId(appId)) engine::LogError("Push: the app id setting is not a UUID");
    return s.builder;
}

PushNotifications::Builder& PushNotifications::Builder::HandleNotificationOpened(
    std::function<void(const OSNotificationOpenedResult&)> handler) {
    // Goes straight into the shared state, so the handler is live before EndInit and stays through
    // a later StartInit that sets none.
    S().opened = std::move(handler);
    return *this;
}

void PushNotifications::Builder::EndInit() {
    auto& s = S();
    // Until this point appId() still gives the previous id, or an empty string if there was none.
    s.appId = appId_;
    s.initialized = true;
    engine::Log("Push: started (no push service on this platform)");
}

void PushNotifications::SetInFocusDisplaying(OSNotificationDisplay display) { S().display = display; }
bool PushNotifications::isInitialized() { return S().initialized; }
const std::string& PushNotifications::appId() { return S().appId; }
OSNotificationDisplay PushNotifications::inFocusDisplaying() { return S().display; }

void PushNotifications::SimulateOpened(const OSNotificationOpenedResult& result) {
    if (S().opened) S().opened(result);
}

// Also drops the handler and puts the display mode back to InAppAlert.
void PushNotifications::Reset() { S() = State{}; }

}  // namespace platform
