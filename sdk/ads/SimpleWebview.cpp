/*
 * Opens the recommended-games panel, fills it from the house-ad list and closes it again.
 * ShowWebviewInformation does the checks and creates the panel; ShowWebview then goes through
 * TryReachUrl and BuildItems, and on success starts ShowRoutine, which counts down to the close.
 * Offline, failed and finished panels all end in OnClickClose, which does nothing until
 * isClickable is true, so the failure paths set that flag first. Network callbacks hold a Ref to
 * the panel and look it up again, since it may be gone when the reply comes.
 */
#include "sdk/ads/SimpleWebview.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "sdk/ads/OstrelAdAdc.h"
#include "sdk/ads/OstrelAdMsgParser.h"
#include "sdk/core/LSCoreUtils.h"
#include "sdk/core/LarkspursSettings.h"

namespace com::vettle::larkspurs {
namespace {

constexpr const char* kHolderName = "LSWebviewInformation";
// The orientation suffix is added in ShowWebviewInformation, giving for example
// "LSWebview/WebviewPanel_landscape".
constexpr const char* kPanelPath = "LSWebview/WebviewPanel";
constexpr float kItemSpacing = 28;  // between two banners, in the container's units

OstrelGameAdConf ReadSwitch() {
    OstrelGameAdConf conf;
    try {
        std::string text = LSCoreUtils::ReadTextFileFromAssets(SimpleWebview::kSwitchFile);
        // A text that yields no object leaves the default in place, and IsShowable is true by
        // default.
        if (auto read = FrameworkUtils::JsonDeserialize<OstrelGameAdConf>(text)) conf = *read;
    } catch (const std::exception&) {
        // Unreadable means "show": the switch can only ever hold the panel back.
        conf = OstrelGameAdConf{};
    }
    return conf;
}

}  // namespace

// "Chinese" without a script counts as Simplified. A language not listed here gets the English
// labels of the last return.
std::pair<std::string, std::string> SimpleWebview::Labels(const std::string& language) {
    if (language == "Chinese" || language == "ChineseSimplified") return {"游戏推荐", "关闭"};
    if (language == "ChineseTraditional") return {"遊戲推荐", "關閉"};
    if (language == "Japanese") return {"おすすめ人気ゲーム", "閉じる"};
    return {"Recommended\nGames", "Close"};
}

// A square screen counts as portrait, because the comparison is strict.
bool SimpleWebview::IsLandscape() { return engine::Screen::height() < engine::Screen::width(); }

// Each platform but Android gives "ios" here, while ShowWebviewInformation maps each platform but
// IPhonePlayer to "android"; the two differ for a platform that is neither.
std::string SimpleWebview::GetRuntimePlatform() {
    return engine::Application::platform() == engine::RuntimePlatform::Android ? "android" : "ios";
}

// Null when the canvas is not set or has no CanvasGroup, so callers test the result.
engine::CanvasGroup* SimpleWebview::Group() const {
    auto* canvas = WebviewCanvas.get();
    return canvas ? canvas->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
}

void SimpleWebview::Awake() {
    // A press during loading has no effect, because OnClickClose tests isClickable.
    if (auto* button = CloseButton.get()) button->onClick.AddListener([this] { OnClickClose(); });
    if (auto* group = Group()) {
        group->alpha = 0;
        // While it loads the panel is invisible and lets every tap through to the screen below.
        group->blocksRaycasts = false;
    }
    auto [title, close] = Labels(engine::Application::systemLanguage());
    if (auto* t = TitleText.get()) t->text = title;
    if (auto* t = CloseButtonText.get()) t->text = close;
}

// Each early return runs onClose itself, so a caller waiting for the panel to end goes on even
// when none was opened.
void SimpleWebview::ShowWebviewInformation(const std::string& packageName, const std::string& channelName,
                                           engine::RuntimePlatform platform, Action onClose) {
    // A build made without the publisher's service (the address is deployment data) shows no panel.
    if (LarkspursSettings::houseAdServiceURL.empty()) {
        engine::Log("[SimpleWebview]no house-ad service is set for this build; no panel");
        if (onClose) onClose();
        return;
    }
    std::string p = platform == engine::RuntimePlatform::IPhonePlayer ? "ios" : "android";
    std::string url = OstrelAdAdc::PanelUrl(p, packageName, channelName, CurrentVersionCode);
    if (!ReadSwitch().IsShowable) {
        if (onClose) onClose();
        return;
    }
    bool landscape = IsLandscape();
    // The holder is looked up by name and reused. It outlives scene changes, and so does a panel
    // placed under it.
    engine::GameObject* holder = engine::GameObject::Find(kHolderName);
    if (!holder) {
        holder = engine::GameObject::Create(kHolderName);
        engine::SceneManager::DontDestroyOnLoad(holder);
    }
    std::string path = std::string(kPanelPath) + (landscape ? "_landscape" : "_portrait");
    engine::GameObject* object = engine::Instantiate(path, holder->transform());
    auto* panel = object ? object->GetComponent<SimpleWebview>() : nullptr;
    if (!panel) {
        engine::LogError("[SimpleWebview]the panel " + path + " is missing");
        // Without this the unusable object would stay under the holder, which no scene change
        // clears.
        if (object) engine::Object::Destroy(object);
        if (onClose) onClose();
        return;
    }
    // The close action must be in place before ShowWebview, which closes the panel at once when
    // the device is offline.
    panel->onCloseEvent = std::move(onClose);
    panel->ShowWebview(url, landscape);
}

// The orientation argument is ignored: the caller has already picked the prefab by it.
void SimpleWebview::ShowWebview(const std::string& pUrl, bool) {
    viewButtons.clear();
    if (auto* contents = ItemContents.get()) engine::DestroyChildren(contents->transform());
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        engine::LogError("Application NetworkReachability.NotReachable " + pUrl + " skip loading");
        isClickable = true;
        OnClickClose();
        return;
    }
    // The reply may come after the panel was destroyed; the callbacks then find null and return.
    engine::Ref<SimpleWebview> self(this);
    TryReachUrl(
        pUrl,
        [self, pUrl] {
            auto* panel = self.get();
            if (!panel) return;
            // Closing stays blocked until ShowRoutine sets the flag again, 0.2 seconds after it
            // starts.
            panel->isClickable = false;
            panel->Url = pUrl;
            if (auto* group = panel->Group()) {
                group->alpha = 0;
                // From here on the panel catches taps instead of passing them to the screen below.
                group->blocksRaycasts = true;
            }
            if (auto* canvas = panel->WebviewCanvas.get())
                if (auto* animator = canvas->gameObject()->GetComponent<engine::Animator>())
                    animator->SetBool("createDialog", true);
            panel->StartCoroutine(panel->ShowRoutine());
            if (auto* content = panel->ContentText.get()) content->text.clear();
        },
        [self, pUrl] {
            auto* panel = self.get();
            if (!panel) return;
            engine::LogError("Url is not reachable " + pUrl + " skip loading");
            // OnClickClose returns early unless this flag is set, and the close action would then
            // not run.
            panel->isClickable = true;
            panel->OnClickClose();
        });
}

