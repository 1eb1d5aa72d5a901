#pragma once
// The ad networks the configuration can choose for a kind of ad: the number and the name the
// configuration writes for it, and the template that serves it. A network is added by one line of
// the list in LSAdNetworks.cpp (and its template's own files); every number the list lacks is
// served by the stub.
#include <span>
#include <string_view>

#include "engine/Object.h"
#include "sdk/ads/LarkspursAdTemplate.h"

namespace com::vettle::larkspurs {

struct LSAdNetwork {
    int platform;      // the configuration's number (ScriptableLSADConfig::E_AndroidAdPlatform)
    const char* name;  // the configuration's name
    // The network's template on HOLDER: the component of exactly that type, added when missing.
    LarkspursAdTemplate* (*templateOn)(engine::GameObject* holder);
};

std::span<const LSAdNetwork> LSAdNetworks();
// The entry for PLATFORM, or the stub's entry when the list has none.
const LSAdNetwork& LSAdNetworkFor(int platform);
const LSAdNetwork& LSAdStubNetwork();

}  // namespace com::vettle::larkspurs
