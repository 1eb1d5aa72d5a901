#pragma once
// The ad template over the mobile-ads client (engine/MobileAds.h): banners, interstitials and
// rewarded videos from AdMob, with the unit ids of the ad configuration. It keeps the caller's
// actions until the ad closes, loads the next interstitial or video after each close, and loads
// again 10 seconds after a failed load while a budget of five reloads, shared by interstitials
// and videos, lasts.
//
// The client raises its events on its own thread; every handler here only hands its work to the
// main thread (Engine::PostToMainThread), where the actions run, new requests are made and the
// retry routines start. While an interstitial or a video is on screen the game is paused
// (LarkspursSystem::SetGamePauseActive), as the native ad SDK's messages pause it; the retry
// waits count real seconds, so a pause does not stretch them.
#include <memory>
#include <optional>
#include <string>

#include "engine/MobileAds.h"
#include "engine/Routine.h"
#include "sdk/ads/LarkspursAdTemplate.h"

namespace com::vettle::larkspurs {

class LarkspursAdmobAd : public LarkspursAdTemplate {
public:
    // The AdMob identifiers of the ad configuration; none when absent.
    struct AdmobConfig {
        static std::optional<std::string> GetAppId();
        static std::optional<std::string> GetBannerId();
        static std::optional<std::string> GetInstId();
        static std::optional<std::string> GetVideoId();
    };

    static constexpr int kRetryBudget = 5;
    static constexpr float kRetrySeconds = 10;

    void Init() override;
    void SetBannerListener(ILarkspursAdBannerListener* adBannerListener) override;
    void SetBannerLayout(LarkspursAdBannerGravity gravity, int width, int height) override;
    void RequestBanner() override;
    void RequestInterstitial() override;
    void RequestReward() override;
    bool IsVideoAdAvaliable() override;
    void ShowRewardAd(Action successCallback, Action failCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(Action successCallback, Action failCallback) override;

    // Lowers the flag of every identifier that is absent, empty or "0" (all four without an app id).
    void CheckAllID();

    // The client's events, on the main thread.
    void HandleOnBannerAdLoaded();
    void HandleOnBannerAdFailedToLoad(const std::string& message);
    void HandleOnBannerAdOpened();
    void HandleOnBannerAdClosed();
    void HandleOnInstAdLoaded();
    void HandleOnInstAdFailedToLoad(const std::string& message);
    void HandleOnInstAdOpened();
    void HandleOnInstAdClosed();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoClosed();

    bool Initialized() const { return mInitialized; }
    bool HasAppId() const { return bHasAppId; }
    bool HasBannerId() const { return bHasBannerId; }
    bool HasInstId() const { return bHasInstId; }
    bool HasVideoId() const { return bHasVideoId; }
    engine::AdPosition BannerPosition() const { return baseGravity; }
    engine::AdSize BannerSize() const { return baseAdSize; }
    bool HasBannerView() const { return bannerView != nullptr; }
    // Reloads after failed loads still to come.
    int RetryBudget() const { return inst_retry_times; }

protected:
    void OnDestroy() override;

private:
    // An event handler for the client's thread: it posts HANDLER to the main thread.
    std::function<void()> OnMain(void (LarkspursAdmobAd::*handler)());
    std::function<void(const std::string&)> OnMain(void (LarkspursAdmobAd::*handler)(const std::string&));
    void PauseForAd();
    void ResumeAfterAd();
    void DestroyInterstitial();
    engine::Routine InstReloadRoutine();
    engine::Routine VideoReloadRoutine();

    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::RewardedVideoAd> rewardBasedVideoAd;
    std::optional<engine::AdRequest> interstirialRequest;
    bool mInitialized = false;
    bool bHasAppId = true;
    bool bHasBannerId = true;
    bool bHasInstId = true;
    bool bHasVideoId = true;
    ILarkspursAdBannerListener* larkspursAdBannerListener = nullptr;
    engine::AdPosition baseGravity = engine::AdPosition::Bottom;
    engine::AdSize baseAdSize = engine::AdSize::Banner;
    bool isInstOpened = false;
    bool videoSubscribed = false;
    bool pausedForAd = false;
    Action onVideoComplete;
    Action onVideoFail;
    Action onInstComplete;
    Action onInstFail;
    int inst_retry_times = kRetryBudget;
};

}  // namespace com::vettle::larkspurs
