#pragma once
// The game's side of advertising that lives on the persistent "AdController" object: the
// rewarded-video handshake flag, the count of returns from the background, and the main-thread
// hand-off queue. VideoScript holds the handlers of an ad network's rewarded-video events.
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "engine/Object.h"

class AdController : public engine::Component {
public:
    using CallBack = std::function<void()>;

    // A rewarded video has just been watched; the screen that grants the reward clears it.
    static inline bool watchMovie = false;
    static inline engine::Ref<AdController> instance;

    std::string ironSourceAppKey;

    // Thread-safe: ACTION runs on the main thread in a later frame.
    void Enqueue(std::function<void()> action);

    // The screens' calls: each forwards to GameAdManager.
    static void ShowMovieAd();
    static void ShowAdXBottomBanner();
    static void HideAdXBottomBanner();
    static void HideCompanyBanner();
    static void ShowAdXInterstitial(CallBack ignored = nullptr);

    // Do nothing observable.
    static void RequestBottomBanner() {}
    static void RequestInterstitial() {}
    static void ShowFullScreen() {}
    static void imobileSdkAdsSpotDidClose(const std::string&) {}
    static void ShowCompanyBanner() {}
    static void ShowCompanyAd() {}
    static void Check();

    void OnApplicationPause(bool paused) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::mutex queueLock_;
    std::deque<std::function<void()>> _mainQueue;
};

class VideoScript : public engine::Component {
public:
    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool canShowAd) {}
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent();
};
