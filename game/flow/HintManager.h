#pragma once
// The hint screen ("HintScene"): the hint entries seven to a page; a row opens its first hint
// once a rewarded video has unlocked it, and the first hint leads to the second, which takes
// another video. Unlocks are stored ("HintOpen_" n, "LastHintOpen_" n); every opening of the
// screen counts into "showHintCount".
#include <memory>

#include "engine/Object.h"
#include "game/content/HintSetting.h"
#include "game/presentation/LayoutController.h"
#include "game/core/ObjectController.h"
#include "game/presentation/LanguageSprites.h"
#include "game/presentation/ScreenFitting.h"

class HintManager : public LayoutController {
public:
    static constexpr float kFirstRowY = 345;
    static constexpr float kRowStep = 110;

    ObjectMap GO;  // the screen's own tree
    std::unique_ptr<AtlasSprite> atlasSprite;
    static const std::vector<LanguageSprite> sprites;
    HintSettingBase hintData;
    engine::Ref<HintSetting> hintSetting;
    int page = 1;
    int maxList = 7;
    int maxPage = 1;  // as many pages of maxList rows as the hint table fills
    int showHintNumber = 0;
    engine::Ref<engine::GameObject> popup;

    engine::Routine OnActiveLayout() override;

    void OnClickHintList();
    void OnClickHintFirst();
    void OnClickHintLast();
    void OnClickButtonLeft();
    void OnClickButtonRight();
    void OnClickButtonBack();
    void OnClickList(int listNumber);

    void OpenPopupShowMovie();
    void OpenPopupNoMovie();

    // A video asked for on this screen has not been answered yet (one at a time: a second request
    // would cost the first its reward).
    bool videoRequested = false;

private:
    void ShowList();
    void ShowFirstHint();
    void ShowLastHint();
    void RedrawArrows();
    void RebuildList();
    void ShowPanel(const char* panel);
    void SetLabel(const std::string& objectName, const std::string& text);
    engine::GameObject* OpenPopup(const char* resource);
    // Asks for the rewarded video that unlocks the next hint of entry HINT.
    void RequestVideoFor(int hint);
    void UnlockWatchedHint(int hint);
    int videoRequest_ = 0;  // the number of the latest request; older answers are stale
    bool setUp_ = false;
};
