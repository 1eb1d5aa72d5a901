/*
 * Turns a house-ad message into a WebAdInfo, either from JSON or by matching anchors with regular
 * expressions. The HTML path cuts out one anchor at a time and searches its attributes and content
 * separately, so a link is paired only with an image from its own anchor.
 */
#include "sdk/ads/OstrelAdMsgParser.h"

#include <algorithm>

#include "sdk/core/LarkspursSettings.h"

namespace com::vettle::larkspurs {

// std::regex has no named groups: "link" and "imgur" are groups 1 and 2. ECMAScript's "." stops at
// line ends, which ParseHtml removes first.
const std::regex OstrelAdMsgParser::partten(R"re(<a (.*?)>(.*?)</a>)re");
const std::regex OstrelAdMsgParser::parttenLink(R"re(href="(.*?)")re");
const std::regex OstrelAdMsgParser::parttenImgur(R"re(src="(.*?)">)re");

WebAdInfo OstrelAdMsgParser::ParseJson(const std::string& msg) {
    if (msg.empty() || msg[0] != '{') return WebAdInfo{};
    return FrameworkUtils::JsonDeserialize<WebAdInfo>(msg).value_or(WebAdInfo{});
}

WebAdInfo OstrelAdMsgParser::ParseHtml(const std::string& msg) {
    std::string text = msg;
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    WebAdInfo info;
    for (std::sregex_iterator it(text.begin(), text.end(), partten), end; it != end; ++it) {
        // Kept as named strings because the smatch objects below hold iterators into them.
        std::string attributes = (*it)[1].str();
        std::string content = (*it)[2].str();
        std::smatch link, image;
        std::string href = std::regex_search(attributes, link, parttenLink) ? link[1].str() : "";
        std::string src = std::regex_search(content, image, parttenImgur) ? image[1].str() : "";
        // An anchor lacking either part, or holding an empty one, is skipped.
        if (!href.empty() && !src.empty()) info.Items.push_back({href, LarkspursSettings::houseAdServiceURL + src});
    }
    return info;
}

}  // namespace com::vettle::larkspurs
