/*
 * Decides when banners, interstitials and reward videos are requested and shown, and forwards the
 * work to the ad manager's plugins. Init has to come first: it reads the stored removal flag,
 * starts the ad manager and requests every kind of ad. Two flags then steer the other methods:
 * isInit says the ad manager was started, and isAdRemoved that the player no longer gets ads. The
 * interstitial frequency, mDefaultInstCounter, changes only when a positive rate arrives.
 */
#include "sdk/ads/GameAdManager.h"

#include <charconv>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Screen.h"
#include "sdk/ads/LarkspursAdMgr.h"
#include "sdk/ads/OstrelAdAdc.h"
#include "sdk/analytics/LarkspursTrackerMgr.h"
#include "sdk/core/LSCoreUtils.h"
#include "sdk/core/LarkspursSettings.h"
#include "sdk/core/XPlayerPrefs.h"

using com::vettle::larkspurs::LarkspursAdBannerGravity;
using com::vettle::larkspurs::LarkspursAdMgr;
using com::vettle::larkspurs::LarkspursSettings;
using com::vettle::larkspurs::LarkspursTrackerMgr;
using com::vettle::larkspurs::LSCoreUtils;
using com::vettle::larkspurs::OstrelAdAdc;
using com::vettle::larkspurs::WebAdInfo;
using com::vettle::larkspurs::XPlayerPrefs;

namespace {
LarkspursAdMgr& AdMgr() {
    return *LarkspursAdMgr::Instance();
}
}  // namespace

// Apart from surrounding white space and a leading plus, the whole text must be one number: " +3 "
// gives 3, while "3x", an empty text or a value too large for an int gives 0. Callers take zero or
// less as no usable rate.
int GameAdManager::ParseShowRate(const std::string& text) {
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    // from_chars accepts a minus but no plus, so the plus is skipped by hand.
    if (begin < end && text[begin] == '+') ++begin;
    int rate = 0;
    auto [stop, ec] = std::from_chars(text.data() + begin, text.data() + end, rate);
    if (ec != std::errc() || stop != text.data() + end || begin == end) return 0;
    return rate;
}

// "0" or "abc" returns false and leaves the current frequency in force.
bool GameAdManager::ApplyShowRate(const std::string& cfgShowRate) {
    int rate = ParseShowRate(cfgShowRate);
    if (rate <= 0) return false;
    mDefaultInstCounter = rate;
    return true;
}

void GameAdManager::Init() {
    isAdRemoved = XPlayerPrefs::GetInt("ls_ad_remove", 0) == 1;
    // isInit stays false here, so later requests, banners and interstitials are turned away as
    // well.
    if (isAdRemoved) return;
    engine::Log("GameAdManager init");
    // Must be set before RequestAds, which gives up while it is false.
    isInit = true;
    AdMgr().Init();
    RequestAds();
}

void GameAdManager::FetchAdConfig() {
    std::string channel = LarkspursTrackerMgr::Instance()->GetChannelID();
    std::string package = LarkspursSettings::houseAdPackageName;
    if (LarkspursSettings::houseAdServiceURL.empty()) {
        engine::Log("[FetchAdConfig] no house-ad service is set for this build; the frequency stays " +
                    std::to_string(mDefaultInstCounter));
        return;
    }
    // Without a network the request could only fail: it is not made.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        engine::LogError("[FetchAdConfig] ERROR network not reachable");
        return;
    }
    // The answer comes through callbacks, so package and channel are captured by value and outlive
    // this call. An empty answer, an unusable rate or an error leaves the frequency as it was.
    OstrelAdAdc::FetchOstrelAdcInfo(
        package, channel,
        [package, channel](const std::optional<WebAdInfo>& info) {
            if (!info) return;
            int count = ParseShowRate(info->cfg_show_rate);
            if (count <= 0) return;
            engine::LogWarning("[FetchAdConfig] fetch adc info, inst count :" + std::to_string(count) +
                               ", bundleID:" + package + ", channelID:" + channel);
            mDefaultInstCounter = count;
        },
        [](const std::string& err) { engine::LogError("[FetchAdConfig] ERROR " + err); });
}

