/*
 * Fetches a promoted game's picture, sizes the button to it and opens the link on a tap. HttpFetch
 * starts the work; its callback shows the button, calls SetWebData and has the enclosing panel lay
 * out its items again. Until SetWebData has stored a link, a tap is only logged.
 */
#include "sdk/ads/GViewButton.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "sdk/ads/OstrelAdAdc.h"
#include "sdk/ads/SimpleWebview.h"

namespace com::vettle::larkspurs {

void GViewButton::Awake() {
    if (!webTexture) webTexture = GetComponent<engine::RawImage>();
}

void GViewButton::SetWebData(std::shared_ptr<engine::Texture> texture, const std::string& clickUrl) {
    // The width is the divisor below, so zero must be turned away; the old picture and link then
    // stay.
    if (!texture || texture->width() <= 0) return;
    // In 64 bits: a tall picture times 800 passes what an int holds.
    std::int64_t height = std::int64_t{texture->height()} * BaseWidth / texture->width();
    // A 400 x 300 picture gives 300 * 800 / 400 = 600, so the button becomes 800 x 600.
    transform()->sizeDelta = {float(BaseWidth), float(height)};
    if (auto* image = webTexture.get()) image->texture = std::move(texture);
    pUrl = clickUrl;
}

void GViewButton::HttpFetch(const AdItem& item) {
    OstrelAdAdc::HTTPFetchTexture(
        gameObject(), item.Image,
        [link = item.Link](engine::GameObject* parent, std::shared_ptr<engine::Texture> texture) {
            // The button may be gone by the time the picture arrives, so it is looked up again
            // instead of capturing this.
            if (!parent) return;
            auto* button = parent->GetComponent<GViewButton>();
            if (!button) return;
            parent->SetActive(true);
            button->SetWebData(std::move(texture), link);
            // Runs after SetWebData because the layout depends on the new height.
            if (auto* panel = parent->GetComponentInParent<SimpleWebview>()) panel->LayoutItems();
        },
        [](const std::string&) {});
}

bool GViewButton::IsOpenableScheme(const std::string& url) {
    std::string lower = url;
    // The cast matters: tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* prefix : {"http://", "https://", "market://", "itms-apps://", "itms://", "weixin://"})
        if (lower.rfind(prefix, 0) == 0) return true;
    return false;
}

void GViewButton::OnPointerClick(engine::PointerEventData&) {
    float now = float(engine::Time::time());
    // Ignored taps do not restart the wait: of taps at 0, 0.3 and 0.6 seconds, the first and third
    // count.
    if (now - lastTime < invertTime) return;
    lastTime = now;
    if (pUrl.empty() || !IsClickable) {
        engine::Log("Open http Url OnPointerClick, args:pUrl->" + pUrl + ", IsClickable->" +
                    (IsClickable ? "True" : "False"));
        return;
    }
    if (!IsOpenableScheme(pUrl)) return;
    SimpleWebview::openHPLink(pUrl);
}

}  // namespace com::vettle::larkspurs

using com::vettle::larkspurs::GViewButton;
NR_REGISTER_COMPONENT(GViewButton) {
    type.Field("webTexture", &GViewButton::webTexture);
}
