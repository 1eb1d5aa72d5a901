#pragma once
// What the desktop's ad networks share: the behaviour chosen at start (--ads, or NR_ADS), the
// banner in a strip of the window of its own at the top or bottom (50 dp high; the game is laid
// out in the rest of the window while it shows, engine/Screen.h's insets), and interstitials and
// rewarded videos as full-window overlays with a countdown and a close button. The countdown runs
// in real time, since the game is paused while an ad shows; with instant countdowns (headless
// runs) an ad finishes at once and waits for its close button.
//
// The surface only draws and reports what the player does; each network turns that into its own
// answers (messages to named objects, events of its client). Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Text.h"

namespace platform {

enum class AdBehaviour { Succeed, Fail, NoFill, Slow };
enum class AdKind { Interstitial, Video };

class AdSurface {
public:
    // Names of the drawn objects (scripts tap them).
    static constexpr const char* kBannerName = "TestAdBanner";
    static constexpr const char* kOverlayName = "TestAdOverlay";
    static constexpr const char* kCloseButtonName = "AdCloseButton";
    static constexpr const char* kAdBodyName = "AdBody";
    static constexpr const char* kCountdownName = "AdCountdown";

    static constexpr float kVideoSeconds = 5;
    static constexpr float kInterstitialSeconds = 3;
    static constexpr float kSlowLoadSeconds = 3;

    // "succeed", "fail", "nofill" or "slow".
    static std::optional<AdBehaviour> ParseBehaviour(const std::string& name);
    static const char* BehaviourName(AdBehaviour behaviour);
    static void SetBehaviour(AdBehaviour behaviour);
    static AdBehaviour Behaviour();
    // FN runs after every change of the behaviour (a network that keeps loaded ads drops them
    // when the network starts failing). Listeners stay for the process.
    static void AddBehaviourListener(std::function<void(AdBehaviour)> fn);
    static void SetInstantCountdown(bool instant);
    static bool InstantCountdown();

    // ----- the banner -----
    // Shows the banner, captioned NETWORK, at the gravity last set; a tap on it runs ON_CLICK.
    static void ShowBanner(const std::string& network, std::function<void()> onClick);
    static void HideBanner();
    static bool IsBannerShown();
    static void SetBannerTop(bool top);
    static bool IsBannerTop();
    // NETWORK may show the banner: from then on every change of scene lays its labels out ahead
    // (on the preparation's worker), so that the screen that shows the banner first draws them
    // without laying them out.
    static void ExpectBanner(const std::string& network);
    // The labels of the banner, captioned with each network expected, as they are laid out once
    // it shows in its strip of the window at its present size; those it holds laid out already
    // are left out.
    static std::vector<engine::TextJob> BannerLabels();

    // ----- the overlay -----
    struct Callbacks {
        std::function<void()> presented;  // shown (after LOADING seconds)
        std::function<void()> finished;   // the countdown is over
        std::function<void()> clicked;    // the ad's body was tapped
        std::function<void()> closed;     // closed by its button (or CloseNow)
    };
    // Opens an overlay for KIND, captioned NETWORK, that loads for LOADING seconds first. False,
    // and nothing shown, while another one is open.
    static bool Open(AdKind kind, const std::string& network, float loading, Callbacks callbacks);
    static bool IsOpen();
    // The close button: closes the open ad once its countdown is over. False otherwise.
    static bool Close();
    // Closes the open ad whatever its countdown says (a player who leaves a video early).
    static bool CloseNow();

    // Hides everything and forgets what is shown; the behaviour and the countdown setting stay.
    static void Reset();
};

}  // namespace platform
