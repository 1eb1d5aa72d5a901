#pragma once
// The engine side of the native ad SDK: calls the native bridge class by method name and receives
// its result messages on the persistent object "LSADPlexaMgr". Main thread only.
//
// A call that fails on the native side (a missing bridge class, an error inside it) is logged and
// goes no further; a show that fails so runs its failure action at once.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "sdk/ads/LSADMessage.h"

namespace com::vettle::larkspurs {

class ILSADSDKCallback {
public:
    virtual ~ILSADSDKCallback() = default;
    virtual void onShowSuccessCallback(std::string pStr) = 0;
    virtual void onShowFailedCallback(std::string pStr) = 0;
    virtual void onADCompleteCallback(std::string pStr) = 0;
    virtual void onADClickCallback(std::string pStr) = 0;
    virtual void onADCloseCallback(std::string pStr) = 0;
};

class LSADSDK : public engine::Component, public ILSADSDKCallback {
public:
    using Action = std::function<void()>;
    enum class LSADBannerGravity { TOP = 48, BOTTOM = 87 };

    static constexpr const char* MGR_CLASS_NAME = "com.vettle.larkspurs_adsdk.lsadsdkplexabridge.PlexaBridge";
    static constexpr const char* kObjectName = "LSADPlexaMgr";

    // The live component, made on a new persistent object "LSADPlexaMgr" when there is none.
    static LSADSDK* Instance();
    static bool Initialized() { return s_instance && s_instance->m_bInitialized; }

    void Initialize();
    void EnableDebugOutput();
    void ShowInterstitialAd(Action successCallback, Action failCallback);
    void ShowVideoAd(Action successCallback, Action failCallback);
    void ShowTestPanel();
    void SetBannerLayoutGravity(LSADBannerGravity gravity);
    void ShowBannerAd();
    void HideBannerAd();
    void SetBannerListener(ILSADSDKBannerCallback* listener) { state_.SetBannerListener(listener); }

    // Result messages from the native side.
    void onShowSuccessCallback(std::string pStr) override;
    void onShowFailedCallback(std::string pStr) override;
    void onADCompleteCallback(std::string pStr) override;
    void onADClickCallback(std::string pStr) override;
    void onADCloseCallback(std::string pStr) override;
    void onBannerLoadedCallback(std::string pStr);
    void onBannerShowCallback(std::string pStr);
    void onBannerCloseCallback(std::string pStr);
    void onBannerErrorCallback(std::string pStr);

    // Reads and applies a message addressed to this object; a malformed one is logged and dropped.
    void Receive(const std::string& method, const std::string& arg);

    // Drops the registration (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Calls METHOD on the shared bridge object. False (logged) when the native side failed.
    template <class... A>
    bool CallNative(const char* method, A... args);
    void Show(const char* method, Action success, Action fail);

    static inline engine::Ref<LSADSDK> s_instance;
    bool m_bInitialized = false;
    LSADShowState state_;
};

}  // namespace com::vettle::larkspurs
