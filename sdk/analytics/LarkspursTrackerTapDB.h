#pragma once
// The analytics tracker plug-in over the service's native client library. It starts the
// service once, on a device only, from "TapdbConf.json", and records the user and the server.
#include <optional>

#include "sdk/analytics/LarkspursTrackerTemplate.h"
#include "sdk/analytics/QTapdbConfig.h"

namespace com::vettle::larkspurs {

class LarkspursTrackerTapDB : public LarkspursTrackerTemplate {
public:
    bool m_bInitialized = false;
    bool enableChargeRecord = true;
    std::optional<QTapdbConfig> mConfig;

    void Init() override;
    std::string GetChannelID() override;
    void SetChargeRecordEnabled(bool value) override { enableChargeRecord = value; }
    void RecordUser() override;
    void RecordServer(const std::string& serverName) override;
    void OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId, float price,
                                 const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId) override;
    void OnRecordPurchaseFail(const std::string& orderId, const std::string& productId) override;
    void OnRecordPurchaseSuccessOnly(const std::string& orderId, const std::string& productId, float price,
                                     const std::string& currencyType, const std::string& paymentMethod) override;

    // Whether this runs on a phone of the given kind rather than in the editor (tests pin it).
    static inline bool isEditor = false;

protected:
    void Start() override { Init(); }
    void OnDestroy() override;

private:
    bool ChargeRecordsOn() const;
};

}  // namespace com::vettle::larkspurs
