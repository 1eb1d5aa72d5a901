/*
 * Keeps two pieces of state: a mark in the play state that a video was just watched, and a locked
 * queue of actions that Update drains on the main thread. The mark is set by ShowMovieAd's success
 * action or by VideoScript's closed and ended events, is read when the application resumes, and is
 * cleared by the next Update. The remaining static calls pass straight to GameAdManager and touch
 * neither.
 */
#include "game/core/AdController.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "game/core/Flags.h"
#include "game/core/PlayState.h"
#include "game/core/BuildSettings.h"
#include "game/core/UserData.h"
#include "sdk/ads/GameAdManager.h"

using namespace engine;

void AdController::Awake() {
    ironSourceAppKey = BuildSettings::String("ironSourceAppKey");
}

namespace {
// A part of the play state.
struct VideoWatchState : Component {
    bool justWatched = false;
};
}  // namespace

void AdController::VideoWatched() {
    PlayState::Part<VideoWatchState>().justWatched = true;
}
bool AdController::videoJustWatched() {
    return PlayState::Part<VideoWatchState>().justWatched;
}

void AdController::Start() {}

void AdController::Enqueue(std::function<void()> action) {
    std::lock_guard lock(queueLock_);
    _mainQueue.push_back(std::move(action));
}

void AdController::Update() {
    // Cleared before the queue runs, so a queued action that calls VideoWatched leaves its mark
    // standing until the next Update.
    PlayState::Part<VideoWatchState>().justWatched = false;
    for (;;) {
        std::function<void()> action;
        {
            // The lock covers only the removal, not the call below. The mutex is not recursive, so
            // an action that calls Enqueue while it was held would deadlock. Such an action is
            // picked up by this same loop, which ends only on an empty queue.
            std::lock_guard lock(queueLock_);
            if (_mainQueue.empty()) return;
            action = std::move(_mainQueue.front());
            _mainQueue.pop_front();
        }
        // Calling an empty std::function would throw, so an empty entry is dropped.
        if (action) action();
    }
}

void AdController::OnApplicationPause(bool paused) {
    if (paused) {
        UserData::SetFlag(flag::pause, true);
        return;
    }
    // Reached only on resuming. The mark is read but not cleared here, so a second resume before
    // the next Update is not counted either.
    if (!videoJustWatched()) UserData::CountUp("PausedCount");
}

void AdController::ShowMovieAd() {
    GameAdManager::Instance()->ShowVideo(
        [] {
            Log("播放视频广告成功");
            VideoWatched();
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
    AdController::VideoWatched();
}
void VideoScript::RewardedVideoAdEndedEvent() {
    AdController::VideoWatched();
}

NR_REGISTER_COMPONENT(AdController) {}

NR_REGISTER_COMPONENT(VideoScript) {
    type.Method("RewardedVideoAdOpenedEvent", &VideoScript::RewardedVideoAdOpenedEvent)
        .Method("RewardedVideoAdClosedEvent", &VideoScript::RewardedVideoAdClosedEvent)
        .Method("RewardedVideoAvailabilityChangedEvent", &VideoScript::RewardedVideoAvailabilityChangedEvent)
        .Method("RewardedVideoAdStartedEvent", &VideoScript::RewardedVideoAdStartedEvent)
        .Method("RewardedVideoAdEndedEvent", &VideoScript::RewardedVideoAdEndedEvent);
}
