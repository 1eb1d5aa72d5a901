#pragma once
// The cross-promotion interface: a "window" ad and template-based custom ads identified by block
// ids. Platform-neutral in this build: every operation returns at once with a fixed result and
// nothing reaches a native SDK. Its receiver, made only by InitReceiver, is "CrossPromoteAd".
#include <map>
#include <string>

#include "engine/Math.h"
#include "sdk/ads/AdReceiver.h"

namespace Ads {

struct CustomAdDataInfo {
    std::string title;
    std::string iconURL;
    std::string iconLocalURL;
    std::string descriptionText;
    std::string blockid;
};

// Values for the templateDefine argument.
struct CrossPromoteAdBannerTemplate {
    static constexpr const char* Template1 = "TEMPLATE1";
    static constexpr const char* Template2 = "TEMPLATE2";
    static constexpr const char* Template3 = "TEMPLATE3";
    static constexpr const char* Template4 = "TEMPLATE4";
};

// Placements on a 3 x 3 grid, row by row.
struct TemplateAdPosition {
    static inline int TOP_LEFT = 1;
    static inline int TOP_CENTER = 2;
    static inline int TOP_RIGHT = 3;
    static inline int MIDDLE_LEFT = 4;
    static inline int MIDDLE_CENTER = 5;
    static inline int MIDDLE_RIGHT = 6;
    static inline int BOTTOM_LEFT = 7;
    static inline int BOTTOM_CENTER = 8;
    static inline int BOTTOM_RIGHT = 9;
};

class CrossPromoteAd : public com::vettle::larkspurs::AdReceiver<CrossPromoteAd> {
public:
    static constexpr const char* kObjectName = "CrossPromoteAd";
    using ExtraInfo = std::map<std::string, std::string>;

    static void SetTestEnvironment() {}
    static void InitSDK(const std::string& appkey) {}
    static void PreloadCustomWindowAd(const std::string& windowBlockid, const std::string& listBlockid) {}
    static void SetDefaultLogPrint(bool isEnable) {}
    static bool IsWindowAdReady() { return true; }
    static void PresentWindowAd() {}
    static void LoadCustomBannerAdData(const std::string& blockid) {}
    static bool IsCustomAdReady(const std::string& blockid) { return true; }
    // Demonstration texts with the caller's block id.
    static CustomAdDataInfo GetCustomAdData(const std::string& blockid);
    static void ReportCustomAdClick(const std::string& blockid) {}
    static void ReportCustomAdClose(const std::string& blockid, bool useTemplate) {}
    static engine::Vec2 GetSizeForTemplate(const std::string& showTemplate) { return {0, 0}; }
    static void ShowCustomAd(const std::string& blockid, const std::string& templateDefine, engine::Vec2 pos,
                             engine::Vec2 size, const ExtraInfo& extraInfo) {}
    // POS takes a TemplateAdPosition value.
    static void ShowCustomAd(const std::string& blockid, const std::string& templateDefine, int pos,
                             const ExtraInfo& extraInfo) {}
    static void ReportCustomAdShow(const std::string& blockid) {}
};

}  // namespace Ads