// Success means more than an answer: the text must parse, hold at least one game and have its
// buttons built. Everything else goes to onFail.
void SimpleWebview::TryReachUrl(const std::string& url, Action onSuccess, Action onFail) {
    engine::Ref<SimpleWebview> self(this);
    OstrelAdAdc::HTTPReqJson(
        url,
        [self, onSuccess, onFail](const std::string& text) {
            auto* panel = self.get();
            if (!panel) return;
            try {
                WebAdInfo info = OstrelAdMsgParser::ParseJson(text);
                if (info.Items.empty()) {
                    if (onFail) onFail();
                    return;
                }
                // Throws when the panel lacks its sample or container, which the handler below
                // turns into a failed load.
                panel->BuildItems(info);
            } catch (const std::exception& e) {
                engine::LogError(e.what());
                if (onFail) onFail();
                return;
            }
            // Called outside the try block, so an exception from the success action is not taken
            // for a bad reply and does not run onFail as well.
            if (onSuccess) onSuccess();
        },
        [onFail](const std::string&) {
            if (onFail) onFail();
        },
        this);
}

void SimpleWebview::BuildItems(const WebAdInfo& info) {
    auto* sample = ItemSample.get();
    auto* contents = ItemContents.get();
    if (!sample || !contents) throw std::runtime_error("[SimpleWebview]the panel has no item sample or container");
    if (info.Items.size() > kMaxItems)
        engine::LogWarning("[SimpleWebview]the list holds " + std::to_string(info.Items.size()) + " games; showing the first " +
                           std::to_string(kMaxItems));
    // A list of 35 games gives 20 buttons, the first 20 in the order of the list.
    std::size_t count = std::min(info.Items.size(), kMaxItems);
    for (std::size_t i = 0; i < count; ++i) {
        const AdItem& item = info.Items[i];
        engine::GameObject* clone = engine::Instantiate(sample->gameObject(), contents->transform());
        auto* button = clone ? clone->GetComponent<GViewButton>() : nullptr;
        if (!button) continue;
        clone->SetName("[WebBtn]" + item.Link);
        // A hidden clone takes no room, since LayoutItems places only active children.
        clone->SetActive(false);
        button->HttpFetch(item);
        viewButtons.emplace_back(button);
    }
}

