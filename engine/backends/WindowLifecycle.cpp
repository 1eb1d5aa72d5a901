/*
 * Turns window changes into the engine's pause and focus notifications, using two flags to drop
 * changes that repeat a known state.
 */
#include "engine/backends/WindowLifecycle.h"

#include "engine/Engine.h"

namespace engine {

void WindowLifecycle::On(WindowChange change) {
    switch (change) {
        case WindowChange::Minimized:
        case WindowChange::Hidden:
            ToBackground();
            break;
        case WindowChange::Restored:
        case WindowChange::Shown:
            ToForeground();
            break;
        // While the window is off screen its focus belongs to the background and its return.
        case WindowChange::FocusLost:
            if (!background_) Focus(false);
            break;
        case WindowChange::FocusGained:
            if (!background_) Focus(true);
            break;
    }
}

void WindowLifecycle::ToBackground() {
    // Minimized followed by Hidden notifies once, and the first Restored or Shown after them ends
    // both.
    if (background_) return;
    background_ = true;
    Engine::SetApplicationPause(true);
    focused_ = false;
    Engine::SetApplicationFocus(false);
}

void WindowLifecycle::ToForeground() {
    if (!background_) return;
    background_ = false;
    // Coming back counts as gaining focus, so a FocusGained arriving after Restored finds nothing
    // to change and is not reported twice.
    focused_ = true;
    Engine::SetApplicationFocus(true);
    Engine::SetApplicationPause(false);
}

void WindowLifecycle::Focus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    Engine::SetApplicationFocus(focused);
}

}  // namespace engine
