/*
 * Builds the demonstration custom ad, copying in the requested block id so the caller can match
 * record to request.
 */
#include "sdk/ads/CrossPromoteAd.h"

#include "engine/Registry.h"

namespace Ads {

CustomAdDataInfo CrossPromoteAd::GetCustomAdData(const std::string& blockid) {
    CustomAdDataInfo info;
    info.title = "demo title";
    info.descriptionText = "demo desc";
    info.iconLocalURL = "";
    info.iconURL = "";
    info.blockid = blockid;
    return info;
}

}  // namespace Ads

NR_REGISTER_COMPONENT(Ads::CrossPromoteAd) {}
