/*
 * Turns each SDK operation into a call by name on the native bridge's shared object, and feeds the
 * messages that come back into one show state. A show stores its two actions before the native
 * call; its answer arrives later at one of the callbacks, which hands its own name to Receive to
 * be parsed and applied. Operations other than shows report nothing to their caller, so a failed
 * one leaves only a log line.
 */
#include "sdk/ads/LSADSDK.h"

#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

namespace com::vettle::larkspurs {

// The result of AddComponent is not used: the new component's Awake or OnEnable fills s_instance,
// so one of them must have run before the return line reads it.
LSADSDK* LSADSDK::Instance() {
    if (!s_instance) {
        engine::GameObject* holder = engine::GameObject::Create(kObjectName);
        holder->AddComponent<LSADSDK>();
    }
    return s_instance.get();
}

void LSADSDK::Awake() {
    if (s_instance && s_instance.get() != this) {
        // A second component takes its whole object with it and returns before registering, so the
        // first one keeps receiving the messages.
        engine::Object::Destroy(gameObject());
        return;
    }
    s_instance = engine::Ref<LSADSDK>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    m_bInitialized = true;
}

void LSADSDK::OnEnable() {
    if (!s_instance) s_instance = engine::Ref<LSADSDK>(this);
}

// The comparison matters for a duplicate destroyed by Awake: clearing unconditionally would
// unregister the first component, which is still in use.
void LSADSDK::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

void LSADSDK::ResetForTests() {
    s_instance.reset();
}

// True means only that the native call returned without an error, not that an ad was shown.
// Exceptions other than engine::NativeError pass through to the caller.
template <class... A>
bool LSADSDK::CallNative(const char* method, A... args) {
    try {
        // The phone's bridge is reached this way: a throwaway instance of the class, then its
        // shared object.
        engine::NativeObject::New(MGR_CLASS_NAME);
        auto shared = engine::NativeClass(MGR_CLASS_NAME).CallStatic<engine::NativeObject>("GetInstance");
        shared.Call(method, args...);
        return true;
    } catch (const engine::NativeError& e) {
        engine::LogError(std::string("[LSADSDK]") + method + " failed: " + e.what());
        return false;
    }
}

void LSADSDK::Initialize() {
    CallNative("initialize");
}
void LSADSDK::EnableDebugOutput() {
    CallNative("enableDebugOutput");
}
void LSADSDK::ShowTestPanel() {
    CallNative("showTestPanel");
}
void LSADSDK::SetBannerLayoutGravity(LSADBannerGravity gravity) {
    CallNative("setBannerLayoutGravity", static_cast<int>(gravity));
}
void LSADSDK::ShowBannerAd() {
    CallNative("showBannerAd");
}
void LSADSDK::HideBannerAd() {
    CallNative("hideBannerAd");
}

void LSADSDK::Show(const char* method, Action success, Action fail) {
    // Stored before the native call, because FailShow takes the failure action from the state. A
    // show still waiting is failed here, before the native side hears of the new one.
    state_.BeginShow(std::move(success), std::move(fail));
    if (!CallNative(method)) state_.FailShow();
}

void LSADSDK::ShowInterstitialAd(Action successCallback, Action failCallback) {
    Show("showInterstitialAd", std::move(successCallback), std::move(failCallback));
}

void LSADSDK::ShowVideoAd(Action successCallback, Action failCallback) {
    Show("showVideoAd", std::move(successCallback), std::move(failCallback));
}

void LSADSDK::Receive(const std::string& method, const std::string& arg) {
    std::string error;
    auto message = ParseLSADMessage(kObjectName, method, arg, error);
    if (!message) {
        engine::LogWarning("[LSADSDK]message dropped: " + error);
        return;
    }
    state_.Handle(*message);
}

// Each callback passes its own name as text, and that text alone selects the message kind, so it
// must match the name the parser knows.
void LSADSDK::onShowSuccessCallback(std::string pStr) {
    Receive("onShowSuccessCallback", pStr);
}
void LSADSDK::onShowFailedCallback(std::string pStr) {
    Receive("onShowFailedCallback", pStr);
}
void LSADSDK::onADCompleteCallback(std::string pStr) {
    Receive("onADCompleteCallback", pStr);
}
void LSADSDK::onADClickCallback(std::string pStr) {
    Receive("onADClickCallback", pStr);
}
void LSADSDK::onADCloseCallback(std::string pStr) {
    Receive("onADCloseCallback", pStr);
}
void LSADSDK::onBannerLoadedCallback(std::string pStr) {
    Receive("onBannerLoadedCallback", pStr);
}
void LSADSDK::onBannerShowCallback(std::string pStr) {
    Receive("onBannerShowCallback", pStr);
}
void LSADSDK::onBannerCloseCallback(std::string pStr) {
    Receive("onBannerCloseCallback", pStr);
}
void LSADSDK::onBannerErrorCallback(std::string pStr) {
    Receive("onBannerErrorCallback", pStr);
}

}  // namespace com::vettle::larkspurs

using com::vettle::larkspurs::LSADSDK;
NR_REGISTER_COMPONENT(LSADSDK) {
    type.Method("onShowSuccessCallback", &LSADSDK::onShowSuccessCallback)
        .Method("onShowFailedCallback", &LSADSDK::onShowFailedCallback)
        .Method("onADCompleteCallback", &LSADSDK::onADCompleteCallback)
        .Method("onADClickCallback", &LSADSDK::onADClickCallback)
        .Method("onADCloseCallback", &LSADSDK::onADCloseCallback)
        .Method("onBannerLoadedCallback", &LSADSDK::onBannerLoadedCallback)
        .Method("onBannerShowCallback", &LSADSDK::onBannerShowCallback)
        .Method("onBannerCloseCallback", &LSADSDK::onBannerCloseCallback)
        .Method("onBannerErrorCallback", &LSADSDK::onBannerErrorCallback);
}
