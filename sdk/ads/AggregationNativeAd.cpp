/*
 * Answers native-ad calls with no SDK behind them: each operation makes the receiver, some also
 * write a log line, and the queries return fixed values. No argument is read and nothing is
 * stored, so a result depends neither on the block id nor on earlier calls.
 */
#include "sdk/ads/AggregationNativeAd.h"

#include "engine/Log.h"
#include "engine/Registry.h"

namespace AggregationAdsSDK {
namespace {

void Note(const char* line) {
    AggregationNativeAd::InitReceiver();
    engine::Log(line);
}

}  // namespace

void AggregationNativeAd::InitSDK(const std::string&, const std::vector<std::string>&) {
    InitReceiver();
}
void AggregationNativeAd::SetDefaultLogPrint(bool) {
    InitReceiver();
}
void AggregationNativeAd::SetDebug(bool) {
    InitReceiver();
}
void AggregationNativeAd::SetWriteLogFile(bool) {
    InitReceiver();
}
void AggregationNativeAd::SetOptionInfo(const NativeAdExtraOptionInfo&) {
    InitReceiver();
}
void AggregationNativeAd::SetIsCanClick(const std::string&, bool) {
    InitReceiver();
}
void AggregationNativeAd::ReportNativeAdClick(const std::string&) {
    InitReceiver();
}
void AggregationNativeAd::ValidateIntergration() {
    Note("AggregationNativeAd:ValidateIntergration");
}
std::string AggregationNativeAd::GetCurrentSDKVersion() {
    Note("AggregationNativeAd:GetCurrentSDKVersion");
    return "";
}
void AggregationNativeAd::SetLogLevel(const std::string&) {
    Note("AggregationNativeAd:SetLogLevel");
}

// Builds a new record on each call, so a caller may change its copy. The blockid inside is the
// demonstration one, not the one asked for, and cannot be used to match a record to its request.
NativeAdDataInfo AggregationNativeAd::GetNativeAdData(const std::string&) {
    InitReceiver();
    NativeAdDataInfo info;
    info.blockid = "demo_blockid";
    info.adName = "demo_adName";
    info.title = "demo_title";
    info.iconLocalURL = "";
    info.mainfigureLocalImgUrls = {"", ""};
    info.descriptionText = "demo_descriptionText";
    info.rating = 5;
    info.actionLanguageText = "立即安装";
    return info;
}

// False is the fixed answer, not a sign that this particular report failed.
bool AggregationNativeAd::ReportNativeAdClose(const std::string&) {
    InitReceiver();
    return false;
}

bool AggregationNativeAd::ReportNativeAdShow(const std::string&, const std::vector<std::string>&,
                                             const NativeAdDetailsInfo&) {
    InitReceiver();
    return false;
}

}  // namespace AggregationAdsSDK

// The body binds no methods because no messages are sent to this receiver.
NR_REGISTER_COMPONENT(AggregationAdsSDK::AggregationNativeAd) {}
