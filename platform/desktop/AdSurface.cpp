/*
 * Draws a test banner and full-window test ads on one persistent canvas, and passes taps and
 * progress on through callbacks. ShowBanner and Open build that canvas when it is missing; a
 * driver component on its root then ticks the open ad through loading, countdown and finished, and
 * redraws it. An ad ends in CloseShowing, which clears the state before it tells the caller. What
 * is on show lives in S() and is replaced whole by Reset, while the settings in Set() stay. The
 * banner's labels can also be handed out ahead of its first showing, so their texts, styles and
 * scale must match what is drawn.
 */
#include "platform/desktop/AdSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/ScenePreparation.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/UI.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kSortingOrder = 29000;  // above the game, below the alert dialog
// A phone's adaptive banner is 50 dp high; the banner is laid out at the height 50 dp has on the
// design's 640 px wide portrait screen (360 dp wide), and scaled to the strip it gets.
constexpr float kBannerDp = 50;
// 640 / 360 * 50 is about 88.9 units. Inside the face's inset of 4 on each side that leaves about
// 80.9, just enough for the caption's 80.
constexpr float kBannerUnits = 640.0f / 360.0f * kBannerDp;
// The banner's badge and its caption, in the design's units.
constexpr float kBadgeWidth = 76, kBadgeHeight = 52, kBadgeTextSize = 30;
constexpr float kCaptionWidth = 520, kCaptionHeight = 80, kCaptionTextSize = 26;
constexpr const char* kBadgeText = "AD";

// Sits on the surface's root, so the ad's clock runs only while that canvas exists.
class AdSurfaceDriver : public engine::Component {
protected:
    void Update() override;
};

// Splits 0xRRGGBB into channels from 0 to 1: 0xf7b733 becomes 247, 183 and 51 over 255, about
// 0.97, 0.72 and 0.20.
Color Hex(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, a};
}

// One open ad. It moves forward only: loading runs down, started is set, remaining runs down,
// finished is set.
struct Showing {
    AdKind kind = AdKind::Video;
    float loading = 0;    // seconds of loading left
    float remaining = 0;  // seconds of countdown left
    float total = 0;
    bool started = false;  // shown and announced
    bool finished = false;
    AdSurface::Callbacks callbacks;
};

// Kept apart from State because Reset replaces State as a whole and these have to outlast it.
struct Settings {
    AdBehaviour behaviour = AdBehaviour::Succeed;
    bool instant = false;
    std::vector<std::function<void(AdBehaviour)>> listeners;
    std::vector<std::string> bannerNetworks;  // the networks that may show the banner
};

struct State {
    bool bannerTop = false;
    bool bannerShown = false;
    std::function<void()> onBannerClick;
    std::optional<Showing> showing;

    engine::Ref<GameObject> root;
    engine::Ref<GameObject> banner;
    engine::Ref<GameObject> bannerContent;
    engine::Ref<GameObject> bannerText;
    engine::Ref<GameObject> badgeText;
    engine::Ref<GameObject> overlay;
    engine::Ref<GameObject> networkLabel;
    engine::Ref<GameObject> kindLabel;
    engine::Ref<GameObject> countdown;
    engine::Ref<GameObject> progressFill;
    engine::Ref<GameObject> closeButton;
};

Settings& Set() {
    static Settings settings;
    return settings;
}

State& S() {
    static State state;
    return state;
}

// ----- drawing -----

GameObject* Child(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent->transform());
    o->transform()->localPosition = {position.x, position.y, 0};
    o->transform()->sizeDelta = size;
    return o;
}

// With the anchors on the parent's corners the size is relative to the parent's, so -2 * inset
// leaves INSET free on each side: 5 in the 560 by 760 body gives a face of 550 by 750.
GameObject* Stretch(GameObject* parent, const char* name, float inset = 0) {
    GameObject* o = Child(parent, name, {0, 0}, {-2 * inset, -2 * inset});
    o->transform()->anchorMin = {0, 0};
    o->transform()->anchorMax = {1, 1};
    return o;
}

