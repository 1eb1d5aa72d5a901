#pragma once
// The video-offer popup ("Prefabs/Popup/Popup_ShowMovie"), opened by the hint screen before a
// locked hint: its show button closes it and hands the request to its opener, which asks for the
// rewarded video and gets its answer.
#include <functional>

#include "game/flow/Popups.h"

class ShowMovieController : public PopupController {
public:
    static constexpr const char* kResource = "Prefabs/Popup/Popup_ShowMovie";
    static constexpr const char* kNoMovieResource = "Prefabs/Popup/Popup_NoMovie";
    static constexpr const char* message = "ShowMovieMessage";

    // Set by the opener: the hint entry this offer is for, and the way to ask for its video.
    int hintNumber = 0;
    std::function<void()> onShow;

    engine::Routine OnActiveLayout() override;
    void OnClickShow();
    void OnClickButtonNo();
    // Opens the no-video popup under the scene object "Popup".
    static void OpenPopupNoMovie();
};
