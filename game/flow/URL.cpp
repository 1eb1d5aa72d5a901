/*
 * Builds the addresses the game opens from build settings, choosing between App Store and Google
 * Play forms by Initializer::platformMode. That function returns Android, so the Google Play forms
 * are the ones produced.
 */
#include "game/flow/URL.h"

#include "game/core/BuildSettings.h"
#include "game/flow/Initializer.h"

// Takes both identifiers and uses the one its store needs. They are joined without URL escaping,
// so the settings must hold plain identifiers.
std::string URL::StorePage(const std::string& packageName, const std::string& appId) {
    if (Initializer::platformMode() == PlatformMode::iOS) return "https://itunes.apple.com/app/id" + appId + "?mt=8";
    return "https://play.google.com/store/apps/details?id=" + packageName;
}

std::string URL::GetStoreURL() {
    return StorePage(BuildSettings::String("storePackageName"), BuildSettings::String("storeAppId"));
}

std::string URL::OtherAppURL() {
    if (Initializer::platformMode() == PlatformMode::iOS) return BuildSettings::String("developerPageIos");
    return BuildSettings::String("developerPageAndroid");
}

std::string URL::TitleBannerURL() {
    return StorePage(BuildSettings::String("titleBannerPackageName"), BuildSettings::String("titleBannerAppId"));
}

std::string URL::ClearBannerURL() {
    return StorePage(BuildSettings::String("clearBannerPackageName"), BuildSettings::String("clearBannerAppId"));
}

std::string URL::PrivacyPolicyURL() { return BuildSettings::String("privacyPolicyURL"); }
