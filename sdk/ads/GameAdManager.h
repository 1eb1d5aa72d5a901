#pragma once
// The game's single door to advertising: applies the ads-removed setting, holds the interstitial
// frequency and forwards banner, interstitial and rewarded-video requests to the ad templates.
// Main thread only; results arrive through the parameterless actions passed in.
#include <functional>

#include "sdk/core/SingletonMono.h"

class GameAdManager : public com::vettle::larkspurs::SingletonMono<GameAdManager> {
public:
    using Action = std::function<void()>;

    bool isInit = false;
    bool isAdRemoved = false;

    // Returns from the background after which the game screen shows an interstitial.
    static int InstCounter() { return mDefaultInstCounter; }

    void Init();
    void RequestAds();
    void ShowBanner();
    void RemoveBanner();
    void HideBannerForSeconds(int seconds);
    void ShowInterstitial();
    // Exactly one of the two actions runs, at once or in a later frame.
    void ShowVideo(Action tempSuccessAction, Action failAction);
    bool getRewardOK();
    bool IsAdRemoved();
    void SetAdRemove(bool removed);

protected:
    static inline int mDefaultInstCounter = 5;
};