// Hits are off unless asked for, so that decoration does not take the taps meant for the button it
// lies on.
engine::Image* Fill(GameObject* o, Color color, bool hit = false) {
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = hit;
    return image;
}

// Shared by the drawn labels and by BannerLabels. A style set in only one of them would make the
// layouts prepared ahead useless to the drawn label.
void Configure(engine::Text& label, const std::string& text, float size, Color color) {
    label.fontSize = size;
    label.alignment = engine::TextAlignment::MiddleCenter;
    label.color = color;
    label.SetText(text);
}

engine::Text* Label(GameObject* o, const std::string& text, float size, Color color) {
    auto* label = o->AddComponent<engine::Text>();
    Configure(*label, text, size, color);
    return label;
}

// The one source of the caption, for ShowBanner and BannerLabels alike, since a layout made ahead
// serves only the very same text.
std::string Caption(const std::string& network) {
    return "Test banner — " + network;
}

void ConfigureScaler(engine::CanvasScaler& scaler) {
    scaler.referenceResolution = {640, 1136};
    scaler.match = 0;  // the banner spans the window's width
}

// Window pixels per canvas unit of the surface's canvas.
float Unit() {
    // Before the canvas exists a temporary scaler with the same settings gives the answer, so
    // BannerLabels works ahead of the first ShowBanner.
    if (auto& root = S().root) return root->GetComponent<engine::Canvas>()->scaleFactor();
    engine::CanvasScaler scaler;
    ConfigureScaler(scaler);
    return scaler.ScaleFor({float(engine::Screen::windowWidth()), float(engine::Screen::windowHeight())});
}

// The banner's height in canvas units in a strip of STRIP window pixels (the design's height
// without a strip), and the scale its face takes to fit it (never enlarged).
float BannerHeight(float unit, int strip) {
    // At 1.125 pixels per unit a strip of 75 pixels is about 66.7 units high.
    return strip > 0 && unit > 0 ? float(strip) / unit : kBannerUnits;
}
float FaceScale(float height) {
    // 66.7 of the design's 88.9 units gives 0.75. In a taller strip the banner's background grows
    // but the face stays at 1.
    return std::min(1.0f, height / kBannerUnits);
}

void SetText(const engine::Ref<GameObject>& o, const std::string& text) {
    if (o)
        if (auto* label = o->GetComponent<engine::Text>()) label->SetText(text);
}

void OnClickBanner() {
    // Calls a copy: the handler may hide the banner, which clears onBannerClick while the function
    // is still running.
    if (auto click = S().onBannerClick) click();
}

void BuildBanner(GameObject* root) {
    auto& s = S();
    // The banner has its own strip of the window and takes the taps there, as a phone's does.
    GameObject* banner = Child(root, AdSurface::kBannerName, {0, 0}, {0, kBannerUnits});
    Fill(banner, Hex(0x4a3b38), true);
    banner->AddComponent<engine::Button>()->onClick.AddListener(OnClickBanner);
    // The face sits in a box of the design's fixed size, which PlaceBanner scales as one piece,
    // while the banner behind it stretches across the window.
    GameObject* content = Child(banner, "TestAdBannerContent", {0, 0}, {640, kBannerUnits});
    GameObject* inner = Stretch(content, "TestAdBannerFace", 4);
    Fill(inner, Hex(0xf7eed9));
    GameObject* badge = Child(inner, "TestAdBannerBadge", {0, 0}, {kBadgeWidth, kBadgeHeight});
    badge->transform()->anchorMin = badge->transform()->anchorMax = {0, 0.5f};
    badge->transform()->localPosition = {56, 0, 0};
    Fill(badge, Hex(0xf7b733));
    GameObject* badgeText = Child(badge, "TestAdBannerBadgeText", {0, 0}, {kBadgeWidth, kBadgeHeight});
    Label(badgeText, kBadgeText, kBadgeTextSize, Hex(0x4a3b38));
    GameObject* text = Child(inner, "TestAdBannerText", {40, 0}, {kCaptionWidth, kCaptionHeight});
    Label(text, "", kCaptionTextSize, Hex(0x4a3b38));
    banner->SetActive(false);
    s.banner = banner;
    s.bannerContent = content;
    s.bannerText = text;
    s.badgeText = badgeText;
}

