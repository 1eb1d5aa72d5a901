// The automation command "remove-ads": the player has bought the ad removal, so banners stay
// away and every rewarded video counts as watched at once (scenarios that pass a video offer
// whatever the ad network would answer).
#include "engine/Automation.h"
#include "sdk/ads/GameAdManager.h"

namespace {

using engine::Automation;

[[maybe_unused]] const bool kCommand = [] {
    Automation::AddCommand("remove-ads", 0, 0, [](const Automation::Context&) {
        GameAdManager::Instance()->SetAdRemove(true);
        return Automation::Outcome{Automation::Status::Done, ""};
    });
    return true;
}();

}  // namespace
