#include "game/flow/MovieAdBeforeManager.h"

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "game/core/AdController.h"
#include "game/core/Language.h"
#include "game/core/PlayState.h"
#include "game/presentation/Sound.h"
#include "sdk/ads/GameAdManager.h"

using namespace engine;

namespace {
void AskGameAdManager(MovieAdBeforeManager::Action success, MovieAdBeforeManager::Action failure) {
    GameAdManager::Instance()->ShowVideo(std::move(success), std::move(failure), GameAdManager::NoVideoNotice::Caller);
}

// The door set for this run: a part of the play state.
struct VideoDoorState : Component {
    MovieAdBeforeManager::VideoRequest request;
};
}  // namespace

void MovieAdBeforeManager::SetVideoRequest(VideoRequest request) {
    PlayState::Part<VideoDoorState>().request = std::move(request);
}

const MovieAdBeforeManager::VideoRequest& MovieAdBeforeManager::ShowVideo() {
    static const VideoRequest askGameAdManager = AskGameAdManager;
    const VideoRequest& set = PlayState::Part<VideoDoorState>().request;
    return set ? set : askGameAdManager;
}

Routine MovieAdBeforeManager::OnActiveLayout() {
    if (GameObject* canvas = GameObject::Find("CanvasMovieAdBefore"))
        GO.Scan(canvas);
    else
        LogError("MovieAdBeforeManager: no \"CanvasMovieAdBefore\"");

    Sound::StopAllSound();
    Sound::PlaySE("Thinking", 1);

    PutLanguageSprites(sprites, [this](const std::string& name) { return GO[name]; }, "MovieAdBeforeManager");

    AdController::HideAdXBottomBanner();
    co_await NextFrame();
}

const std::vector<LanguageSprite> MovieAdBeforeManager::sprites = {
    {"MovieAdBeforeFukidashi", "MovieAdBeforeFukidashi", Sheet::Manga2, SpriteSize::Native},
    {"MovieAdBeforeText", "MovieAdBeforeText", Sheet::Manga2, SpriteSize::Native},
};

void MovieAdBeforeManager::OnClickButtonOk() {
    Sound::PlaySE("pyoko", 1);
    // One video at a time: a second request before the first is answered would cost the first
    // its reward.
    if (videoRequested) {
        Log("MovieAdBeforeManager: a video is already asked for; the tap waits for its answer");
        return;
    }
    videoRequested = true;
    Ref<MovieAdBeforeManager> self(this);
    ShowVideo()(
        [self] {
            Log("播放视频广告成功");
            AdController::VideoWatched();
            GameAdManager::Instance()->ShowBanner();
            if (self && self->videoRequested) self->MovieFinishAction();
        },
        // Without a video the player would be left on a screen whose only button does nothing
        // visible: the no-video popup says so, and the OK button stays there to try again.
        [self] {
            Log("播放视频广告失败");
            if (!self) return;
            self->videoRequested = false;
            self->OpenPopupNoMovie();
        });
}

void MovieAdBeforeManager::MovieFinishAction() {
    videoRequested = false;
    ChangeScene("GameOverScene");
}

void MovieAdBeforeManager::OpenPopupNoMovie() {
    // With no popup layer set, the popup is created with a null parent.
    Instantiate("Prefabs/Popup/Popup_NoMovie", popup ? popup->transform() : nullptr);
}

NR_REGISTER_COMPONENT(MovieAdBeforeManager) {
    type.Base<LayoutController>()
        .Field("popup", &MovieAdBeforeManager::popup)
        .Method("OnClickButtonOk", &MovieAdBeforeManager::OnClickButtonOk);
}
