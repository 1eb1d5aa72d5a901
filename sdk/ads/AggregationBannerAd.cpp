/*
 * Stands in for the banner part of an aggregation ad SDK: the control calls request no ad, they
 * only make sure the receiver object exists and in some cases log a line. Listeners are stored by
 * the setters. A message sent to the receiver reaches one of the callback methods by its
 * registered name, is split into fields and passed on to the matching listener.
 */
#include "sdk/ads/AggregationBannerAd.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "sdk/ads/AggregationMessage.h"

namespace AggregationAdsSDK {
namespace {

// The receiver comes first, so even a call that does nothing else leaves an object for messages to
// arrive at. Repeated calls are harmless, as InitReceiver returns early while its instance exists.
void Note(const char* line) {
    AggregationBannerAd::InitReceiver();
    engine::Log(line);
}

// Hands the first two fields to LISTENER, when it is set and the message has them.
void Deliver2(const char* method, const std::string& message,
              const std::function<void(const std::string&, const std::string&)>& listener) {
    // With nobody listening the message is not even parsed.
    if (!listener) return;
    if (auto f = ReadFields(AggregationBannerAd::kObjectName, method, message, kFieldSeparator, 2))
        listener((*f)[0], (*f)[1]);
}

}  // namespace

void AggregationBannerAd::InitSDK(const std::string&, const std::vector<std::string>&) {
    Note("AggregationBannerAd:InitSDK");
}
void AggregationBannerAd::LoadAndShow(const std::string&) {
    Note("AggregationBannerAd:LoadAndShow");
}
// Callers get an empty string, so they must not expect a version number to parse.
std::string AggregationBannerAd::GetCurrentSDKVersion() {
    Note("AggregationBannerAd:GetCurrentSDKVersion");
    return "";
}
void AggregationBannerAd::ValidateIntergration() {
    Note("AggregationBannerAd:ValidateIntergration");
}
// The switch is ignored and, unlike the calls that use Note, leaves no log line.
void AggregationBannerAd::SetDebug(bool) {
    InitReceiver();
}
void AggregationBannerAd::SetDefaultLogPrint(bool) {
    InitReceiver();
}
void AggregationBannerAd::SetWriteLogFile(bool) {
    InitReceiver();
}
void AggregationBannerAd::SetLogLevel(const std::string&) {
    Note("AggregationBannerAd:SetLogLevel");
}

// Each setter replaces the earlier listener. Passing an empty function turns delivery off, because
// the callbacks test the listener before use.
void AggregationBannerAd::SetBannerAdLoadSuccessListener(BannerAdLoadSuccessListener listener) {
    InitReceiver();
    bannerAdLoadSuccessListener = std::move(listener);
}
void AggregationBannerAd::SetBannerAdLoadFailListener(BannerAdLoadFailListener listener) {
    InitReceiver();
    bannerAdLoadFailListener = std::move(listener);
}
void AggregationBannerAd::SetBannerAdDidPresentListener(BannerAdDidPresentListener listener) {
    InitReceiver();
    bannerAdDidPresentListener = std::move(listener);
}
void AggregationBannerAd::SetBannerAdDidClickedListener(BannerAdDidClickedListener listener) {
    InitReceiver();
    bannerAdDidClickedListener = std::move(listener);
}
void AggregationBannerAd::SetBannerAdDidDismissListener(BannerAdDidDismissListener listener) {
    InitReceiver();
    bannerAdDidDismissListener = std::move(listener);
}

void AggregationBannerAd::SetBannerAdLoadSuccessCallback(std::string message) {
    Deliver2("SetBannerAdLoadSuccessCallback", message, bannerAdLoadSuccessListener);
}

void AggregationBannerAd::SetBannerAdLoadFailCallback(std::string message) {
    if (!bannerAdLoadFailListener) return;
    // A failure message needs three fields, one more than Deliver2 reads. If they cannot be read,
    // the listener is not called.
    if (auto f = ReadFields(kObjectName, "SetBannerAdLoadFailCallback", message, kFieldSeparator, 3))
        bannerAdLoadFailListener((*f)[0], (*f)[1], (*f)[2]);
}

void AggregationBannerAd::SetBannerAdDidPresentCallback(std::string message) {
    Deliver2("SetBannerAdDidPresentCallback", message, bannerAdDidPresentListener);
}
void AggregationBannerAd::SetBannerAdDidClickedCallback(std::string message) {
    Deliver2("SetBannerAdDidClickedCallback", message, bannerAdDidClickedListener);
}
void AggregationBannerAd::SetBannerAdDidDismissCallback(std::string message) {
    Deliver2("SetBannerAdDidDismissCallback", message, bannerAdDidDismissListener);
}

}  // namespace AggregationAdsSDK

using AggregationAdsSDK::AggregationBannerAd;
NR_REGISTER_COMPONENT(AggregationBannerAd) {
    // Messages find their method by these strings, so they must stay equal to the names the sender
    // uses, whatever the C++ methods are called.
    type.Method("SetBannerAdLoadSuccessCallback", &AggregationBannerAd::SetBannerAdLoadSuccessCallback)
        .Method("SetBannerAdLoadFailCallback", &AggregationBannerAd::SetBannerAdLoadFailCallback)
        .Method("SetBannerAdDidPresentCallback", &AggregationBannerAd::SetBannerAdDidPresentCallback)
        .Method("SetBannerAdDidClickedCallback", &AggregationBannerAd::SetBannerAdDidClickedCallback)
        .Method("SetBannerAdDidDismissCallback", &AggregationBannerAd::SetBannerAdDidDismissCallback);
}
