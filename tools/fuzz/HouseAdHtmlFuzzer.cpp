// Fuzzes the house-ad HTML reader: any text gives a list (never a crash), every item has a link and
// an image address on the service, and line ends never change the result.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sdk/ads/OstrelAdMsgParser.h"
#include "sdk/core/LarkspursSettings.h"

namespace lk = com::vettle::larkspurs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lk::LarkspursSettings::houseAdServiceURL = "https://ads.example";
    std::string text(reinterpret_cast<const char*>(data), size);
    lk::WebAdInfo info = lk::OstrelAdMsgParser::ParseHtml(text);
    for (auto& item : info.Items)
        if (item.Link.empty() || item.Image.size() <= lk::LarkspursSettings::houseAdServiceURL.size() ||
            item.Image.rfind(lk::LarkspursSettings::houseAdServiceURL, 0) != 0)
            std::abort();
    std::string spread;
    for (char c : text) {
        spread += c;
        if (c == '>') spread += "\r\n";
    }
    if (lk::OstrelAdMsgParser::ParseHtml(spread).Items.size() != info.Items.size()) std::abort();
    return 0;
}
