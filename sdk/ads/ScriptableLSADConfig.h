#pragma once
// The ad configuration: which network serves banners, interstitials and rewarded videos, and the
// ad-unit identifiers of the networks. Build data: the asset "LSAdConfigData" (a JSON object
// whose members are the fields below, platforms by name or number; members it lacks keep their
// defaults) and the identifier text "AndroidConfig/LSADLocalData" (one JSON object of strings).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace com::vettle::larkspurs {

class ScriptableLSADConfig {
public:
    // One numbering serves both lists: 2 is Mobgi and 3 is AdMob on both.
    enum class E_AndroidAdPlatform { NONE = 0, LSADSDK = 1, GOOGLE_ADMOB = 3 };
    enum class E_IOSAdPlatform { NONE = 0, MOBGI = 2, GOOGLE_ADMOB = 3 };

    static constexpr const char* kResourcePath = "LSAdConfigData";
    static constexpr const char* kLocalDataPath = "AndroidConfig/LSADLocalData";

    static constexpr const char* BANNER_SUFFIX = ".banner";
    static constexpr const char* APPID_SUFFIX = ".appid";
    static constexpr const char* INST_SUFFIX = ".inst";
    static constexpr const char* VIDEO_SUFFIX = ".video";
    static constexpr const char* VERSION_SUFFIX = ".version";
    static constexpr const char* CHANNEL_SUFFIX = ".channel";
    static constexpr const char* TAG_MOBGI = "mobgi";
    static constexpr const char* TAG_INMOBI = "inmobi";
    static constexpr const char* TAG_ADMOB = "admob";
    static constexpr const char* TAG_TAPDB = "tapdb";
    static constexpr const char* TAG_LSAD = "lsad";

    E_AndroidAdPlatform AndroidBannerPlatform = E_AndroidAdPlatform::LSADSDK;
    E_IOSAdPlatform IOSBannerPlatform = E_IOSAdPlatform::GOOGLE_ADMOB;
    E_AndroidAdPlatform AndroidInstPlatform = E_AndroidAdPlatform::LSADSDK;
    E_IOSAdPlatform IOSInstPlatform = E_IOSAdPlatform::GOOGLE_ADMOB;
    E_AndroidAdPlatform AndroidVideoPlatform = E_AndroidAdPlatform::LSADSDK;
    E_IOSAdPlatform IOSVideoAdPlatform = E_IOSAdPlatform::MOBGI;

    // Reads the asset "LSAdConfigData"; null when it is missing or unreadable (logged).
    static std::shared_ptr<ScriptableLSADConfig> LoadFromResource(const std::string& path);
    // Reads the asset's text; null (and an error in ERROR) when it is not a configuration.
    static std::shared_ptr<ScriptableLSADConfig> FromText(std::string_view text, std::string& error);

    // Fills the identifiers from "AndroidConfig/LSADLocalData". A missing text leaves them as they
    // are; a malformed one is logged as an error and leaves them as they are too.
    void LoadConfigureJson();
    // Same, from TEXT.
    void LoadConfigureJsonText(std::string_view text);
    // The value stored under KEY compared without regard to case; none when absent.
    std::optional<std::string> GetAdConfigureID(std::string_view key) const;
    const std::map<std::string, std::string>& AdConfigureIDs() const { return AdConfigureIDs_; }

private:
    std::map<std::string, std::string> AdConfigureIDs_;
};

}  // namespace com::vettle::larkspurs
