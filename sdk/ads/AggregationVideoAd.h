/*
 * Declares the calls the game makes for rewarded video and the two message methods that answer
 * through static listeners. State messages pass from SetCallback through SetCallbackForBlockid to
 * videoAdListener, while error texts go straight to videoAdErrorMsgListener. Each listener is set
 * separately, and a message whose listener is empty is dropped.
 */
#pragma once
// The aggregation ad SDK's rewarded-video wrapper, platform-neutral in this build (see
// AggregationBannerAd.h); its receiver is "AggregationVideoAd".
#include <functional>
#include <string>
#include <vector>

#include "sdk/ads/AdReceiver.h"

namespace AggregationAdsSDK {

// Values for a listener to compare with its msg argument. Since msg is a std::string, == compares
// the characters and not the pointers.
struct AggregationVideoAdkCallback {
    static constexpr const char* PlayVideoAdError = "PlayVideoAdError";
    static constexpr const char* AggregationVideoAdCanSendReward = "AggregationVideoAdCanSendReward";
    static constexpr const char* AggregationVideoAdCannotSendReward = "AggregationVideoAdCannotSendReward";
};

using VideoAdListener = std::function<void(const std::string& msg, const std::string& blockid)>;
using VideoAdErrorMsgListener = std::function<void(const std::string& msg)>;

class AggregationVideoAd : public com::vettle::larkspurs::AdReceiver<AggregationVideoAd> {
public:
    static constexpr const char* kObjectName = "AggregationVideoAd";

    static void InitSDK(const std::string& appkey, const std::vector<std::string>& blockids);
    // Unlike SetDebug and SetWriteLogFile, this writes no line and makes no receiver.
    static void SetDefaultLogPrint(bool isEnable) {}
    static void SetDebug(bool isDebug);
    static void SetWriteLogFile(bool isWriteLogFile);
    static void Show(const std::string& blockid);
    static bool IsAvailable(const std::string& blockid);
    static void ValidateIntergration();
    static void SetVideoAdListener(VideoAdListener listener);
    static void SetVideoAdErrorMsgListener(VideoAdErrorMsgListener listener);

    // Calls videoAdListener when it is set.
    static void SetCallbackForBlockid(const std::string& msg, const std::string& blockid);

    // Result messages.
    void SetCallback(std::string message);          // msg "," blockid
    void SetErrorMsgCallback(std::string message);  // the whole message

    // Shared by the whole class: setting it again replaces the listener for every user.
    static inline VideoAdListener videoAdListener;
    static inline VideoAdErrorMsgListener videoAdErrorMsgListener;
};

}  // namespace AggregationAdsSDK
