#pragma once
// The template that serves every kind when no real network can: it shows nothing, reports a
// video available, and answers every show with success at once.
#include "sdk/ads/LarkspursAdTemplate.h"

namespace com::vettle::larkspurs {

class LarkspursAdPCStub : public LarkspursAdTemplate {
public:
    void Init() override;
    void SetBannerListener(ILarkspursAdBannerListener*) override {}
    void SetBannerLayout(LarkspursAdBannerGravity, int, int) override {}
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(Action successCallback, Action failCallback) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial(Action successCallback, Action failCallback) override;
};

}  // namespace com::vettle::larkspurs
