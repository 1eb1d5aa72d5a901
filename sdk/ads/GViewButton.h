#pragma once
// One promoted game in the house-ad panel: its banner image, fetched on its own, and a tap that
// opens the game's page (at most one tap in half a second counts).
#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "sdk/ads/WebAdInfo.h"

namespace com::vettle::larkspurs {

class GViewButton : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr int BaseWidth = 800;
    static inline float invertTime = 0.5f;

    engine::Ref<engine::RawImage> webTexture;
    std::string pUrl;
    bool IsClickable = false;
    float lastTime = -1e9f;

    // Shows TEXTURE 800 wide at its own proportions; taps open CLICK_URL.
    void SetWebData(std::shared_ptr<engine::Texture> texture, const std::string& clickUrl);
    // Fetches ITEM's image; the button appears once it has arrived, and stays hidden when it fails.
    void HttpFetch(const AdItem& item);
    void OnPointerClick(engine::PointerEventData& event) override;

    // The link schemes a tap opens (compared in lower case).
    static bool IsOpenableScheme(const std::string& url);

protected:
    void Awake() override;
};

}  // namespace com::vettle::larkspurs
