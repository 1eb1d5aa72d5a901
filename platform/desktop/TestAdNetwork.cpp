/*
 * Plays the part of a phone's ad SDK by turning bridge calls into operations on the shared
 * AdSurface and its events into messages to named scene objects. Registration fills a table of
 * native methods, whose lambdas call the helpers above it. A full-window ad goes through ShowAd,
 * which either reports a failure at once or hands the surface a set of callbacks that send the
 * remaining messages as the ad runs. Initialisation, banner edge and the showing flag live in one
 * State shared by all bridge instances.
 */
#include "platform/desktop/TestAdNetwork.h"

#include <memory>

#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"

namespace platform {
namespace {

using engine::NativeArgs;
using engine::NativeValue;

// Ad results are addressed to the first object, the pause and resume messages around a full-window
// ad to the second.
constexpr const char* kResultObject = "LSADPlexaMgr";
constexpr const char* kPauseObject = "LarkspursAdMgr";
constexpr const char* kNetworkName = "desktop test ad network";
constexpr int kGravityTop = 48;
constexpr int kGravityBottom = 87;

const char* KindName(AdKind kind) {
    return kind == AdKind::Video ? "video" : "interstitial";
}

// The argument every message carries: which ad, and why it failed.
std::string Describe(const char* type, const char* error = nullptr) {
    // Describe("video", "no fill") gives {"network":"desktop-test","type":"video","error":"no
    // fill"}. Nothing is escaped, so both arguments must be free of quotes and backslashes.
    std::string s = std::string("{\"network\":\"desktop-test\",\"type\":\"") + type + "\"";
    if (error) s += std::string(",\"error\":\"") + error + "\"";
    return s + "}";
}

void ToResults(const char* method, const std::string& arg) {
    engine::Log(std::string("[TestAdNetwork]") + method + " " + arg);
    engine::Engine::SendNativeMessage(kResultObject, method, arg);
}

void ToManager(const char* method) {
    engine::Log(std::string("[TestAdNetwork]") + method);
    engine::Engine::SendNativeMessage(kPauseObject, method, "");
}

struct State {
    bool initialized = false;
    int gravity = kGravityBottom;
    bool showing = false;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& S() {
    static State state;
    return state;
}

// A show before initialize is only warned about and then carries on. The failure paths return
// before any SEND_GAME_PAUSE, so the game is never paused for an ad that was refused here.
void ShowAd(AdKind kind) {
    auto& s = S();
    const char* type = KindName(kind);
    if (!s.initialized) engine::LogWarning(std::string("[TestAdNetwork]show ") + type + " before initialize");
    if (AdSurface::IsOpen()) {
        ToResults("onShowFailedCallback", Describe(type, "an ad is already showing"));
        return;
    }
    switch (AdSurface::Behaviour()) {
        case AdBehaviour::Fail:
            ToResults("onShowFailedCallback", Describe(type, "network error"));
            return;
        case AdBehaviour::NoFill:
            ToResults("onShowFailedCallback", Describe(type, "no fill"));
            return;
        case AdBehaviour::Succeed:
        case AdBehaviour::Slow:
            break;
    }
    AdSurface::Callbacks answers;
    // The lambdas outlive this call. They may keep the type pointer because KindName returns
    // string literals.
    answers.presented = [type] {
        ToManager("SEND_GAME_PAUSE");
        ToResults("onShowSuccessCallback", Describe(type));
    };
    // An interstitial that runs out its countdown sends nothing here; only a video reports
    // completion.
    answers.finished = [kind] {
        if (kind == AdKind::Video) ToResults("onADCompleteCallback", Describe("video"));
    };
    answers.clicked = [type] { ToResults("onADClickCallback", Describe(type)); };
    answers.closed = [type] {
        // Cleared before the messages go out, so IsAdShown already answers false when they are
        // sent.
        S().showing = false;
        ToResults("onADCloseCallback", Describe(type));
        ToManager("SEND_GAME_LIVE");
    };
    // Read once per ad: a later switch of behaviour does not change the loading time passed for
    // this one.
    const float loading = AdSurface::Behaviour() == AdBehaviour::Slow ? AdSurface::kSlowLoadSeconds : 0;
    s.showing = AdSurface::Open(kind, kNetworkName, loading, std::move(answers));
}

// A failing banner request returns before touching the surface, so a banner already on screen
// stays there.
void ShowBannerAd() {
    const AdBehaviour behaviour = AdSurface::Behaviour();
    if (behaviour == AdBehaviour::Fail || behaviour == AdBehaviour::NoFill) {
        ToResults("onBannerErrorCallback",
                  Describe("banner", behaviour == AdBehaviour::Fail ? "network error" : "no fill"));
        return;
    }
    // The surface is shared with other ad networks, so the edge is set again from this network's
    // own gravity before each showing.
    AdSurface::SetBannerTop(S().gravity == kGravityTop);
    AdSurface::ShowBanner(kNetworkName, [] { ToResults("onADClickCallback", Describe("banner")); });
    ToResults("onBannerLoadedCallback", Describe("banner"));
    ToResults("onBannerShowCallback", Describe("banner"));
}

void HideBannerAd() {
    // Hiding when no banner is shown sends no close message.
    if (!AdSurface::IsBannerShown()) return;
    AdSurface::HideBanner();
    ToResults("onBannerCloseCallback", Describe("banner"));
}

NativeValue None() {
    return NativeValue();
}

}  // namespace

bool TestAdNetwork::IsInitialized() {
    return S().initialized;
}
int TestAdNetwork::BannerGravity() {
    return S().gravity;
}
bool TestAdNetwork::IsBannerShown() {
    return AdSurface::IsBannerShown();
}
// Both tests are needed: the surface may be open with another network's ad, which the flag of this
// one does not cover.
bool TestAdNetwork::IsAdShown() {
    return S().showing && AdSurface::IsOpen();
}

void TestAdNetwork::Reset() {
    AdSurface::Reset();
    S() = State{};
}

void TestAdNetwork::Register() {
    engine::NativeClassDef def;
    def.name = kClassName;
    def.construct = [](const NativeArgs&) { return std::make_shared<engine::NativeInstance>(kClassName); };
    // GetInstance hands out one shared object while the constructor makes a new one each time.
    // Either works the same, since the methods ignore their instance and use State.
    def.statics["GetInstance"] = [](const NativeArgs&) {
        static auto shared = std::make_shared<engine::NativeInstance>(kClassName);
        return NativeValue(shared);
    };
    auto& m = def.methods;
    m["initialize"] = [](engine::NativeInstance&, const NativeArgs&) {
        // Repeated calls log nothing more, but still announce the banner to the surface.
        if (!S().initialized) engine::Log(std::string("[TestAdNetwork]initialized, ads ") + BehaviourName(Behaviour()));
        S().initialized = true;
        AdSurface::ExpectBanner(kNetworkName);
        return None();
    };
    m["enableDebugOutput"] = [](engine::NativeInstance&, const NativeArgs&) {
        engine::Log("[TestAdNetwork]debug output on");
        return None();
    };
    m["showTestPanel"] = [](engine::NativeInstance&, const NativeArgs&) {
        engine::Log(std::string("[TestAdNetwork]test panel: ads ") + BehaviourName(Behaviour()));
        return None();
    };
    m["setBannerLayoutGravity"] = [](engine::NativeInstance&, const NativeArgs& args) {
        int gravity = engine::ArgInt(args, 0);
        // Only 48 selects the top; any other number, such as 0, is stored as 87, the bottom.
        S().gravity = gravity == kGravityTop ? kGravityTop : kGravityBottom;
        AdSurface::SetBannerTop(S().gravity == kGravityTop);
        return None();
    };
    m["showBannerAd"] = [](engine::NativeInstance&, const NativeArgs&) {
        ShowBannerAd();
        return None();
    };
    m["hideBannerAd"] = [](engine::NativeInstance&, const NativeArgs&) {
        HideBannerAd();
        return None();
    };
    m["showInterstitialAd"] = [](engine::NativeInstance&, const NativeArgs&) {
        ShowAd(AdKind::Interstitial);
        return None();
    };
    m["showVideoAd"] = [](engine::NativeInstance&, const NativeArgs&) {
        ShowAd(AdKind::Video);
        return None();
    };
    // The reference m points into def, so methods must be added before this move.
    engine::NativeBridge::RegisterClass(std::move(def));
}

namespace {
// The comma expression runs the registration during static initialisation and yields a value for
// the constant.
[[maybe_unused]] const bool kRegistered = (TestAdNetwork::Register(), true);

// "ads MODE" switches the behaviour of the desktop's ad networks in the middle of a script.
[[maybe_unused]] const bool kCommand = [] {
    using engine::Automation;
    Automation::AddCommand("ads", 1, 1, [](const Automation::Context& ctx) {
        auto behaviour = AdSurface::ParseBehaviour(ctx.args[0]);
        // An unknown mode fails the command and leaves the current behaviour in place.
        if (!behaviour)
            return Automation::Outcome{Automation::Status::Failed, "ads takes succeed, fail, nofill or slow"};
        AdSurface::SetBehaviour(*behaviour);
        return Automation::Outcome{Automation::Status::Done, ""};
    });
    return true;
}();
}  // namespace

}  // namespace platform
