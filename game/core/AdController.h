#pragma once
// The game's side of advertising that lives on the persistent "AdController" object: the count of
// returns from the background (the return a watched video causes is not one), and the main-thread
// hand-off queue. VideoScript holds the handlers of an ad network's rewarded-video events. The
// reward of a video goes to the screen that asked for it, in the success action it handed over.
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "engine/Object.h"

class AdController : public engine::Component {
public:
    using CallBack = std::function<void()>;

    // A rewarded video has just been watched: a return from the background before the next
    // frame's update is the video's own and is not counted.
    static void VideoWatched();
    static bool videoJustWatched();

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