void GameAdManager::RequestAds() {
    if (!isInit) {
        engine::LogError("GameAdManager is not init, return");
        return;
    }
    if (isAdRemoved) return;
    // The ad requests below do not wait for the configuration.
    FetchAdConfig();
    engine::Log("GameAdManager RequestAds");
    auto* banner = AdMgr().GetBannerPlugin();
    banner->SetBannerLayout(LarkspursAdBannerGravity::BOTTOM, 320, 50);
    banner->RequestBanner();
    AdMgr().GetInstPlugin()->RequestInterstitial();
    AdMgr().GetRewardPlugin()->RequestReward();
}

// Banners need the ad manager started by Init: without it (ads removed at start, or before the
// SDK has started) the native side is never called, so a banner can neither appear nor be left
// behind.
void GameAdManager::ShowBanner() {
    if (isAdRemoved) return;
    engine::Log("[GameAdManager]Show Banner ad");
    if (!isInit) return;
    AdMgr().GetBannerPlugin()->ShowBanner();
}

// Does not test isAdRemoved, because SetAdRemove calls it with that flag already set.
void GameAdManager::RemoveBanner() {
    engine::Log("[GameAdManager]Remove Banner ad");
    if (!isInit) return;
    AdMgr().GetBannerPlugin()->HideBanner();
}

void GameAdManager::HideBannerForSeconds(int seconds) {
    if (isAdRemoved) return;
    engine::Log("Hide Banner ad");
    StartCoroutine(HideBannerRoutine(seconds));
}

// The two waits add up: with seconds = 5 the banner goes on the next frame and is shown again
// about 6 seconds later.
engine::Routine GameAdManager::HideBannerRoutine(int seconds) {
    co_await engine::NextFrame();
    AdMgr().GetBannerPlugin()->HideBanner();
    co_await engine::Seconds(float(seconds));
    co_await engine::Seconds(1);
    AdMgr().GetBannerPlugin()->ShowBanner();
}

void GameAdManager::ShowInterstitial() {
    if (!isInit) {
        engine::Log("GameAdManager is not init, return");
        return;
    }
    if (isAdRemoved) return;
    engine::Log("Show Interstitial ad");
    AdMgr().GetInstPlugin()->ShowInterstitial([] {}, [] {});
}

// With ads removed, the success action runs at once without a video. Otherwise a ready video takes
// over both actions, and with none ready the fail action runs before this returns.
void GameAdManager::ShowVideo(Action tempSuccessAction, Action failAction, NoVideoNotice notice) {
    // Wraps the caller's action, which may be empty, so that the screen returns to portrait after
    // every success, with or without a video.
    Action success = [tempSuccessAction] {
        if (tempSuccessAction) tempSuccessAction();
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    };
    if (isAdRemoved) {
        engine::Log("video ad is removed, pass");
        success();
        return;
    }
    engine::Log("Show video ad");
    auto* reward = AdMgr().GetRewardPlugin();
    if (reward->IsVideoAdAvaliable()) {
        reward->ShowRewardAd(std::move(success), std::move(failAction));
        return;
    }
    // The notice only decides whether the player sees a dialog; the fail action runs either way.
    if (notice == NoVideoNotice::Alert) LSCoreUtils::ShowAlertDialog("网络错误", "暂时无法显示广告，请稍后重试");
    if (failAction) failAction();
}

bool GameAdManager::getRewardOK() {
    return AdMgr().GetRewardPlugin()->IsVideoAdAvaliable();
}

// Reads the stored value again and refreshes the cached flag that the other methods test. Only a
// stored 1 counts as removed.
bool GameAdManager::IsAdRemoved() {
    isAdRemoved = XPlayerPrefs::GetInt("ls_ad_remove", 0) == 1;
    return isAdRemoved;
}

// A banner on screen when the removal is bought goes at once, not at the next screen.
void GameAdManager::SetAdRemove(bool removed) {
    // Passing false only clears the flag: no banner is brought back, and if ads were removed at
    // start, Init must run again before any are requested.
    XPlayerPrefs::SetInt("ls_ad_remove", removed ? 1 : 0);
    XPlayerPrefs::Save();
    isAdRemoved = removed;
    if (removed) RemoveBanner();
}

NR_REGISTER_COMPONENT(GameAdManager) {}
