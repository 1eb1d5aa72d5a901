#pragma once
// The house-ad service's message and the panel's local switch.
#include <string>
#include <tuple>
#include <vector>

#include "sdk/core/FrameworkUtils.h"

namespace com::vettle::larkspurs {

// One promoted game: the address opened on a tap and its banner image's address.
struct AdItem {
    std::string Link;
    std::string Image;
    static auto JsonMembers() { return std::make_tuple(JsonField("Link", &AdItem::Link), JsonField("Image", &AdItem::Image)); }
};

struct WebAdInfo {
    std::vector<AdItem> Items;
    std::string Layout = "layout_normal";
    std::string cfg_show_rate = "0";  // the interstitial threshold, a decimal integer
    static auto JsonMembers() {
        return std::make_tuple(JsonField("Items", &WebAdInfo::Items), JsonField("Layout", &WebAdInfo::Layout),
                               JsonField("cfg_show_rate", &WebAdInfo::cfg_show_rate));
    }
};

// "ostrel_game_ad.json" in the app package: whether the panel may be shown at all.
struct OstrelGameAdConf {
    bool IsShowable = true;
    static auto JsonMembers() { return std::make_tuple(JsonField("IsShowable", &OstrelGameAdConf::IsShowable)); }
};

}  // namespace com::vettle::larkspurs
