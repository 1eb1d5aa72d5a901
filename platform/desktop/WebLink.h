#pragma once
// The desktop's link class for the house-ad panel, "OpenHpLink(url)": web links open in the
// browser; store and app links, which only a phone can follow, open their web page where one
// exists (Play Store and App Store pages) and are otherwise logged and shown as a notice.
#include <string>

namespace platform {

// The web page standing in for a store link ("market://details?id=X" -> the Play Store page of
// X, "itms-apps://" and "itms://" -> the same address over https), or "" when there is none.
std::string WebFallbackOf(const std::string& url);
void OpenHpLink(const std::string& url);
// Registers the native class the SDK calls.
void InstallWebLink();

}  // namespace platform
