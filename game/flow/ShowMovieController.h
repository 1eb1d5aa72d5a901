#pragma once
// The video-offer popup ("Prefabs/Popup/Popup_ShowMovie"), opened by the hint screen before a
// locked hint: its show button closes it and asks for a rewarded video; a video that cannot be
// shown opens the no-video popup under the scene's "Popup" object instead of failing silently.
#include "game/flow/Popups.h"

class ShowMovieController : public PopupController {
public:
    static constexpr const char* kResource = "Prefabs/Popup/Popup_ShowMovie";
    static constexpr const char* kNoMovieResource = "Prefabs/Popup/Popup_NoMovie";
    static constexpr const char* message = "ShowMovieMessage";

    // A video this popup asked for has been requested and not yet answered with a failure. The
    // screen that grants the reward clears it when it does.
    static inline bool videoRequested = false;
    // The hint entry the pending video was asked for (0: none), as the popup's opener set it.
    static inline int requestedHint = 0;

    // Set by the opener: the hint entry this offer is for.
    int hintNumber = 0;

    engine::Routine OnActiveLayout() override;
    void OnClickShow();
    void OnClickButtonNo();
    // Opens the no-video popup under the scene object "Popup".
    static void OpenPopupNoMovie();

private:
    static void OnVideoSuccess();
    static void OnVideoFailure();
};
