/*
 * Passes the interstitial messages that arrive at the receiver on to the registered listeners,
 * while the outgoing operations only log or return a fixed value. A message enters through a
 * method bound by name at the end of the file, is cut by ReadFields, and its leading fields go to
 * the matching static listener. A listener has to be set before its message arrives: without one
 * the message is dropped with no log line.
 */
#include "sdk/ads/AggregationInterstitialAd.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "sdk/ads/AggregationMessage.h"

namespace AggregationAdsSDK {
namespace {

// The receiver is made first, so even an operation that does nothing else leaves an object for
// messages to reach.
void Note(const char* line) {
    AggregationInterstitialAd::InitReceiver();
    engine::Log(line);
}

// The listener is tested before the message is cut, so a malformed message that nobody listens for
// gives no warning. ReadFields ensures two fields, which keeps both index reads in range:
// "a<&&>b<&&>c" calls the listener with "a" and "b".
void Deliver2(const char* method, const std::string& message, const InterstitialAdListener2& listener) {
    if (!listener) return;
    if (auto f = ReadFields(AggregationInterstitialAd::kObjectName, method, message, kFieldSeparator, 2))
        listener((*f)[0], (*f)[1]);
}

// Here "a<&&>b" is logged and dropped, while "a<&&>b<&&>" is delivered with an empty third
// argument.
void Deliver3(const char* method, const std::string& message, const InterstitialAdListener3& listener) {
    if (!listener) return;
    if (auto f = ReadFields(AggregationInterstitialAd::kObjectName, method, message, kFieldSeparator, 3))
        listener((*f)[0], (*f)[1], (*f)[2]);
}

}  // namespace

// The engine is built with the game: its version is the application's.
void AggregationInterstitialAd::InitSDK(const std::string&) {
    engine::Log("Version of the runtime: " + engine::Application::version());
}
void AggregationInterstitialAd::ValidateIntergration() {
    Note("AggregationInterstitialAd:ValidateIntergration");
}
bool AggregationInterstitialAd::IsAvailable(const std::string&) {
    Note("AggregationInterstitialAd:IsAvailable");
    return false;
}
void AggregationInterstitialAd::SetLogLevel(const std::string&) {
    Note("AggregationInterstitialAd:SetLogLevel");
}
void AggregationInterstitialAd::SetGameVersion(const std::string&) {
    Note("AggregationInterstitialAd:SetGameVersion");
}
// Replaces the earlier listener; passing an empty function turns delivery off, since it is tested
// before each call.
void AggregationInterstitialAd::SetInterstitialListener(AdInterstitialListenerType listener) {
    InitReceiver();
    AdInterstitialListener = std::move(listener);
}

void AggregationInterstitialAd::SetInterstitialStateAndBlockid(const std::string& interstitialCallbackFunction,
                                                               const std::string& blockid) {
    if (AdInterstitialListener) AdInterstitialListener(interstitialCallbackFunction, blockid);
}

// State messages are cut at a comma, not at "<&&>": "X,42" reaches the listener as "X" and "42".
void AggregationInterstitialAd::SetCallback(std::string message) {
    if (!AdInterstitialListener) return;
    if (auto f = ReadFields(kObjectName, "SetCallback", message, kStateSeparator, 2))
        SetInterstitialStateAndBlockid((*f)[0], (*f)[1]);
}
void AggregationInterstitialAd::SetLoadFailCallback(std::string message) {
    Deliver3("SetLoadFailCallback", message, InterstitialAdLoadFailListener);
}
void AggregationInterstitialAd::SetShowFailCallback(std::string message) {
    Deliver3("SetShowFailCallback", message, InterstitialAdShowFailListener);
}
void AggregationInterstitialAd::SetDidPresentCallback(std::string message) {
    Deliver2("SetDidPresentCallback", message, InterstitialAdDidPresentListener);
}
void AggregationInterstitialAd::SetDidDismissCallback(std::string message) {
    Deliver2("SetDidDismissCallback", message, InterstitialAdDidDismissListener);
}

}  // namespace AggregationAdsSDK

using AggregationAdsSDK::AggregationInterstitialAd;
// The strings are the names by which messages find these methods, so a renamed method must keep
// its string.
NR_REGISTER_COMPONENT(AggregationInterstitialAd) {
    type.Method("SetCallback", &AggregationInterstitialAd::SetCallback)
        .Method("SetLoadFailCallback", &AggregationInterstitialAd::SetLoadFailCallback)
        .Method("SetShowFailCallback", &AggregationInterstitialAd::SetShowFailCallback)
        .Method("SetDidPresentCallback", &AggregationInterstitialAd::SetDidPresentCallback)
        .Method("SetDidDismissCallback", &AggregationInterstitialAd::SetDidDismissCallback);
}
