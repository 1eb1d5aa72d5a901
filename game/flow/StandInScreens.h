#pragma once
// Plain stand-ins for the screens that are not built yet: each shows its name and leads on along
// the game's road, so that every scene can be reached and left the way the finished game does.
#include "game/flow/LayoutController.h"

class MangaSceneManager : public LayoutController {
public:
    engine::Routine OnActiveLayout() override;
    void OnClickNext();
};

class GameManager : public LayoutController {
public:
    engine::Routine OnActiveLayout() override;
    void OnClickHintButton();
    void OnClickFail();
    void OnClickRescue();
};

class MovieAdBeforeManager : public LayoutController {
public:
    engine::Routine OnActiveLayout() override;
    void OnClickButtonOk();
};

class GameOverManager : public LayoutController {
public:
    void OnClickContinue();
};

class ClearManager : public LayoutController {
public:
    engine::Routine OnActiveLayout() override;
    void OnClickTop();
};
