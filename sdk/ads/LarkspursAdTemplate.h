#pragma once
// An ad network adapter as the ad manager hands it out: banners, interstitials and rewarded
// videos behind one set of operations. Each adapter is a component on the ad manager's own
// persistent object "LarkspursAdMgr".
#include <functional>
#include <string>

#include "engine/Object.h"

namespace com::vettle::larkspurs {

// Passed unchanged to the native side, where they read as view-gravity bit sets
// (48: top; 87: bottom, filling the width).
enum class LarkspursAdBannerGravity { TOP = 48, BOTTOM = 87 };

class ILarkspursAdBannerListener {
public:
    virtual ~ILarkspursAdBannerListener() = default;
    virtual void OnBannerLoaded(const std::string& result) = 0;
    virtual void OnBannerFailed(const std::string& result) = 0;
    virtual void OnBannerClosed(const std::string& result) = 0;
    virtual void OnBannerClicked(const std::string& result) = 0;
};

class ILarkspursAdTemplate {
public:
    using Action = std::function<void()>;
    virtual ~ILarkspursAdTemplate() = default;
    // May be called more than once.
    virtual void Init() = 0;
    virtual void SetBannerListener(ILarkspursAdBannerListener* adBannerListener) = 0;
    // Position and size of the banner, before it is requested.
    virtual void SetBannerLayout(LarkspursAdBannerGravity gravity, int width, int height) = 0;
    virtual void RequestBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestReward() = 0;
    virtual bool IsVideoAdAvaliable() = 0;
    // Runs one of the two actions, at once or in a later frame.
    virtual void ShowRewardAd(Action successCallback, Action failCallback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

class LarkspursAdTemplate : public engine::Component, public ILarkspursAdTemplate {
public:
    // Runs one of the two actions, at once or in a later frame.
    virtual void ShowInterstitial(Action successCallback, Action failCallback) = 0;

    bool CouldShowBanner() const { return couldShowBanner; }
    bool CouldShowInterstitial() const { return couldShowInterstitial; }
    void SetBannerAvaliable(bool couldShow) { couldShowBanner = couldShow; }
    void SetInterstitialAvaliable(bool couldShow) { couldShowInterstitial = couldShow; }

protected:
    bool couldShowBanner = true;
    bool couldShowInterstitial = true;
};

}  // namespace com::vettle::larkspurs
