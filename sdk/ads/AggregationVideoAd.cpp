/*
 * Logs the rewarded-video operations and hands incoming messages to two listeners, one for state
 * and one for errors. Both setters make the receiver before storing, so the object that takes the
 * messages exists once a listener is in place.
 */
#include "sdk/ads/AggregationVideoAd.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "sdk/ads/AggregationMessage.h"

namespace AggregationAdsSDK {
namespace {

// Takes a std::string because some callers build their line at run time.
void Note(const std::string& line) {
    AggregationVideoAd::InitReceiver();
    engine::Log(line);
}

// SetDebug(true) logs "AggregationVideoAd:SetDebug:True".
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void AggregationVideoAd::InitSDK(const std::string&, const std::vector<std::string>&) {
    Note("AggregationVideoAd:InitSDK");
}
void AggregationVideoAd::SetDebug(bool isDebug) {
    Note(std::string("AggregationVideoAd:SetDebug:") + TrueFalse(isDebug));
}
void AggregationVideoAd::SetWriteLogFile(bool isWriteLogFile) {
    Note(std::string("AggregationVideoAd:SetWriteLogFile:") + TrueFalse(isWriteLogFile));
}
void AggregationVideoAd::Show(const std::string&) {
    Note("AggregationVideoAd:Show");
}
bool AggregationVideoAd::IsAvailable(const std::string&) {
    Note("AggregationVideoAd:IsAvailable");
    return false;
}
void AggregationVideoAd::ValidateIntergration() {
    Note("AggregationVideoAd:ValidateIntergration");
}
void AggregationVideoAd::SetVideoAdListener(VideoAdListener listener) {
    InitReceiver();
    videoAdListener = std::move(listener);
}
void AggregationVideoAd::SetVideoAdErrorMsgListener(VideoAdErrorMsgListener listener) {
    InitReceiver();
    videoAdErrorMsgListener = std::move(listener);
}

void AggregationVideoAd::SetCallbackForBlockid(const std::string& msg, const std::string& blockid) {
    if (videoAdListener) videoAdListener(msg, blockid);
}

// "X,42" becomes msg "X" and blockid "42". With no listener the method returns before cutting, so
// a malformed message is not logged either.
void AggregationVideoAd::SetCallback(std::string message) {
    if (!videoAdListener) return;
    if (auto f = ReadFields(kObjectName, "SetCallback", message, kStateSeparator, 2))
        SetCallbackForBlockid((*f)[0], (*f)[1]);
}

// The text is not cut, so commas in it survive, and even an empty message is delivered.
void AggregationVideoAd::SetErrorMsgCallback(std::string message) {
    if (videoAdErrorMsgListener) videoAdErrorMsgListener(message);
}

}  // namespace AggregationAdsSDK

using AggregationAdsSDK::AggregationVideoAd;
// Only these two methods can be reached by name.
NR_REGISTER_COMPONENT(AggregationVideoAd) {
    type.Method("SetCallback", &AggregationVideoAd::SetCallback)
        .Method("SetErrorMsgCallback", &AggregationVideoAd::SetErrorMsgCallback);
}
