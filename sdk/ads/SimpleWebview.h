#pragma once
// The recommended-games panel: a full-screen overlay listing the publisher's other games as
// banner buttons fetched from the house-ad service. Shown once per launch; it closes itself after
// a countdown (or with its close button) and runs its close action once.
//
// States: loading (invisible, not closable, lets taps through) -> shown (the dialog animates in;
// closable and tappable 0.2 s later) -> countdown 5..0 -> closed (the panel object destroyed).
// A load that fails closes the panel at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "sdk/ads/GViewButton.h"
#include "sdk/ads/WebAdInfo.h"

namespace com::vettle::larkspurs {

class SimpleWebview : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr int CurrentVersionCode = 2;
    // The most games one list may show (each one is a button and a download of its own).
    static constexpr std::size_t kMaxItems = 20;
    static constexpr const char* kSwitchFile = "ostrel_game_ad.json";
    static constexpr const char* kLinkClass = "com.vettle.lsjniutils.webview.LSWebLink";

    std::string Url;
    engine::Ref<engine::Text> TitleText, CloseButtonText, ContentText, CountDownText;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::GameObject> WebViewPanel;
    engine::Ref<engine::Canvas> WebviewCanvas;
    engine::Ref<engine::Camera> WebviewCamera;
    engine::Ref<engine::GameObject> LoadingIndicator;
    engine::Ref<GViewButton> ItemSample;
    engine::Ref<engine::GameObject> ItemContents;
    bool isClickable = false;
    Action onCloseEvent;
    std::vector<engine::Ref<GViewButton>> viewButtons;
    bool isClicked = false;

    // Opens the panel for the list of PACKAGE_NAME on CHANNEL_NAME; ON_CLOSE runs once when it
    // closes (at once when the local switch forbids the panel).
    static void ShowWebviewInformation(const std::string& packageName, const std::string& channelName,
                                       engine::RuntimePlatform platform, Action onClose);
    void ShowWebview(const std::string& pUrl, bool isLandScape);
    void TryReachUrl(const std::string& url, Action onSuccess, Action onFail);
    void SetOnCloseListener(Action closeEvent) { onCloseEvent = std::move(closeEvent); }
    // The close button and the end of the countdown.
    void OnClickClose();
    // Stacks the item buttons that have their image, top down, scaled to fit the panel.
    void LayoutItems();

    static void openHPLink(const std::string& url);
    static bool IsLandscape();
    static std::string GetRuntimePlatform();
    // Title and close-button labels for a device language.
    static std::pair<std::string, std::string> Labels(const std::string& language);

protected:
    void Awake() override;

private:
    engine::Routine ShowRoutine();
    void BuildItems(const WebAdInfo& info);
    engine::CanvasGroup* Group() const;
};

}  // namespace com::vettle::larkspurs
