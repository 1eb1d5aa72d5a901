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
    // A decimal integer with optional surrounding white space and sign ("+3", " 3 ", "-2"); 0 when
    // the text is none or does not fit an int.
    static int ParseShowRate(const std::string& text);

    // Once per process, at SDK start-up: starts the ad manager and preloads, unless ads are removed.
    void Init();
    void RequestAds();
    // Asks the house-ad service for the interstitial frequency (a step of RequestAds); a positive
    // answer replaces it when it arrives.
    void FetchAdConfig();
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
    engine::Routine HideBannerRoutine(int seconds);
};
