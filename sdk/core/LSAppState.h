#pragma once
// Turns the engine's application-pause and focus notifications into the SDK's background and
// foreground events (on the bus, KERNEL_EVT) and calls the callbacks bound by name to them.
// Focus lost while paused is the move to the background; focus regained while paused is the
// return. A focus change without a pause (an overlay, a system dialog) sends nothing.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/core/GameEventMgr.h"
#include "sdk/core/SingletonMono.h"

namespace com::vettle::larkspurs {

class LSAppState : public SingletonMono<LSAppState> {
public:
    using Callback = std::function<void()>;
    // Name → callback, kept in binding order (a rebinding keeps the name's place).
    using CallbackMap = std::vector<std::pair<std::string, Callback>>;

    bool isPause = false;
    bool isFocus = false;
    CallbackMap OnGameInBackgroudEvents;
    CallbackMap OnGameIsFocusedEvents;

    void Initialize() {}
    void BindEvent_OnGameInBackgroud(Callback action, const std::string& eventName);
    void BindEvent_OnGameIsFocused(Callback action, const std::string& eventName);
    void UnBindEvent(const std::string& eventName);

    void OnApplicationPause(bool state) override;
    void OnApplicationFocus(bool state) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameInBackgroud(int key, const EventParams& paramList);
    void OnGameIsFocused(int key, const EventParams& paramList);
};

}  // namespace com::vettle::larkspurs
