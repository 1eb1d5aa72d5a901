/*
 * Tracks the application's pause and focus flags and runs named callbacks when it goes to the
 * background or returns. OnApplicationFocus sends a bus event when the flags match, the handlers
 * subscribed in Awake receive it within the same call, and each runs its own callback list.
 */
#include "sdk/core/LSAppState.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Registry.h"

namespace com::vettle::larkspurs {
namespace {

using Layer = TEventLayer::LayerEnum;

const char* Flag(bool b) {
    return b ? "True" : "False";
}

// Names are unique per list: a known name gets its action replaced and keeps its place, a new one
// goes to the end.
void Bind(LSAppState::CallbackMap& map, LSAppState::Callback action, const std::string& name) {
    auto it = std::find_if(map.begin(), map.end(), [&](auto& entry) { return entry.first == name; });
    if (it != map.end())
        it->second = std::move(action);
    else
        map.emplace_back(name, std::move(action));
}

// Callbacks may bind or unbind while they run: call a snapshot.
void CallAll(const LSAppState::CallbackMap& map) {
    // An action unbound during the round is still called in it, and one bound meanwhile waits for
    // the next.
    auto snapshot = map;
    for (auto& [name, action] : snapshot)
        if (action) action();
}

}  // namespace

void LSAppState::Awake() {
    auto& bus = GameEventMgr::Instance();
    bus.Subscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent::Bind<&LSAppState::OnGameInBackgroud>(this),
                  Layer::KERNEL_EVT);
    bus.Subscribe(TGlobalEvents::APP_ISFOCUS, OnEvent::Bind<&LSAppState::OnGameIsFocused>(this), Layer::KERNEL_EVT);
}

void LSAppState::OnDestroy() {
    SingletonMono::OnDestroy();
    auto& bus = GameEventMgr::Instance();
    // The bus searches by equality, so this must bind the same method and object as Awake, on the
    // same layer.
    bus.Unsubscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent::Bind<&LSAppState::OnGameInBackgroud>(this),
                    Layer::KERNEL_EVT);
    bus.Unsubscribe(TGlobalEvents::APP_ISFOCUS, OnEvent::Bind<&LSAppState::OnGameIsFocused>(this), Layer::KERNEL_EVT);
    OnGameInBackgroudEvents.clear();
    OnGameIsFocusedEvents.clear();
}

void LSAppState::BindEvent_OnGameInBackgroud(Callback action, const std::string& eventName) {
    Bind(OnGameInBackgroudEvents, std::move(action), eventName);
}

void LSAppState::BindEvent_OnGameIsFocused(Callback action, const std::string& eventName) {
    Bind(OnGameIsFocusedEvents, std::move(action), eventName);
}

// A name used in both lists loses both callbacks; an unknown name changes nothing.
void LSAppState::UnBindEvent(const std::string& eventName) {
    auto named = [&](auto& entry) { return entry.first == eventName; };
    std::erase_if(OnGameInBackgroudEvents, named);
    std::erase_if(OnGameIsFocusedEvents, named);
}

void LSAppState::OnApplicationPause(bool state) {
    isPause = state;
    engine::Log(std::string("[LSAppState]OnApplicationPause isPause:") + Flag(isPause) + " isFocus:" + Flag(isFocus));
}

void LSAppState::OnApplicationFocus(bool state) {
    isFocus = state;
    engine::Log(std::string("[LSAppState]OnApplicationFocus isPause:") + Flag(isPause) + " isFocus:" + Flag(isFocus));
    auto& bus = GameEventMgr::Instance();
    // Both events need isPause to be true, so call order matters: pause true, then focus false
    // sends the background event. On return, focus true must come before pause false, or nothing
    // is sent.
    if (isFocus && isPause) bus.Send(TGlobalEvents::APP_ISFOCUS, Layer::KERNEL_EVT);
    if (isPause && !isFocus) bus.Send(TGlobalEvents::APP_ISBACKGROUND, Layer::KERNEL_EVT);
}

void LSAppState::OnGameInBackgroud(int, const EventParams&) {
    engine::Log("[LSAppState]应用切入到了后台");
    CallAll(OnGameInBackgroudEvents);
}

void LSAppState::OnGameIsFocused(int, const EventParams&) {
    engine::Log("[LSAppState]应用回到了前台");
    CallAll(OnGameIsFocusedEvents);
}

NR_REGISTER_COMPONENT(LSAppState) {}

}  // namespace com::vettle::larkspurs