// The strip the shown banner keeps from the game, at the top or the bottom of the window.
void KeepStrip() {
    auto& s = S();
    engine::ScreenInsets strip;
    // Only the banner's own side is set on fresh insets, so moving the banner also frees the strip
    // on the other side, and hiding it frees both.
    if (s.bannerShown) (s.bannerTop ? strip.top : strip.bottom) = kBannerDp;
    engine::Screen::SetInsets(strip);
}

// The banner fills its strip: across the window, its face scaled to the strip's height.
void PlaceBanner() {
    auto& s = S();
    // Also runs as a resize listener that is not removed, so it can be called after Reset, when
    // nothing is built.
    if (!s.banner || !s.root) return;
    auto* t = s.banner->transform();
    const bool top = s.bannerTop;
    // Anchors and pivot lie on the same window edge, so at position 0 the banner grows inward from
    // that edge whatever its height.
    t->anchorMin = {0, top ? 1.f : 0.f};
    t->anchorMax = {1, top ? 1.f : 0.f};
    t->pivot = {0.5f, top ? 1.f : 0.f};
    t->localPosition = {0, 0, 0};
    const float unit = s.root->GetComponent<engine::Canvas>()->scaleFactor();
    const int strip = top ? engine::Screen::insetTop() : engine::Screen::insetBottom();
    const float height = BannerHeight(unit, strip);
    t->sizeDelta = {0, height};
    if (s.bannerContent) {
        const float scale = FaceScale(height);
        s.bannerContent->transform()->localScale = {scale, scale, 1};
    }
}

void OnClickAdBody() {
    auto& s = S();
    // Taps while the ad is still loading are not reported.
    if (!s.showing || !s.showing->started) return;
    // A copy again, since the callback may close the ad and so destroy the callbacks it was called
    // from.
    if (auto click = s.showing->callbacks.clicked) click();
}

void OnClickClose() {
    AdSurface::Close();
}

void BuildOverlay(GameObject* root) {
    auto& s = S();
    GameObject* overlay = Stretch(root, AdSurface::kOverlayName);
    // The shade is hit first and keeps every tap from the paused game below.
    Fill(Stretch(overlay, "AdShade"), Hex(0x3c4a6b, 0.96f), true);

    GameObject* body = Child(overlay, AdSurface::kAdBodyName, {0, 20}, {560, 760});
    Fill(body, Hex(0x4a3b38), true);
    body->AddComponent<engine::Button>()->onClick.AddListener(OnClickAdBody);
    GameObject* face = Stretch(body, "AdFace", 5);
    Fill(face, Hex(0xf7eed9));
    GameObject* picture = Child(face, "AdPicture", {0, 110}, {470, 330});
    Fill(picture, Hex(0x5aa7e6));
    Label(Child(picture, "AdPictureText", {0, 40}, {440, 120}), "TEST AD", 84, Hex(0xffffff));
    GameObject* note = Child(picture, "AdPictureNote", {0, -70}, {440, 60});
    Label(note, "", 28, Hex(0xffffff));
    GameObject* kind = Child(face, "AdKind", {0, -110}, {480, 60});
    Label(kind, "", 40, Hex(0x4a3b38));
    GameObject* countdown = Child(face, AdSurface::kCountdownName, {0, -190}, {480, 60});
    Label(countdown, "", 32, Hex(0x6e6158));
    GameObject* bar = Child(face, "AdProgress", {0, -265}, {440, 26});
    Fill(bar, Hex(0x7c868c));
    // Starts with no width at the bar's left edge; Redraw widens it up to the bar's 440.
    GameObject* fillBar = Child(bar, "AdProgressFill", {0, 0}, {0, 0});
    fillBar->transform()->anchorMin = {0, 0};
    fillBar->transform()->anchorMax = {0, 1};
    fillBar->transform()->pivot = {0, 0.5f};
    Fill(fillBar, Hex(0xf7b733));

    GameObject* close = Child(overlay, AdSurface::kCloseButtonName, {-70, -70}, {96, 96});
    // Anchored to the top right corner, so it keeps its place there in windows of other
    // proportions.
    close->transform()->anchorMin = close->transform()->anchorMax = {1, 1};
    Fill(close, Hex(0xe25a45), true);
    close->AddComponent<engine::Button>()->onClick.AddListener(OnClickClose);
    Label(Child(close, "AdCloseLabel", {0, 4}, {96, 96}), "×", 64, Hex(0xffffff));

    overlay->SetActive(false);
    // Redraw brings the button up once the ad has finished, in step with Close, which refuses
    // before that.
    close->SetActive(false);
    s.overlay = overlay;
    s.networkLabel = note;
    s.kindLabel = kind;
    s.countdown = countdown;
    s.progressFill = fillBar;
    s.closeButton = close;
}

