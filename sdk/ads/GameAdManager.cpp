#include "sdk/ads/GameAdManager.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "sdk/core/LSCoreUtils.h"
#include "sdk/core/XPlayerPrefs.h"

using com::vettle::larkspurs::LSCoreUtils;
using com::vettle::larkspurs::XPlayerPrefs;

// No ad template is wired in yet: every kind reports nothing to show, so banners and
// interstitials are only logged and a rewarded video fails through the no-ad path.

void GameAdManager::Init() {
    isAdRemoved = XPlayerPrefs::GetInt("ls_ad_remove", 0) == 1;
    if (isAdRemoved) return;
    engine::Log("GameAdManager init");
    isInit = true;
    RequestAds();
}

void GameAdManager::RequestAds() {
    if (!isInit) {
        engine::LogError("GameAdManager is not init, return");
        return;
    }
    if (isAdRemoved) return;
    engine::Log("GameAdManager RequestAds");
}

void GameAdManager::ShowBanner() {
    if (isAdRemoved) return;
    engine::Log("[GameAdManager]Show Banner ad");
}

void GameAdManager::RemoveBanner() {
    engine::Log("[GameAdManager]Remove Banner ad");
}

void GameAdManager::HideBannerForSeconds(int) {
    if (isAdRemoved) return;
    engine::Log("Hide Banner ad");
}

void GameAdManager::ShowInterstitial() {
    if (!isInit) {
        engine::Log("GameAdManager is not init, return");
        return;
    }
    if (isAdRemoved) return;
    engine::Log("Show Interstitial ad");
}

void GameAdManager::ShowVideo(Action tempSuccessAction, Action failAction) {
    if (isAdRemoved) {
        engine::Log("video ad is removed, pass");
        if (tempSuccessAction) tempSuccessAction();
        return;
    }
    engine::Log("Show video ad");
    LSCoreUtils::ShowAlertDialog("网络错误", "暂时无法显示广告，请稍后重试");
    if (failAction) failAction();
}

bool GameAdManager::getRewardOK() {
    return false;
}

bool GameAdManager::IsAdRemoved() {
    isAdRemoved = XPlayerPrefs::GetInt("ls_ad_remove", 0) == 1;
    return isAdRemoved;
}

void GameAdManager::SetAdRemove(bool removed) {
    XPlayerPrefs::SetInt("ls_ad_remove", removed ? 1 : 0);
    XPlayerPrefs::Save();
    isAdRemoved = removed;
}

NR_REGISTER_COMPONENT(GameAdManager) {}
