/*
 * Answers a show by running the success action before the call returns, and never uses the failure
 * action.
 */
#include "sdk/ads/LarkspursAdPCStub.h"

#include "engine/Log.h"
#include "engine/Registry.h"

namespace com::vettle::larkspurs {

void LarkspursAdPCStub::Init() {
    engine::LogWarning("[LarkspursAdPCStub::Init] Init LarkspursAdPCStub");
}

void LarkspursAdPCStub::ShowRewardAd(Action successCallback, Action) {
    // Calling an empty std::function would throw, hence the test.
    if (successCallback) successCallback();
}

void LarkspursAdPCStub::ShowInterstitial(Action successCallback, Action) {
    if (successCallback) successCallback();
}

}  // namespace com::vettle::larkspurs

NR_REGISTER_COMPONENT(com::vettle::larkspurs::LarkspursAdPCStub) {}
