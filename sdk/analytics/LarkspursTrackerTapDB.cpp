/*
 * Forwards user, server and purchase events to the native analytics client by method name. Init
 * does its work once, on Android: it loads the configuration, starts the client with the app and
 * channel ids, then sends the user and the server, with the channel id as the server name.
 * Purchase calls pass a separate gate, ChargeRecordsOn, and prices go through Amount first. All of
 * them reach the client through CallClient, which logs native errors instead of passing them on.
 */
#include "sdk/analytics/LarkspursTrackerTapDB.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Registry.h"
#include "sdk/analytics/TapDBClient.h"
#include "sdk/core/LSCoreUtils.h"

namespace com::vettle::larkspurs {

namespace {

bool OnAndroid() {
    return !LarkspursTrackerTapDB::isEditor && engine::Application::platform() == engine::RuntimePlatform::Android;
}

// Analytics must never stop the game: a missing client or a failure inside it is logged.
template <class... A>
void CallClient(const char* method, A&&... args) {
    // Just NativeError is caught; other exceptions pass to the caller.
    try {
        engine::NativeClass(tapdb::kClientClass).CallStatic(method, std::forward<A>(args)...);
    } catch (const engine::NativeError& e) {
        engine::LogError(std::string("[Tapdb]") + method + " failed: " + e.what());
    }
}

// The price in cents, cut toward zero (0.99 gives 99). The float is first taken at four decimal
// places, so that 0.29, stored as 0.2899999..., still gives 29.
int Amount(float price) {
    // For 4.99, stored as about 4.9899998, the product rounds to 49900 and gives 499; 1.239 gives
    // 123.9, which is cut to 123.
    double hundredths = std::round(static_cast<double>(price) * 10000.0) / 100.0;
    return static_cast<int>(std::trunc(hundredths));
}

}  // namespace

void LarkspursTrackerTapDB::Init() {
    if (!OnAndroid() || m_bInitialized) return;
    // Set before the work, so a second Init, such as the one from Start after the manager's, does
    // not start the client twice.
    m_bInitialized = true;
    mConfig.emplace();
    mConfig->ReadConfig(LSCoreUtils::ReadTextFileFromAssets("TapdbConf.json"));
    const QConfigFile& config = mConfig->Config;
    CallClient("onStart", config.TapDB_Tracker_AppID, config.TapDB_Tracker_ChannelID, LSCoreUtils::GetAppVersion(),
               true);
    RecordUser();
    RecordServer(config.TapDB_Tracker_ChannelID);
}

std::string LarkspursTrackerTapDB::GetChannelID() {
    // Before Init, or off Android, the fixed id below is returned; afterwards the configured one,
    // which is empty when the file did not parse.
    if (m_bInitialized && mConfig) return mConfig->Config.TapDB_Tracker_ChannelID;
    return "ostrel8";
}

void LarkspursTrackerTapDB::RecordUser() {
    std::string userId = "android" + LSCoreUtils::GetDeviceCRC();
    CallClient("setUser", userId, tapdb::TGTTypeRegistered, tapdb::TGTSexMale, 0, userId);
}

void LarkspursTrackerTapDB::RecordServer(const std::string& serverName) {
    CallClient("setServer", serverName);
}

void LarkspursTrackerTapDB::OnDestroy() {
    if (OnAndroid()) CallClient("onStop");
}

// Wider than OnAndroid: purchases are recorded on iPhone as well, as long as the charge switch is
// on.
bool LarkspursTrackerTapDB::ChargeRecordsOn() const {
    auto platform = engine::Application::platform();
    return enableChargeRecord && !isEditor &&
           (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer);
}

void LarkspursTrackerTapDB::OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId,
                                                    float price, const std::string& currencyType,
                                                    const std::string& paymentMethod) {
    if (!ChargeRecordsOn()) return;
    engine::LogWarning("Tapdb::OnRecordPurchaseRequest()");
    CallClient("onChargeRequest", orderId, productId, Amount(price), currencyType, 1, paymentMethod);
}

// The product id belongs to the shared interface but is not sent; the client gets the order id
// alone.
void LarkspursTrackerTapDB::OnRecordPurchaseSuccess(const std::string& orderId, const std::string&) {
    if (!ChargeRecordsOn()) return;
    engine::LogWarning("Tapdb::OnRecordPurchaseSuccsee()");
    CallClient("onChargeSuccess", orderId);
}

void LarkspursTrackerTapDB::OnRecordPurchaseFail(const std::string& orderId, const std::string&) {
    if (!ChargeRecordsOn()) return;
    engine::LogWarning("Tapdb::OnRecordPurchaseFail()");
    CallClient("onChargeFail", orderId, "Fail");
}

void LarkspursTrackerTapDB::OnRecordPurchaseSuccessOnly(const std::string& orderId, const std::string& productId,
                                                        float price, const std::string& currencyType,
                                                        const std::string& paymentMethod) {
    if (!ChargeRecordsOn()) return;
    engine::LogWarning("Tapdb::OnRecordPurchaseSuccessOnly()");
    CallClient("onChargeOnlySuccess", orderId, productId, Amount(price), currencyType, 1, paymentMethod);
}

}  // namespace com::vettle::larkspurs

using com::vettle::larkspurs::LarkspursTrackerTapDB;
NR_REGISTER_COMPONENT(LarkspursTrackerTapDB) {}