// The surface's persistent canvas, made on first use (and again after the scenes were reset).
void EnsureRoot() {
    auto& s = S();
    if (s.root) return;
    GameObject* root = GameObject::Create("[TestAdNetwork]");
    engine::SceneManager::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->coversWindow = true;  // the banner's strip and full-window ads lie outside the game
    ConfigureScaler(*root->AddComponent<engine::CanvasScaler>());
    root->AddComponent<AdSurfaceDriver>();
    // Must be set before PlaceBanner below, which does nothing without a root.
    s.root = root;
    BuildBanner(root);
    BuildOverlay(root);
    // The static keeps this to one registration for the process, however often the canvas is
    // rebuilt.
    static const int refit = engine::Screen::AddResizeListener(PlaceBanner);
    (void)refit;
    PlaceBanner();
    if (s.banner) s.banner->SetActive(s.bannerShown);
}

void Redraw() {
    auto& s = S();
    // Callers redraw after running callbacks, and one of those may have closed the ad.
    if (!s.showing) return;
    const Showing& a = *s.showing;
    SetText(s.kindLabel, a.kind == AdKind::Video ? "Rewarded video" : "Interstitial");
    // Seconds are rounded up: 4.2 left reads "5 s", and "1 s" stays until the countdown ends, so
    // "0 s" is not shown.
    std::string line;
    if (!a.started)
        line = "Loading ad…";
    else if (!a.finished)
        line =
            (a.kind == AdKind::Video ? "Reward in " : "Close in ") + std::to_string(int(std::ceil(a.remaining))) + " s";
    else
        line = a.kind == AdKind::Video ? "Reward earned — close the ad" : "Close the ad";
    SetText(s.countdown, line);
    if (s.progressFill) {
        // With 2 of 5 seconds left, done is 0.6 and the bar is 264 wide. A total of 0, from
        // instant countdowns, counts as full once started and is kept out of the division.
        float done = !a.started ? 0.f : a.total <= 0 ? 1.f : std::clamp(1 - a.remaining / a.total, 0.f, 1.f);
        s.progressFill->transform()->sizeDelta = {440 * done, 0};
    }
    if (s.closeButton) s.closeButton->SetActive(a.finished);
}

// ----- behaviour -----

void Finish(Showing& a) {
    // Set before the callback, so that a finished handler calling Close finds the ad ready to be
    // closed.
    a.finished = true;
    a.remaining = 0;
    // The callback may close the ad and end A's life, so it runs from a copy and A is not touched
    // afterwards.
    if (auto finished = a.callbacks.finished) finished();
}

// With instant countdowns nothing remains to count, so finished follows presented within this same
// call.
void Present(Showing& a) {
    a.started = true;
    if (auto presented = a.callbacks.presented) presented();
    // The callback may have closed the ad.
    if (S().showing && a.remaining <= 0) Finish(a);
}

