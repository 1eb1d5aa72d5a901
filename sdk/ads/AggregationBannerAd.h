#pragma once
// The aggregation ad SDK's banner wrapper, platform-neutral in this build: its operations reach no
// native SDK (they make the receiver, write their log line and return fixed values); its receiver
// "AggregationBannerAd" hands the fields of the SDK's result messages to the registered listeners.
#include <functional>
#include <string>
#include <vector>

#include "sdk/ads/AdReceiver.h"

namespace AggregationAdsSDK {

struct AggregationBannerAdLogLevel {
    static constexpr const char* LOG_INFO = "LOG_INFO";
    static constexpr const char* LOG_DEBUG = "LOG_DEBUG";
    static constexpr const char* LOG_ERROR = "LOG_ERROR";
};

using BannerAdLoadSuccessListener = std::function<void(const std::string& blockid, const std::string& platName)>;
using BannerAdLoadFailListener =
    std::function<void(const std::string& blockid, const std::string& platName, const std::string& errormsg)>;
using BannerAdDidPresentListener = std::function<void(const std::string& blockid, const std::string& platName)>;
using BannerAdDidClickedListener = std::function<void(const std::string& blockid, const std::string& platName)>;
using BannerAdDidDismissListener = std::function<void(const std::string& blockid, const std::string& platName)>;

class AggregationBannerAd : public com::vettle::larkspurs::AdReceiver<AggregationBannerAd> {
public:
    static constexpr const char* kObjectName = "AggregationBannerAd";

    static void InitSDK(const std::string& appkey, const std::vector<std::string>& blockids);
    static void LoadAndShow(const std::string& blockid);
    static std::string GetCurrentSDKVersion();
    static void ValidateIntergration();
    static void SetDebug(bool isDebug);
    static void SetDefaultLogPrint(bool isEnable);
    static void SetWriteLogFile(bool isWrite);
    static void SetLogLevel(const std::string& logLevel);
    static void SetBannerAdLoadSuccessListener(BannerAdLoadSuccessListener listener);
    static void SetBannerAdLoadFailListener(BannerAdLoadFailListener listener);
    static void SetBannerAdDidPresentListener(BannerAdDidPresentListener listener);
    static void SetBannerAdDidClickedListener(BannerAdDidClickedListener listener);
    static void SetBannerAdDidDismissListener(BannerAdDidDismissListener listener);

    // Result messages: fields joined by "<&&>".
    void SetBannerAdLoadSuccessCallback(std::string message);  // blockid, platName
    void SetBannerAdLoadFailCallback(std::string message);     // blockid, platName, errormsg
    void SetBannerAdDidPresentCallback(std::string message);   // blockid, platName
    void SetBannerAdDidClickedCallback(std::string message);   // blockid, platName
    void SetBannerAdDidDismissCallback(std::string message);   // blockid, platName

    static inline BannerAdLoadSuccessListener bannerAdLoadSuccessListener;
    static inline BannerAdLoadFailListener bannerAdLoadFailListener;
    static inline BannerAdDidPresentListener bannerAdDidPresentListener;
    static inline BannerAdDidClickedListener bannerAdDidClickedListener;
    static inline BannerAdDidDismissListener bannerAdDidDismissListener;
};

}  // namespace AggregationAdsSDK
