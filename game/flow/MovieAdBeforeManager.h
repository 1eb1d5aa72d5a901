#pragma once
// The screen between a failure and the game-over screen: it offers a rewarded video and moves
// on to the game-over screen only once a video it asked for has been watched. A video that
// fails or is not available opens the no-video popup, and the player may ask again.
#include <functional>
#include <memory>

#include "engine/Object.h"
#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/presentation/LanguageSprites.h"
#include "game/presentation/ScreenFitting.h"

class MovieAdBeforeManager : public LayoutController {
public:
    using Action = std::function<void()>;
    // Asks for a rewarded video; exactly one of the two actions runs, at once or later.
    using VideoRequest = std::function<void(Action success, Action failure)>;

    // The advertising door the screen asks (the ad manager's rewarded video unless one is set;
    // tests put their own in its place for the run of the engine).
    static void SetVideoRequest(VideoRequest request);

    ObjectMap GO;  // the screen's own tree
    static const std::vector<LanguageSprite> sprites;
    engine::Ref<engine::GameObject> popup;
    // A video asked for on this screen has not reported success yet.
    bool videoRequested = false;

    engine::Routine OnActiveLayout() override;
    void OnClickButtonOk();
    void OpenPopupNoMovie();
    void MovieFinishAction();

private:
    static const VideoRequest& ShowVideo();
};
