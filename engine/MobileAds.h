#pragma once
// The mobile-ads client as the SDK sees it: initialised once with the application id, it makes
// banner views (a unit id, a size, a position), interstitials (a unit id) and keeps one shared
// rewarded-video object; each is loaded with an ad request and reports what happened through
// events:
//
//   auto* client = MobileAds::client();
//   client->Initialize(appId);
//   auto banner = client->CreateBannerView(bannerId, AdSize::SmartBanner, AdPosition::Bottom);
//   banner->Subscribe({.loaded = ..., .failedToLoad = ...});
//   banner->Load(AdRequest{});
//
// Events are raised on the client's own thread, as a phone's client raises them: a handler that
// touches the game hands its work to the main thread (Engine::PostToMainThread). Every other call
// is made on the main thread. Subscribing adds handlers; the ones added earlier stay, so an
// object that outlives its requests (the rewarded video) is subscribed once.
//
// The platform installs the client (SetClient), as it installs the push service. Without one
// there is nothing to load ads with, and client() is null.
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AdPosition { Top, Bottom };
// Banner: the standard 320 x 50; SmartBanner: the window's width at the standard height;
// MediumRectangle: 300 x 250.
enum class AdSize { Banner, SmartBanner, MediumRectangle };

// A request for an ad. This build sends only empty ones.
struct AdRequest {};

struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;  // shown full-window, or a banner tapped open
    std::function<void()> closed;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Subscribe(AdEvents events) = 0;
    // Loads an ad into the view; it shows once loaded, and a later load replaces the ad.
    virtual void Load(const AdRequest& request) = 0;
    // Takes the banner away for good; nothing it was loading is shown or reported afterwards.
    virtual void Destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Subscribe(AdEvents events) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad (once); without one it does nothing.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void Subscribe(AdEvents events) = 0;
    virtual void Load(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video (once); without one it does nothing.
    virtual void Show() = 0;
};

class MobileAdsClient {
public:
    virtual ~MobileAdsClient() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // The one shared object; the same every time.
    virtual std::shared_ptr<RewardedVideoAd> RewardedVideo() = 0;
};

class MobileAds {
public:
    // The installed client, or null.
    static MobileAdsClient* client();
    // Engine side: the platform's client (null: none).
    static void SetClient(std::shared_ptr<MobileAdsClient> client);
};

}  // namespace engine
