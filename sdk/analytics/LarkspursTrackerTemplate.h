#pragma once
// Base of the analytics tracker plug-ins: a component whose operations report installs, users
// and purchases to an analytics service. Every operation does nothing here.
#include <string>

#include "engine/Object.h"

namespace com::vettle::larkspurs {

class LarkspursTrackerTemplate : public engine::Component {
public:
    virtual void Init() {}
    virtual std::string GetChannelID() { return "ostrel8"; }
    virtual void SetChargeRecordEnabled(bool value) {}
    virtual void RecordUser() {}
    virtual void RecordServer(const std::string& serverName) {}
    virtual void OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId, float price,
                                         const std::string& currencyType, const std::string& paymentMethod) {}
    virtual void OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId) {}
    virtual void OnRecordPurchaseFail(const std::string& orderId, const std::string& productId) {}
    virtual void OnRecordPurchaseSuccessOnly(const std::string& orderId, const std::string& productId, float price,
                                             const std::string& currencyType, const std::string& paymentMethod) {}
};

}  // namespace com::vettle::larkspurs
