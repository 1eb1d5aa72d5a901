// Fuzzes the house-ad message reader: any text gives a message or throws JsonException, and a
// message read back from its own JSON is the same message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sdk/ads/OstrelAdMsgParser.h"

namespace lk = com::vettle::larkspurs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    lk::WebAdInfo info;
    try {
        info = lk::OstrelAdMsgParser::ParseJson(text);
    } catch (const lk::JsonException&) {
        return 0;
    }
    std::string again = lk::FrameworkUtils::JsonSerialize(info, false);
    lk::WebAdInfo back = lk::OstrelAdMsgParser::ParseJson(again);
    if (back.Items.size() != info.Items.size() || back.Layout != info.Layout || back.cfg_show_rate != info.cfg_show_rate)
        std::abort();
    for (std::size_t i = 0; i < info.Items.size(); ++i)
        if (back.Items[i].Link != info.Items[i].Link || back.Items[i].Image != info.Items[i].Image) std::abort();
    return 0;
}
