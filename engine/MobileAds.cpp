/*
 * Keeps the one installed ads client in a shared slot that the getter and setter both reach.
 */
#include "engine/MobileAds.h"

namespace engine {
namespace {

std::shared_ptr<MobileAdsClient>& Installed() {
    static std::shared_ptr<MobileAdsClient> client;
    return client;
}

}  // namespace

MobileAdsClient* MobileAds::client() {
    return Installed().get();
}

// Releases the slot's hold on the previous client, so don't keep a client() pointer across this
// call.
void MobileAds::SetClient(std::shared_ptr<MobileAdsClient> client) {
    Installed() = std::move(client);
}

}  // namespace engine
