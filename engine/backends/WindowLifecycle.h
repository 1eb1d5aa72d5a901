#pragma once
// What a desktop window's changes mean to the game, as a phone would report them. Only leaving
// the screen (minimised or hidden) sends the game to the background: pause, then focus lost; on
// return focus, then resume. A change of focus alone (another window clicked, a dialog) is only
// a focus notification, which pauses nothing.
namespace engine {

enum class WindowChange { Minimized, Hidden, Restored, Shown, FocusLost, FocusGained };

class WindowLifecycle {
public:
    void On(WindowChange change);
    bool inBackground() const { return background_; }

private:
    void ToBackground();
    void ToForeground();
    void Focus(bool focused);
    bool background_ = false;
    bool focused_ = true;
};

}  // namespace engine
