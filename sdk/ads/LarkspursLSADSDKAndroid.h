#pragma once
// The ad template over the native ad SDK (LSADSDK): the native side loads ads by itself, so the
// requests do nothing and a video always counts as available; a show the native side cannot
// serve is answered with a failure message. It also receives the native side's pause messages
// on the ad manager's object "LarkspursAdMgr".
#include "sdk/ads/LarkspursAdTemplate.h"

namespace com::vettle::larkspurs {

class LarkspursLSADSDKAndroid : public LarkspursAdTemplate {
public:
    void Init() override;
    void SetBannerListener(ILarkspursAdBannerListener*) override {}
    void SetBannerLayout(LarkspursAdBannerGravity gravity, int width, int height) override;
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(Action successCallback, Action failCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(Action successCallback, Action failCallback) override;

    // Pause messages from the native side: the game pauses while an ad is shown.
    void SEND_GAME_PAUSE();
    void SEND_GAME_LIVE();

private:
    bool m_bInitialized = false;
};

}  // namespace com::vettle::larkspurs
