#pragma once
// Outbound links: store pages, the publisher's developer page, the privacy policy. The values
// are build settings; store links take the App Store form on iOS builds and the Google Play form
// otherwise.
#include <string>

class URL {
public:
    static std::string GetStoreURL();
    static std::string OtherAppURL();
    static std::string TitleBannerURL();
    static std::string ClearBannerURL();
    static std::string PrivacyPolicyURL();
    // A store page from a package name (Android) or a numeric store id (iOS).
    static std::string StorePage(const std::string& packageName, const std::string& appId);
};
