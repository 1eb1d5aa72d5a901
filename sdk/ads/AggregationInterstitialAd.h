/*
 * Declares static operations for the game to call and instance methods that take the result
 * messages. The two sides meet in the static listener members: game code fills them, and the
 * message methods read them. Operations with an empty body here neither log nor make the receiver,
 * so a program that uses only those has to call InitReceiver or SetInterstitialListener before
 * messages can arrive.
 */
#pragma once
// The aggregation ad SDK's interstitial wrapper, platform-neutral in this build (see
// AggregationBannerAd.h); its receiver is "AggregationInterstitialAd".
#include <functional>
#include <string>

#include "sdk/ads/AdReceiver.h"

namespace AggregationAdsSDK {

// Level names in the text form that SetLogLevel takes; this build does not read that argument.
struct AggregationInterstitialAdLogLevel {
    static constexpr const char* LOG_INFO = "LOG_INFO";
    static constexpr const char* LOG_DEBUG = "LOG_DEBUG";
    static constexpr const char* LOG_ERROR = "LOG_ERROR";
};

// Names for a listener to compare with its first argument. The delivery code does not check
// against them, so any other name is passed on unchanged.
struct AggregationInterstitialAdCallback {
    static constexpr const char* AggregationInterstitialDismissScreen = "AggregationInterstitialDismissScreen";
    static constexpr const char* AggregationInterstitialPresentScreen = "AggregationInterstitialPresentScreen";
};

using AdInterstitialListenerType =
    std::function<void(const std::string& interstitialCallbackFunction, const std::string& blockid)>;
using InterstitialAdListener2 = std::function<void(const std::string&, const std::string&)>;
using InterstitialAdListener3 = std::function<void(const std::string&, const std::string&, const std::string&)>;

class AggregationInterstitialAd : public com::vettle::larkspurs::AdReceiver<AggregationInterstitialAd> {
public:
    // Also heads the warning for a malformed message, as in
    // "[AggregationInterstitialAd]SetCallback dropped: ...".
    static constexpr const char* kObjectName = "AggregationInterstitialAd";

    // Logs the runtime's version; makes no receiver.
    static void InitSDK(const std::string& appkey);
    static void SetDefaultLogPrint(bool isEnable) {}
    static void SetDebug(bool isDebug) {}
    static void SetWriteLogFile(bool isWrite) {}
    static void ValidateIntergration();
    // The listeners given here are not kept.
    static void ShowCache(const std::string& blockid) {}
    static void ShowCache(const std::string& blockid, InterstitialAdListener2 didPresent,
                          InterstitialAdListener2 didDismiss, InterstitialAdListener3 showFail) {}
    static void Preload(const std::string& blockid) {}
    // As with ShowCache, the listener is discarded: InterstitialAdLoadFailListener keeps whatever
    // it held before.
    static void Preload(const std::string& blockid, InterstitialAdListener3 loadFail) {}
    static bool IsAvailable(const std::string& blockid);
    static void SetLogLevel(const std::string& logLevel);
    static void SetGameVersion(const std::string& gameVersion);
    static void SetInterstitialListener(AdInterstitialListenerType listener);

    // Calls AdInterstitialListener when it is set.
    static void SetInterstitialStateAndBlockid(const std::string& interstitialCallbackFunction,
                                               const std::string& blockid);

    // Result messages.
    void SetCallback(std::string message);            // callback function name "," blockid
    void SetLoadFailCallback(std::string message);    // three fields joined by "<&&>"
    void SetShowFailCallback(std::string message);    // three fields
    void SetDidPresentCallback(std::string message);  // two fields
    void SetDidDismissCallback(std::string message);  // two fields

    // Static, so the listener belongs to the class and does not depend on the life of a receiver
    // object.
    static inline AdInterstitialListenerType AdInterstitialListener;
    // No method of this class assigns this listener or the three below. They stay empty until code
    // sets the public members directly, and until then their messages are dropped.
    static inline InterstitialAdListener3 InterstitialAdLoadFailListener;
    static inline InterstitialAdListener3 InterstitialAdShowFailListener;
    static inline InterstitialAdListener2 InterstitialAdDidPresentListener;
    static inline InterstitialAdListener2 InterstitialAdDidDismissListener;
};

}  // namespace AggregationAdsSDK
