/*
 * Serves banners, interstitials and rewarded videos through the engine's mobile-ads client. Init
 * checks the configured ids and starts the client; the Request methods create or load ads, and the
 * Show methods keep the caller's actions until an ad event answers them. Ad events are posted to
 * the main thread by OnMain before they touch this component. Closing an interstitial or a video
 * requests the next one, and a failed load is retried after a delay while retries remain. The game
 * is paused while a full-screen ad is open.
 */
#include "sdk/ads/LarkspursAdmobAd.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "sdk/ads/LarkspursAdMgr.h"
#include "sdk/core/LarkspursSystem.h"

namespace com::vettle::larkspurs {
namespace {

std::optional<std::string> ConfiguredId(const char* key) {
    auto config = LarkspursAdMgr::GetConfig();
    if (!config) return std::nullopt;
    return config->GetAdConfigureID(key);
}

// An id counts as configured only when it is present, not empty and not "0", so "0" in the
// configuration turns that kind of ad off.
bool Usable(const std::optional<std::string>& id) {
    return id && !id->empty() && *id != "0";
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// Takes both actions of a show out and runs the one chosen: the other can no longer run for it.
void RunOne(LarkspursAdTemplate::Action& chosen, LarkspursAdTemplate::Action& other) {
    // The action is moved to a local and both members are emptied before it runs, so an action
    // that starts another show can store a new pair without having it wiped afterwards.
    auto run = std::move(chosen);
    chosen = nullptr;
    other = nullptr;
    if (run) run();
}

}  // namespace

std::optional<std::string> LarkspursAdmobAd::AdmobConfig::GetAppId() {
    return ConfiguredId("admob.appid");
}
std::optional<std::string> LarkspursAdmobAd::AdmobConfig::GetBannerId() {
    return ConfiguredId("admob.banner");
}
std::optional<std::string> LarkspursAdmobAd::AdmobConfig::GetInstId() {
    return ConfiguredId("admob.inst");
}
std::optional<std::string> LarkspursAdmobAd::AdmobConfig::GetVideoId() {
    return ConfiguredId("admob.video");
}

// Wraps a handler so that an event raised on any thread runs it later on the main thread. The
// reference is resolved only there, and the handler is skipped when the component is gone by then.
std::function<void()> LarkspursAdmobAd::OnMain(void (LarkspursAdmobAd::*handler)()) {
    return [self = engine::Ref<LarkspursAdmobAd>(this), handler] {
        engine::Engine::PostToMainThread([self, handler] {
            if (auto* ad = self.get()) (ad->*handler)();
        });
    };
}

std::function<void(const std::string&)> LarkspursAdmobAd::OnMain(
    void (LarkspursAdmobAd::*handler)(const std::string&)) {
    return [self = engine::Ref<LarkspursAdmobAd>(this), handler](const std::string& message) {
        // The message is captured by copy, since the caller's string may be gone when the posted
        // task runs.
        engine::Engine::PostToMainThread([self, handler, message] {
            if (auto* ad = self.get()) (ad->*handler)(message);
        });
    };
}

// Clears flags and does not set them again. The request methods dereference an id without testing
// it, relying on a flag that is still true after this check to mean that the id exists. Without a
// usable app id every kind is off.
void LarkspursAdmobAd::CheckAllID() {
    if (!Usable(AdmobConfig::GetAppId())) {
        bHasAppId = bHasBannerId = bHasInstId = bHasVideoId = false;
        return;
    }
    if (!Usable(AdmobConfig::GetBannerId())) bHasBannerId = false;
    if (!Usable(AdmobConfig::GetInstId())) bHasInstId = false;
    if (!Usable(AdmobConfig::GetVideoId())) bHasVideoId = false;
}

void LarkspursAdmobAd::Init() {
    // Must come before the app id is dereferenced below: bHasAppId is still true only if that id
    // is usable.
    CheckAllID();
    if (!bHasAppId) return;
    auto* client = engine::MobileAds::client();
    if (!client) {
        // Without a client nothing can load: every request stops and every show fails.
        engine::LogError("[Admob]this platform has no mobile-ads client; AdMob ads are off");
        bHasAppId = bHasBannerId = bHasInstId = bHasVideoId = false;
        return;
    }
    engine::Log("LarkspursAdmobAd::Init()");
    mInitialized = true;
    client->Initialize(*AdmobConfig::GetAppId());
}

void LarkspursAdmobAd::SetBannerListener(ILarkspursAdBannerListener* adBannerListener) {
    larkspursAdBannerListener = adBannerListener;
}

// Gravity and size are read when the banner view is created, so a change does not move a view that
// exists; it takes effect after HideBanner and a new request. The gravity is applied even when the
// size is not recognised: 320 by 250 picks the medium rectangle, while 320 by 60 keeps the
// previous size.
void LarkspursAdmobAd::SetBannerLayout(LarkspursAdBannerGravity gravity, int width, int height) {
    if (gravity == LarkspursAdBannerGravity::TOP)
        baseGravity = engine::AdPosition::Top;
    else if (gravity == LarkspursAdBannerGravity::BOTTOM)
        baseGravity = engine::AdPosition::Bottom;
    if (width != 320) return;
    if (height == 50 || height == 90 || height == 100)
        baseAdSize = engine::AdSize::SmartBanner;
    else if (height == 250)
        baseAdSize = engine::AdSize::MediumRectangle;
}

// ----- banner -----

void LarkspursAdmobAd::RequestBanner() {
    auto* client = engine::MobileAds::client();
    // An existing view is kept, so repeated requests do not stack banners.
    if (!bHasBannerId || bannerView || !client) return;
    bannerView = client->CreateBannerView(*AdmobConfig::GetBannerId(), baseAdSize, baseGravity);
    // The handlers are attached here, while loading waits for ShowBanner, so no load event can
    // come before them.
    bannerView->Subscribe({.loaded = OnMain(&LarkspursAdmobAd::HandleOnBannerAdLoaded),
                           .failedToLoad = OnMain(&LarkspursAdmobAd::HandleOnBannerAdFailedToLoad),
                           .opening = OnMain(&LarkspursAdmobAd::HandleOnBannerAdOpened),
                           .closed = OnMain(&LarkspursAdmobAd::HandleOnBannerAdClosed)});
}

// Creates the view if needed and loads an ad into it. The second test is needed because
// RequestBanner creates nothing when there is no client.
void LarkspursAdmobAd::ShowBanner() {
    if (!bHasBannerId) return;
    if (!bannerView) RequestBanner();
    if (bannerView) bannerView->Load(engine::AdRequest{});
}

// Destroys the view rather than hiding it, so the next ShowBanner builds and loads a new one with
// the current layout.
void LarkspursAdmobAd::HideBanner() {
    if (!bHasBannerId) return;
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void LarkspursAdmobAd::HandleOnBannerAdLoaded() {
    engine::Log("[Admob]HandleOnBannerAdLoaded event received");
    if (larkspursAdBannerListener) larkspursAdBannerListener->OnBannerLoaded("admob");
}

void LarkspursAdmobAd::HandleOnBannerAdFailedToLoad(const std::string& message) {
    engine::Log("[Admob]HandleOnBannerAdFailedToLoad event received");
    if (larkspursAdBannerListener) larkspursAdBannerListener->OnBannerFailed(message);
}

void LarkspursAdmobAd::HandleOnBannerAdOpened() {
    engine::Log("[Admob]HandleOnBannerAdOpened event received");
    // The listener has no separate call for an opened banner; opening is reported to it as a
    // click.
    if (larkspursAdBannerListener) larkspursAdBannerListener->OnBannerClicked("admob");
}

void LarkspursAdmobAd::HandleOnBannerAdClosed() {
    if (larkspursAdBannerListener) larkspursAdBannerListener->OnBannerClosed("admob");
}

// ----- interstitial -----

void LarkspursAdmobAd::RequestInterstitial() {
    auto* client = engine::MobileAds::client();
    if (!bHasInstId || !client) return;
    // A new interstitial object is made for each request, so its handlers have to be attached each
    // time, before Load starts.
    interstitialAd = client->CreateInterstitial(*AdmobConfig::GetInstId());
    interstitialAd->Subscribe({.loaded = OnMain(&LarkspursAdmobAd::HandleOnInstAdLoaded),
                               .failedToLoad = OnMain(&LarkspursAdmobAd::HandleOnInstAdFailedToLoad),
                               .opening = OnMain(&LarkspursAdmobAd::HandleOnInstAdOpened),
                               .closed = OnMain(&LarkspursAdmobAd::HandleOnInstAdClosed)});
    interstirialRequest = engine::AdRequest{};
    interstitialAd->Load(*interstirialRequest);
}

// When an ad is loaded the answer comes later, from HandleOnInstAdClosed. With no ad object, no
// usable id or an ad that is still loading, the failure action runs before this method returns.
void LarkspursAdmobAd::ShowInterstitial(Action successCallback, Action failCallback) {
    isInstOpened = false;
    onInstComplete = std::move(successCallback);
    onInstFail = std::move(failCallback);
    if (!interstitialAd || !bHasInstId) {
        RunOne(onInstFail, onInstComplete);
        return;
    }
    const bool loaded = interstitialAd->IsLoaded();
    engine::Log(std::string("LarkspursAdmobAds: show inst ad ") + TrueFalse(loaded));
    if (loaded)
        interstitialAd->Show();
    else
        RunOne(onInstFail, onInstComplete);
}

void LarkspursAdmobAd::DestroyInterstitial() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

void LarkspursAdmobAd::HandleOnInstAdLoaded() {
    engine::Log("[Admob]HandleOnInstAdLoaded event received");
}

void LarkspursAdmobAd::HandleOnInstAdFailedToLoad(const std::string& message) {
    engine::Log("[Admob]HandleOnInstAdFailedToLoad event received" + message);
    // The remaining retries are one count shared by interstitials and videos, so failures of
    // either kind use it up.
    if (inst_retry_times > 0) StartCoroutine(InstReloadRoutine());
}

void LarkspursAdmobAd::HandleOnInstAdOpened() {
    engine::Log("[Admob]HandleOnInstAdOpened event received");
    isInstOpened = true;
    PauseForAd();
}

void LarkspursAdmobAd::HandleOnInstAdClosed() {
    engine::Log("[Admob]HandleOnInstAdClosed event received");
    // The used ad is replaced before the caller's action runs, so the next one is already loading
    // when the action continues the game.
    DestroyInterstitial();
    RequestInterstitial();
    // An interstitial that closes without having opened answers nobody.
    if (isInstOpened) {
        if (onInstComplete)
            RunOne(onInstComplete, onInstFail);
        else
            RunOne(onInstFail, onInstComplete);
    }
    isInstOpened = false;
    // Runs even when nobody was answered, so a pause taken for the ad is released; without a pause
    // it does nothing.
    ResumeAfterAd();
}

// Waits, uses up one retry and requests again. Another failure comes back through
// HandleOnInstAdFailedToLoad, which starts this routine again only while the count is above zero.
engine::Routine LarkspursAdmobAd::InstReloadRoutine() {
    co_await engine::RealSeconds(kRetrySeconds);
    --inst_retry_times;
    RequestInterstitial();
    co_await engine::NextFrame();
}

// ----- rewarded video -----

void LarkspursAdmobAd::RequestReward() {
    auto* client = engine::MobileAds::client();
    if (!bHasVideoId || !client) return;
    rewardBasedVideoAd = client->RewardedVideo();
    // The shared object outlives every request: its handlers are attached once.
    if (!videoSubscribed) {
        // RequestReward runs again after every close and every retry. Attaching the handlers each
        // time would make one close event run HandleRewardBasedVideoClosed several times, each
        // requesting another video.
        videoSubscribed = true;
        rewardBasedVideoAd->Subscribe({.loaded = OnMain(&LarkspursAdmobAd::HandleRewardBasedVideoLoaded),
                                       .failedToLoad = OnMain(&LarkspursAdmobAd::HandleRewardBasedVideoFailedToLoad),
                                       .opening = OnMain(&LarkspursAdmobAd::HandleRewardBasedVideoOpened),
                                       .closed = OnMain(&LarkspursAdmobAd::HandleRewardBasedVideoClosed)});
    }
    rewardBasedVideoAd->Load(engine::AdRequest{}, *AdmobConfig::GetVideoId());
}

bool LarkspursAdmobAd::IsVideoAdAvaliable() {
    // rewardBasedVideoAd stays null until RequestReward has run with a client, so it is tested
    // before IsLoaded.
    return bHasVideoId && rewardBasedVideoAd && rewardBasedVideoAd->IsLoaded();
}

void LarkspursAdmobAd::ShowRewardAd(Action successCallback, Action failCallback) {
    if (!rewardBasedVideoAd || !mInitialized || !bHasVideoId) {
        // This path calls the action directly and does not touch the stored pair.
        if (failCallback) failCallback();
        return;
    }
    const bool loaded = rewardBasedVideoAd->IsLoaded();
    engine::Log(std::string("LarkspursAdmobAds: show video ad ") + TrueFalse(loaded));
    onVideoComplete = std::move(successCallback);
    onVideoFail = std::move(failCallback);
    // Show only starts the video; HandleRewardBasedVideoClosed runs the success action later. A
    // video not yet loaded fails at once.
    if (loaded)
        rewardBasedVideoAd->Show();
    else
        RunOne(onVideoFail, onVideoComplete);
}

void LarkspursAdmobAd::HandleRewardBasedVideoLoaded() {
    engine::Log("[Admob]HandleRewardBasedVideoLoaded event received");
}

void LarkspursAdmobAd::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    engine::Log("[Admob]HandleRewardBasedVideoFailedToLoad" + message);
    if (inst_retry_times > 0) StartCoroutine(VideoReloadRoutine());
}

void LarkspursAdmobAd::HandleRewardBasedVideoOpened() {
    PauseForAd();
}

// The video counts as watched when it closes, however far it was watched.
void LarkspursAdmobAd::HandleRewardBasedVideoClosed() {
    engine::Log("[Admob]HandleRewardBasedVideoClosed event received");
    // The action runs before the pause is released. The next video is requested last, since the
    // shared object has to load again before it can be shown.
    RunOne(onVideoComplete, onVideoFail);
    ResumeAfterAd();
    RequestReward();
}

engine::Routine LarkspursAdmobAd::VideoReloadRoutine() {
    co_await engine::RealSeconds(kRetrySeconds);
    --inst_retry_times;
    RequestReward();
}

// ----- pause -----

void LarkspursAdmobAd::PauseForAd() {
    // The flag pairs each pause with one resume for both kinds of ad: a second open event does not
    // pause again, and a close without a pause does not resume a game that something else has
    // paused.
    if (pausedForAd) return;
    pausedForAd = true;
    LarkspursSystem::SetGamePauseActive(true);
}

void LarkspursAdmobAd::ResumeAfterAd() {
    if (!pausedForAd) return;
    pausedForAd = false;
    LarkspursSystem::SetGamePauseActive(false);
}

void LarkspursAdmobAd::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    DestroyInterstitial();
    // If the component goes away while an ad is open, its close handler can no longer run, and the
    // game would stay paused without this call.
    ResumeAfterAd();
}

}  // namespace com::vettle::larkspurs

NR_REGISTER_COMPONENT(com::vettle::larkspurs::LarkspursAdmobAd) {}
