#include "game/flow/NoMovieController.h"

#include "engine/Registry.h"

using namespace engine;

const PopupMessage NoMovieController::message{"ただいま見れる動画はありません\n時間をおいてから\n再度お試しください",
                                              "No videos right now.\nPlease try again\na little later.",
                                              "暂时没有可以播放的广告视频\n请过一段时间之后\n再次尝试"};

Routine NoMovieController::OnActiveLayout() {
    SetUpPopup(message);
    co_await NextFrame();
}

NR_REGISTER_COMPONENT(NoMovieController) {
    type.Base<PopupController>();
}
