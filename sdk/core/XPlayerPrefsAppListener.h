#pragma once
// Saves the store when the application loses focus while paused (the move to the background).
// Quitting does not save.
#include "sdk/core/SingletonMono.h"

namespace com::vettle::larkspurs {

class XPlayerPrefsAppListener : public SingletonMono<XPlayerPrefsAppListener> {
public:
    bool isPause = false;
    bool isFocus = false;

    void OnApplicationPause(bool pause) override;
    void OnApplicationFocus(bool focus) override;

protected:
    void Start() override;
};

}  // namespace com::vettle::larkspurs