void SimpleWebview::LayoutItems() {
    auto* contents = ItemContents.get();
    if (!contents) return;
    engine::Transform* box = contents->transform();
    std::vector<engine::Transform*> shown;
    for (std::size_t i = 0; i < box->childCount(); ++i)
        if (box->GetChild(i)->gameObject()->activeSelf()) shown.push_back(box->GetChild(i));
    // As many columns of banners as the container is wide, rows top down; a list taller than the
    // container is scaled down to fit it.
    const float width = GViewButton::BaseWidth;
    // One spacing is added to the container's width because n banners have only n - 1 gaps. With
    // banners 300 wide and a container of 1000, (1000 + 28) / (300 + 28) is 3.1, so three columns.
    // The minimum of 1 keeps the divisions by columns below valid in a narrow container.
    const std::size_t columns = std::max<std::size_t>(1, std::size_t((box->sizeDelta.x + kItemSpacing) / (width + kItemSpacing)));
    std::vector<float> rowHeights;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A row starts at each multiple of columns and becomes as high as its tallest banner.
        if (i % columns == 0) rowHeights.push_back(0);
        rowHeights.back() = std::max(rowHeights.back(), shown[i]->sizeDelta.y);
    }
    float total = 0;
    // No gap is counted above the first row: heights of 100 and 120 give 100 + 28 + 120 = 248.
    for (std::size_t r = 0; r < rowHeights.size(); ++r) total += rowHeights[r] + (r ? kItemSpacing : 0);
    float room = box->sizeDelta.y;
    // Only shrinks, never enlarges: a total of 1200 in a room of 900 gives 0.75, a total of 600
    // gives 1. Top is then 450 or 300, half the scaled height, which centres the list on the
    // container's origin.
    float scale = total > room && total > 0 ? room / total : 1.0f;
    float top = std::min(room, total * scale) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // With seven banners in three columns, index 6 is row 2, column 0, and its row holds
        // min(3, 7 - 6) = 1 banner.
        std::size_t row = i / columns, column = i % columns;
        // Each row is centred, a last row that is not full included.
        std::size_t inRow = std::min(columns, shown.size() - row * columns);
        float rowWidth = (inRow * width + (inRow - 1) * kItemSpacing) * scale;
        float y = top;
        for (std::size_t r = 0; r < row; ++r) y -= (rowHeights[r] + kItemSpacing) * scale;
        // The half width leads from a banner's left edge to its middle. Three banners of 300 at
        // scale 1 make a row of 956 and get x = -328, 0 and 328.
        float x = -rowWidth / 2 + (column * (width + kItemSpacing) + width / 2) * scale;
        shown[i]->localScale = {scale, scale, 1};
        // Half the row's height is taken off, so a banner lower than its row sits in the row's
        // middle.
        shown[i]->localPosition = {x, y - rowHeights[row] * scale / 2, 0};
    }
}

engine::Routine SimpleWebview::ShowRoutine() {
    co_await engine::Seconds(0.2f);
    isClickable = true;
    for (auto& button : viewButtons)
        if (auto* b = button.get()) b->IsClickable = true;
    // Six numbers, 5 to 0, stay for a second each, so an untouched panel closes about 6.2 seconds
    // after the routine starts.
    for (int n = 5; n >= 0; --n) {
        if (auto* t = CountDownText.get()) t->text = std::to_string(n);
        co_await engine::Seconds(1.0f);
    }
    if (auto* t = CountDownText.get()) t->text = "0";
    if (isClickable) OnClickClose();
}

void SimpleWebview::OnClickClose() {
    if (!isClickable || isClicked) return;
    // Set before the close action runs, so that an action leading back here returns at the test
    // above and is not run twice.
    isClicked = true;
    if (onCloseEvent) onCloseEvent();
    isClickable = false;
    // Gone for the player at once; freed at the end of the frame, since this may run from the
    // panel's own button or routine.
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
}

// A failed native call is logged and goes no further; the caller gets no sign of it.
void SimpleWebview::openHPLink(const std::string& url) {
    try {
        engine::NativeClass(kLinkClass).CallStatic<void>("OpenHpLink", url);
    } catch (const std::exception& e) {
        engine::LogError("[SimpleWebview] openHPLink: call method error.");
        engine::LogError(e.what());
    }
}

}  // namespace com::vettle::larkspurs

using com::vettle::larkspurs::SimpleWebview;
// OnClickClose is registered by name besides being attached to the button in Awake; isClicked
// keeps a second call from closing twice.
NR_REGISTER_COMPONENT(SimpleWebview) {
    type.Field("TitleText", &SimpleWebview::TitleText)
        .Field("CloseButtonText", &SimpleWebview::CloseButtonText)
        .Field("ContentText", &SimpleWebview::ContentText)
        .Field("CountDownText", &SimpleWebview::CountDownText)
        .Field("CloseButton", &SimpleWebview::CloseButton)
        .Field("WebViewPanel", &SimpleWebview::WebViewPanel)
        .Field("WebviewCanvas", &SimpleWebview::WebviewCanvas)
        .Field("WebviewCamera", &SimpleWebview::WebviewCamera)
        .Field("LoadingIndicator", &SimpleWebview::LoadingIndicator)
        .Field("ItemSample", &SimpleWebview::ItemSample)
        .Field("ItemContents", &SimpleWebview::ItemContents)
        .Method("OnClickClose", &SimpleWebview::OnClickClose);
}