void Tick(float dt) {
    auto& s = S();
    if (!s.showing) return;
    Showing& a = *s.showing;
    // One call moves one stage, and time left over is not carried on: with 0.01 s of loading left,
    // a frame of 0.016 s presents the ad and its countdown still starts from the full 5 s.
    if (!a.started) {
        a.loading -= dt;
        if (a.loading <= 0) Present(a);
    } else if (!a.finished) {
        a.remaining -= dt;
        if (a.remaining <= 0) Finish(a);
    }
    Redraw();
}

void AdSurfaceDriver::Update() {
    // Unscaled time, because scaled time can stand still while the game is paused and the ad would
    // then not end.
    Tick(engine::Time::unscaledDeltaTime());
}

// Shared by the close button, which needs a finished ad, and CloseNow, which does not. False means
// that nothing was closed.
bool CloseShowing(bool onlyFinished) {
    auto& s = S();
    if (!s.showing || (onlyFinished && !s.showing->finished)) return false;
    // Moved out because the reset below destroys it. The ad is cleared and the overlay hidden
    // before closed runs, so that callback can open the next ad at once; hiding the overlay after
    // it would hide the new ad.
    auto closed = std::move(s.showing->callbacks.closed);
    s.showing.reset();
    if (s.overlay) s.overlay->SetActive(false);
    if (closed) closed();
    return true;
}

}  // namespace

// Compares with BehaviourName, so the spelling lives in one place. The match is exact, and an
// empty or unknown name gives nullopt. A new behaviour has to join this list as well as the switch
// below.
std::optional<AdBehaviour> AdSurface::ParseBehaviour(const std::string& name) {
    for (AdBehaviour b : {AdBehaviour::Succeed, AdBehaviour::Fail, AdBehaviour::NoFill, AdBehaviour::Slow})
        if (name == BehaviourName(b)) return b;
    return std::nullopt;
}

const char* AdSurface::BehaviourName(AdBehaviour behaviour) {
    switch (behaviour) {
        case AdBehaviour::Succeed:
            return "succeed";
        case AdBehaviour::Fail:
            return "fail";
        case AdBehaviour::NoFill:
            return "nofill";
        case AdBehaviour::Slow:
            return "slow";
    }
    return "succeed";
}

void AdSurface::SetBehaviour(AdBehaviour behaviour) {
    // Stored first, so a listener that asks Behaviour gets the new value. Listeners run even when
    // the value is the same as before.
    Set().behaviour = behaviour;
    for (auto& listener : Set().listeners) listener(behaviour);
}
AdBehaviour AdSurface::Behaviour() {
    return Set().behaviour;
}
void AdSurface::AddBehaviourListener(std::function<void(AdBehaviour)> fn) {
    Set().listeners.push_back(std::move(fn));
}
void AdSurface::SetInstantCountdown(bool instant) {
    // Read when an ad opens; one already open keeps its countdown.
    Set().instant = instant;
}
bool AdSurface::InstantCountdown() {
    return Set().instant;
}

void AdSurface::ShowBanner(const std::string& network, std::function<void()> onClick) {
    auto& s = S();
    // Comes first because the caption and the placing below need the built objects. A second call
    // while the banner shows replaces its handler and caption.
    EnsureRoot();
    s.onBannerClick = std::move(onClick);
    s.bannerShown = true;
    SetText(s.bannerText, Caption(network));
    // Order matters: KeepStrip reads bannerShown, and PlaceBanner reads the insets that KeepStrip
    // sets.
    KeepStrip();
    PlaceBanner();
    if (s.banner) s.banner->SetActive(true);
}

void AdSurface::HideBanner() {
    auto& s = S();
    if (!s.bannerShown) return;
    s.bannerShown = false;
    s.onBannerClick = nullptr;
    if (s.banner) s.banner->SetActive(false);
    // After bannerShown is cleared, so this gives the strip back to the game.
    KeepStrip();
}

void AdSurface::ExpectBanner(const std::string& network) {
    auto& networks = Set().bannerNetworks;
    // A network named twice is kept once, so its caption is not laid out twice.
    if (std::find(networks.begin(), networks.end(), network) != networks.end()) return;
    networks.push_back(network);
    // Every change of scene lays the banner's labels out ahead, in case the next screen shows it.
    static const bool registered = [] {
        engine::ScenePreparation::SetLabelSource(BannerLabels);
        return true;
    }();
    (void)registered;
}

