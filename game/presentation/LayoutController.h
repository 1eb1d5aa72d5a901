#pragma once
// Base of every screen, popup, room and detail controller: OnActiveLayout runs one frame after
// the controller's object becomes active, and ChangeScene is the one way to change scenes (always
// through the fade to black).
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

class LayoutController : public engine::Component {
public:
    // Set-up of the screen. The base version waits one frame and does nothing.
    virtual engine::Routine OnActiveLayout();

    // Fades to black, loads SCENE_NAME and fades back in. A call while an earlier change is still
    // on its way to its load is ignored (with a warning), so a double tap never loads twice. A
    // change whose fade is cancelled, or whose load fails, leaves later changes free to run.
    static void ChangeScene(const std::string& sceneName);
    static bool IsChangingScene();

    engine::GameObject* Find(const std::string& target) const;
    engine::Transform* FindTransform(const std::string& target) const;
    void Show(const std::string& target);
    void Hide(const std::string& target);

protected:
    // Derived controllers that override OnEnable call this one first.
    void OnEnable() override;

private:
    engine::Routine ActivateLayout();
};
