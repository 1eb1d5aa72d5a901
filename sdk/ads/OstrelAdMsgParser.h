#pragma once
// Reads the house-ad service's messages: its JSON list, and the older HTML form (a sequence of
// <a href="LINK"><img src="PATH"></a>, image paths relative to the service).
#include <regex>
#include <string>

#include "sdk/ads/WebAdInfo.h"

namespace com::vettle::larkspurs {

class OstrelAdMsgParser {
public:
    // Group 1: the anchor's attributes; group 2: its content.
    static const std::regex partten;
    // Group 1: the href value.
    static const std::regex parttenLink;
    // Group 1: the src value.
    static const std::regex parttenImgur;

    // MSG parsed as a WebAdInfo when it starts with "{"; otherwise an empty one. Text that is not
    // a WebAdInfo throws JsonException.
    static WebAdInfo ParseJson(const std::string& msg);
    // Every anchor of MSG holding both a link and an image; image addresses are the service's base
    // address followed by the path.
    static WebAdInfo ParseHtml(const std::string& msg);
};

}  // namespace com::vettle::larkspurs
