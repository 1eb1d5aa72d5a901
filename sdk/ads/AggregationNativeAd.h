#pragma once
// The aggregation ad SDK's native-ad wrapper and its records, platform-neutral in this build
// (see AggregationBannerAd.h): GetNativeAdData returns a demonstration record. Its receiver is
// "AggregationNativeAd"; the SDK sends it no messages.
#include <string>
#include <vector>

#include "sdk/ads/AdReceiver.h"

namespace AggregationAdsSDK {

enum class NativeLogoLocation {
    NativeLogoTopLeft = 1,
    NativeLogoTopRight = 2,
    NativeLogoBottomLeft = 3,
    NativeLogoBottomRight = 4,
};

struct NativeAdDataInfo {
    std::string blockid;
    std::string adName;
    std::string title;
    std::string iconLocalURL;
    std::vector<std::string> mainfigureLocalImgUrls;
    std::string descriptionText;
    int rating = 0;
    std::string actionLanguageText;
};

struct NativeAdDetailsInfo {
    bool isGame = false;
};

struct NativeAdExtraOptionInfo {
    NativeLogoLocation logoLocation = NativeLogoLocation::NativeLogoTopLeft;
};

class AggregationNativeAd : public com::vettle::larkspurs::AdReceiver<AggregationNativeAd> {
public:
    static constexpr const char* kObjectName = "AggregationNativeAd";

    static void InitSDK(const std::string& appkey, const std::vector<std::string>& blockids);
    static void SetDefaultLogPrint(bool isEnable);
    static void SetDebug(bool isDebug);
    static void SetWriteLogFile(bool isWrite);
    static void SetOptionInfo(const NativeAdExtraOptionInfo& optionInfo);
    static void SetIsCanClick(const std::string& blockid, bool canClick);
    static void ReportNativeAdClick(const std::string& blockid);
    static void ValidateIntergration();
    static std::string GetCurrentSDKVersion();
    static void SetLogLevel(const std::string& logLevel);
    // The demonstration record, whatever the block id.
    static NativeAdDataInfo GetNativeAdData(const std::string& blockid);
    static bool ReportNativeAdClose(const std::string& blockid);
    static bool ReportNativeAdShow(const std::string& blockid, const std::vector<std::string>& location,
                                   const NativeAdDetailsInfo& detailsInfo);
};

}  // namespace AggregationAdsSDK
