#pragma once
// The desktop's mobile-ads client (engine/MobileAds.h), installed at start. It draws through the
// same banner strip and overlays as the test ad network (AdSurface) and follows the same
// behaviour (--ads): with "succeed" every load is filled, with "slow" after
// AdSurface::kSlowLoadSeconds, with "fail" and "nofill" every load fails ("network error",
// "no fill"), and choosing one of those two expires the interstitials and videos already loaded,
// so that the next show finds none, as the test ad network's does.
//
// Its events are raised on a worker thread of its own, as a phone's client raises them. The
// worker keeps to the engine's clock: at the start of every frame the main thread lets it raise
// every event due by then and waits until it has (AdPacing::EngineClock), so a run sees the same
// events in the same frames every time. AdPacing::Free lets it run by the wall clock instead,
// unsynchronised with the frames (the threading tests).
#include <memory>
#include <string>

#include "engine/MobileAds.h"

namespace platform {

enum class AdPacing { EngineClock, Free };

class DesktopMobileAds : public engine::MobileAdsClient {
public:
    static constexpr const char* kNetworkName = "desktop mobile-ads client";

    explicit DesktopMobileAds(AdPacing pacing = AdPacing::EngineClock);
    ~DesktopMobileAds() override;

    // Makes a new client the engine's, in the given pacing, and returns it (done at start; tests
    // again). The client it replaces stops its worker and forgets its ads.
    static std::shared_ptr<DesktopMobileAds> Install(AdPacing pacing = AdPacing::EngineClock);
    // The installed one, or null.
    static DesktopMobileAds* Installed();

    void Initialize(const std::string& appId) override;
    std::shared_ptr<engine::BannerView> CreateBannerView(const std::string& unitId, engine::AdSize size,
                                                         engine::AdPosition position) override;
    std::shared_ptr<engine::InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<engine::RewardedVideoAd> RewardedVideo() override;

    bool IsInitialized() const;
    const std::string& appId() const;
    // Loads asked for so far, of every kind.
    int LoadCount() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<engine::RewardedVideoAd> rewardedVideo_;
};

}  // namespace platform
