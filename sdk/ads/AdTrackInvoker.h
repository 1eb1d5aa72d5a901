#pragma once
// The ad-tracking interface, platform-neutral in this build: the reports go nowhere. Its
// receiver, made only by InitReceiver, is "AdTrackManager".
#include <string>

#include "sdk/ads/AdReceiver.h"

namespace Ads {

class AdTrackInvoker : public com::vettle::larkspurs::AdReceiver<AdTrackInvoker> {
public:
    static constexpr const char* kObjectName = "AdTrackManager";

    static void ReportOpenTrack(const std::string& appkey) {}
    static void ReportLoginTrack(const std::string& appkey) {}
};

}  // namespace Ads
