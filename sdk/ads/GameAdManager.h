#pragma once
// The game's single door to advertising: applies the ads-removed setting, holds the interstitial
// frequency and forwards banner, interstitial and rewarded-video requests to the ad templates the
// ad manager chooses (asked afresh on every call). Main thread only; results arrive through the
// parameterless actions passed in.
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "sdk/core/SingletonMono.h"

class GameAdManager : public com::vettle::larkspurs::SingletonMono<GameAdManager> {
public:
    using Action = std::function<void()>;

    bool isInit = false;
    bool isAdRemoved = false;

    // Returns from the background after which the game screen shows an interstitial.
    static int InstCounter() { return mDefaultInstCounter; }
    // Takes the interstitial frequency from the house-ad configuration's "cfg_show_rate": a
    // positive whole number replaces it; anything else leaves it as it is. True when replaced.
    static bool ApplyShowRate(const std::string& cfgShowRate);

    // Once per process, at SDK start-up: starts the ad manager and preloads, unless ads are removed.
    void Init();
    void RequestAds();
    void ShowBanner();
    void RemoveBanner();
    // Hides the banner for SECONDS + 1 seconds.
    void HideBannerForSeconds(int seconds);
    void ShowInterstitial();
    // Who tells the player that no video can be shown now: an alert of the SDK's, or the caller
    // (whose failure action says so in the game's own words).
    enum class NoVideoNotice { Alert, Caller };
    // Exactly one of the two actions runs, at once or in a later frame.
    void ShowVideo(Action tempSuccessAction, Action failAction, NoVideoNotice notice = NoVideoNotice::Alert);
    bool getRewardOK();
    bool IsAdRemoved();
    void SetAdRemove(bool removed);

    static void ResetForTests() { mDefaultInstCounter = 5; }

protected:
    static inline int mDefaultInstCounter = 5;

private:
    // The interstitial-frequency fetch of the house-ad service; until that service is wired in,
    // the local value stands.
    void FetchAdConfig();
    engine::Routine HideBannerRoutine(int seconds);
};