std::vector<engine::TextJob> AdSurface::BannerLabels() {
    std::vector<engine::TextJob> jobs;
    if (Set().bannerNetworks.empty()) return jobs;
    auto& s = S();
    // The scale the labels are drawn at once the banner has its strip (as wide whether at the top
    // or at the bottom).
    const float unit = Unit();
    // Worked out from the density, not read from the insets, which hold no strip until the banner
    // shows. The upper bound leaves the game at least one row of pixels.
    const int strip = std::clamp(int(std::lround(kBannerDp * engine::Screen::density())), 0,
                                 engine::Screen::windowHeight() - 1);
    // For example, a window 720 pixels wide has 1.125 pixels per unit; at density 1.5 the strip is
    // 75 pixels, the face scale 0.75, and LayoutScale is given about 0.84.
    const float scale = engine::text::LayoutScale(unit * FaceScale(BannerHeight(unit, strip)));
    auto add = [&](const engine::Ref<GameObject>& shown, const std::string& text, float size, float width) {
        engine::Text label;
        Configure(label, text, size, Hex(0x4a3b38));
        // A built label gives its real width; before that the design's width stands in, the same
        // one BuildBanner uses.
        engine::TextJob job{label.style(), shown ? engine::ui::LocalRect(shown->transform()).w : width, scale};
        if (shown)
            if (auto* drawn = shown->GetComponent<engine::Text>(); drawn && drawn->HasLayout(job)) return;
        jobs.push_back(std::move(job));
    };
    // The badge reads the same for each network, so one job covers it.
    add(s.badgeText, kBadgeText, kBadgeTextSize, kBadgeWidth);
    for (const std::string& network : Set().bannerNetworks)
        add(s.bannerText, Caption(network), kCaptionTextSize, kCaptionWidth);
    return jobs;
}

bool AdSurface::IsBannerShown() {
    return S().bannerShown;
}

void AdSurface::SetBannerTop(bool top) {
    auto& s = S();
    s.bannerTop = top;
    // While hidden only the side is remembered, and no strip is taken from the game.
    if (s.bannerShown) KeepStrip();
    PlaceBanner();
}

bool AdSurface::IsBannerTop() {
    return S().bannerTop;
}

bool AdSurface::Open(AdKind kind, const std::string& network, float loading, Callbacks callbacks) {
    auto& s = S();
    if (s.showing) return false;
    EnsureRoot();
    Showing a;
    a.kind = kind;
    // Fixed here for the whole showing: 0 when instant, otherwise 5 seconds for a video and 3 for
    // an interstitial.
    a.total = Set().instant ? 0 : kind == AdKind::Video ? kVideoSeconds : kInterstitialSeconds;
    a.remaining = a.total;
    a.loading = loading;
    a.callbacks = std::move(callbacks);
    // Stored before Present, which works on the stored ad and looks there to see whether a
    // callback closed it.
    s.showing = std::move(a);
    SetText(s.networkLabel, network);
    if (s.overlay) s.overlay->SetActive(true);
    // Without loading time the presented callback, and with instant countdowns finished too, runs
    // before Open returns, so callers must be ready for them by then.
    if (s.showing->loading <= 0) Present(*s.showing);
    Redraw();
    return true;
}

bool AdSurface::IsOpen() {
    return S().showing.has_value();
}

bool AdSurface::Close() {
    return CloseShowing(true);
}

bool AdSurface::CloseNow() {
    return CloseShowing(false);
}

void AdSurface::Reset() {
    auto& s = S();
    // Destroyed before the state is replaced, since the state holds the reference to this
    // persistent canvas.
    if (s.root) engine::Object::DestroyImmediate(s.root.get());
    // An open ad is dropped without its closed callback being run.
    s = State{};
    engine::Screen::SetInsets({});
}

}  // namespace platform

NR_REGISTER_COMPONENT(platform::AdSurfaceDriver) {}
