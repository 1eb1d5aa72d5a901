/*
 * Passes the screens' ad calls on to GameAdManager and runs work handed over from other threads.
 * Enqueue adds actions under a lock and Update drains them on the main thread. The static
 * watchMovie links the parts: a watched video sets it, and OnApplicationPause reads it when
 * deciding whether a return to the game counts.
 */
#include "game/flow/AdController.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "game/core/Flags.h"
#include "game/flow/BuildSettings.h"
#include "game/flow/UserData.h"
#include "sdk/ads/GameAdManager.h"

using namespace engine;

void AdController::Awake() {
    ironSourceAppKey = BuildSettings::String("ironSourceAppKey");
}

void AdController::Start() {
    instance = Ref<AdController>(this);
}

void AdController::Enqueue(std::function<void()> action) {
    std::lock_guard lock(queueLock_);
    _mainQueue.push_back(std::move(action));
}

void AdController::Update() {
    for (;;) {
        std::function<void()> action;
        {
            // The lock covers only taking the action out. It is released before the action runs,
            // so an action may itself call Enqueue; with the lock still held, that would lock the
            // same mutex twice.
            std::lock_guard lock(queueLock_);
            if (_mainQueue.empty()) return;
            action = std::move(_mainQueue.front());
            _mainQueue.pop_front();
        }
        // The loop ends only when the queue is empty, so an action queued by a running action runs
        // in this same pass. An action must not queue itself again without end, or the frame never
        // finishes.
        if (action) action();
    }
}

void AdController::OnApplicationPause(bool paused) {
    if (paused) {
        UserData::SetFlag(flag::pause, true);
        return;
    }
    // A return while watchMovie is still set is left out of PausedCount.
    if (!watchMovie) UserData::CountUp("PausedCount");
}

void AdController::ShowMovieAd() {
    // Neither callback captures anything, so the answer does not depend on a living AdController.
    // A failure leaves watchMovie as it was.
    GameAdManager::Instance()->ShowVideo(
        [] {
            Log("播放视频广告成功");
            watchMovie = true;
            GameAdManager::Instance()->ShowBanner();
        },
        [] { Log("播放视频广告失败"); });
}

void AdController::ShowAdXBottomBanner() {
    GameAdManager::Instance()->ShowBanner();
}
void AdController::HideAdXBottomBanner() {
    GameAdManager::Instance()->RemoveBanner();
}
void AdController::HideCompanyBanner() {
    GameAdManager::Instance()->RemoveBanner();
}
// The callback is part of the call's shape only; nothing runs it.
void AdController::ShowAdXInterstitial(CallBack) {
    GameAdManager::Instance()->ShowInterstitial();
}

void AdController::Check() {
    (void)Application::internetReachability();
}

void VideoScript::RewardedVideoAdClosedEvent() {
    AdController::watchMovie = true;
}
void VideoScript::RewardedVideoAdEndedEvent() {
    AdController::watchMovie = true;
}

NR_REGISTER_COMPONENT(AdController) {}

NR_REGISTER_COMPONENT(VideoScript) {
    type.Method("RewardedVideoAdOpenedEvent", &VideoScript::RewardedVideoAdOpenedEvent)
        .Method("RewardedVideoAdClosedEvent", &VideoScript::RewardedVideoAdClosedEvent)
        .Method("RewardedVideoAvailabilityChangedEvent", &VideoScript::RewardedVideoAvailabilityChangedEvent)
        .Method("RewardedVideoAdStartedEvent", &VideoScript::RewardedVideoAdStartedEvent)
        .Method("RewardedVideoAdEndedEvent", &VideoScript::RewardedVideoAdEndedEvent);
}
