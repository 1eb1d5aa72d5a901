/*
 * Forwards template operations to the LSADSDK component and turns the two pause messages into the
 * game's pause state. Calls go out through LSADSDK::Instance(), which lives on its own object,
 * while the pause messages come back to this component by registered name.
 */
#include "sdk/ads/LarkspursLSADSDKAndroid.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "sdk/ads/LSADMessage.h"
#include "sdk/ads/LSADSDK.h"
#include "sdk/core/LarkspursSystem.h"

namespace com::vettle::larkspurs {

void LarkspursLSADSDKAndroid::Init() {
    // The manager may call Init once for each kind on this same component; the flag lets only the
    // first reach the native side.
    if (m_bInitialized) return;
    m_bInitialized = true;
    LSADSDK::Instance()->Initialize();
}

void LarkspursLSADSDKAndroid::SetBannerLayout(LarkspursAdBannerGravity gravity, int, int) {
    // The native side sizes the banner itself; only top or bottom is passed on.
    auto native =
        gravity == LarkspursAdBannerGravity::TOP ? LSADSDK::LSADBannerGravity::TOP : LSADSDK::LSADBannerGravity::BOTTOM;
    LSADSDK::Instance()->SetBannerLayoutGravity(native);
}

void LarkspursLSADSDKAndroid::ShowRewardAd(Action successCallback, Action failCallback) {
    LSADSDK::Instance()->ShowVideoAd(std::move(successCallback), std::move(failCallback));
}

void LarkspursLSADSDKAndroid::ShowInterstitial(Action successCallback, Action failCallback) {
    LSADSDK::Instance()->ShowInterstitialAd(std::move(successCallback), std::move(failCallback));
}

void LarkspursLSADSDKAndroid::ShowBanner() {
    LSADSDK::Instance()->ShowBannerAd();
}
void LarkspursLSADSDKAndroid::HideBanner() {
    LSADSDK::Instance()->HideBannerAd();
}

void LarkspursLSADSDKAndroid::SEND_GAME_PAUSE() {
    LarkspursSystem::SetGamePauseActive(true);
}
void LarkspursLSADSDKAndroid::SEND_GAME_LIVE() {
    LarkspursSystem::SetGamePauseActive(false);
}

}  // namespace com::vettle::larkspurs

using com::vettle::larkspurs::LarkspursLSADSDKAndroid;
// These names are what the native side sends, so renaming a method must leave the strings as they
// are.
NR_REGISTER_COMPONENT(LarkspursLSADSDKAndroid) {
    type.Method("SEND_GAME_PAUSE", &LarkspursLSADSDKAndroid::SEND_GAME_PAUSE)
        .Method("SEND_GAME_LIVE", &LarkspursLSADSDKAndroid::SEND_GAME_LIVE);
}
