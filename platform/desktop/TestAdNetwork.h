#pragma once
// The desktop's test ad network: the native ad SDK bridge class the SDK calls, implemented for a
// computer. It draws a test banner in a strip of its own at the top or bottom of the window (50 dp
// high; the game is laid out in the rest of the window while it shows, engine/Screen.h's insets),
// shows interstitials and rewarded videos as full-window overlays with a countdown and a close
// button, and answers the way a phone's ad SDK does, by messages to named scene objects:
//
//   show succeeds:  SEND_GAME_PAUSE → onShowSuccessCallback → (countdown) onADCompleteCallback
//                   (videos) → close button → onADCloseCallback → SEND_GAME_LIVE
//   show fails:     onShowFailedCallback
//   banner:         onBannerLoadedCallback → onBannerShowCallback; hidden: onBannerCloseCallback;
//                   failed: onBannerErrorCallback; tapped: onADClickCallback
//
// How it behaves is chosen at start (--ads, or NR_ADS): succeed, fail (a network error), nofill
// (nothing to show) or slow (every ad loads for a few seconds first). The drawing, the behaviour
// and the countdown are those of AdSurface, which the desktop's other ad networks share.
#include <optional>
#include <string>

#include "platform/desktop/AdSurface.h"

namespace platform {

class TestAdNetwork {
public:
    static constexpr const char* kClassName = "com.vettle.larkspurs_adsdk.lsadsdkplexabridge.PlexaBridge";
    // Names of the drawn objects (scripts tap them).
    static constexpr const char* kBannerName = AdSurface::kBannerName;
    static constexpr const char* kOverlayName = AdSurface::kOverlayName;
    static constexpr const char* kCloseButtonName = AdSurface::kCloseButtonName;
    static constexpr const char* kAdBodyName = AdSurface::kAdBodyName;
    static constexpr const char* kCountdownName = AdSurface::kCountdownName;

    static constexpr float kVideoSeconds = AdSurface::kVideoSeconds;
    static constexpr float kInterstitialSeconds = AdSurface::kInterstitialSeconds;
    static constexpr float kSlowLoadSeconds = AdSurface::kSlowLoadSeconds;

    // The behaviour of every desktop ad network (AdSurface's).
    static std::optional<AdBehaviour> ParseBehaviour(const std::string& name) {
        return AdSurface::ParseBehaviour(name);
    }
    static const char* BehaviourName(AdBehaviour behaviour) { return AdSurface::BehaviourName(behaviour); }
    static void SetBehaviour(AdBehaviour behaviour) { AdSurface::SetBehaviour(behaviour); }
    static AdBehaviour Behaviour() { return AdSurface::Behaviour(); }
    static void SetInstantCountdown(bool instant) { AdSurface::SetInstantCountdown(instant); }

    // Registers the bridge class with the engine's native bridge (done at start; tests again).
    static void Register();
    // Hides everything (the shared surface too) and forgets all state (tests).
    static void Reset();

    // What it shows now.
    static bool IsInitialized();
    static int BannerGravity();  // as last set: 48 top, 87 bottom
    static bool IsBannerShown();
    static bool IsAdShown();
    // The close button: closes the ad being shown once its countdown is over. False otherwise.
    static bool Close() { return AdSurface::Close(); }
};

}  // namespace platform
