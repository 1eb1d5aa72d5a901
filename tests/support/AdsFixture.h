#pragma once
// The advertising stack as a fresh process has it: no configuration read, no native bridge state,
// the local interstitial frequency, and the desktop test ad network
// registered, answering at once and succeeding.
#include "game/core/AdController.h"
#include "platform/desktop/TestAdNetwork.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/ads/LSADSDK.h"
#include "sdk/ads/LarkspursAdMgr.h"

namespace testsupport {

inline void ResetAds() {
    com::vettle::larkspurs::LSADSDK::ResetForTests();
    com::vettle::larkspurs::LarkspursAdMgr::ResetForTests();
    GameAdManager::ResetForTests();
    platform::TestAdNetwork::Register();
    platform::TestAdNetwork::SetBehaviour(platform::AdBehaviour::Succeed);
    platform::TestAdNetwork::SetInstantCountdown(true);
    platform::TestAdNetwork::Reset();
}

}  // namespace testsupport
