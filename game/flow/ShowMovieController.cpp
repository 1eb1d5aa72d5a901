#include "game/flow/ShowMovieController.h"

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "game/flow/AdController.h"
#include "game/presentation/Sound.h"
#include "sdk/ads/GameAdManager.h"

using namespace engine;

Routine ShowMovieController::OnActiveLayout() {
    SetUpPopup(message);
    co_await NextFrame();
}

void ShowMovieController::OnClickShow() {
    Sound::PlaySE("pyoko", 1);
    Hide();
    // One video at a time: a second request before the first is answered would cost the first
    // its reward.
    if (videoRequested) {
        Log("ShowMovieController: a video is already asked for; this offer waits for its answer");
        return;
    }
    videoRequested = true;
    requestedHint = hintNumber;
    // The failure opens the no-video popup: the player gets that message and no alert besides.
    GameAdManager::Instance()->ShowVideo(&ShowMovieController::OnVideoSuccess, &ShowMovieController::OnVideoFailure,
                                         GameAdManager::NoVideoNotice::Caller);
}

void ShowMovieController::OnClickButtonNo() {
    Sound::PlaySE("pyoko", 1);
    Hide();
}

void ShowMovieController::OnVideoSuccess() {
    Log("播放视频广告成功");
    AdController::watchMovie = true;
    GameAdManager::Instance()->ShowBanner();
}

void ShowMovieController::OnVideoFailure() {
    Log("播放视频广告失败");
    videoRequested = false;
    requestedHint = 0;
    OpenPopupNoMovie();
}

void ShowMovieController::OpenPopupNoMovie() {
    GameObject* parent = GameObject::Find("Popup");
    if (!parent) {
        LogError("ShowMovieController: no \"Popup\" object to open the no-video popup under");
        return;
    }
    if (!Instantiate(kNoMovieResource, parent->transform()))
        LogError(std::string("ShowMovieController: ") + kNoMovieResource + " could not be opened");
}

NR_REGISTER_COMPONENT(ShowMovieController) {
    type.Base<PopupController>()
        .Method("OnClickShow", &ShowMovieController::OnClickShow)
        .Method("OnClickButtonNo", &ShowMovieController::OnClickButtonNo);
}
