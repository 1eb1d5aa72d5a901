/*
 * Maps a configured platform number to the ad template component that serves it, through one
 * constant table. A lookup returns a table entry, and the entry's templateOn function finds or
 * adds the component on the object it is given.
 */
#include "sdk/ads/LSAdNetworks.h"

#include <typeinfo>

#include "sdk/ads/LarkspursAdPCStub.h"
#include "sdk/ads/LarkspursAdmobAd.h"
#include "sdk/ads/LarkspursLSADSDKAndroid.h"

namespace com::vettle::larkspurs {
namespace {

// The exact type: another template on the object (a subclass) is not this one.
template <class T>
LarkspursAdTemplate* TemplateOn(engine::GameObject* holder) {
    for (T* t : holder->GetComponents<T>())
        if (typeid(*t) == typeid(T)) return t;
    return holder->AddComponent<T>();
}

// The stub must stay first, because LSAdStubNetwork returns entry 0. A number without a row, such
// as 2, ends there too.
constexpr LSAdNetwork kNetworks[] = {
    {0, "NONE", &TemplateOn<LarkspursAdPCStub>},
    {1, "LSADSDK", &TemplateOn<LarkspursLSADSDKAndroid>},
    {3, "GOOGLE_ADMOB", &TemplateOn<LarkspursAdmobAd>},
};

}  // namespace

std::span<const LSAdNetwork> LSAdNetworks() {
    return kNetworks;
}

const LSAdNetwork& LSAdStubNetwork() {
    return kNetworks[0];
}

const LSAdNetwork& LSAdNetworkFor(int platform) {
    for (const LSAdNetwork& n : kNetworks)
        if (n.platform == platform) return n;
    return LSAdStubNetwork();
}

}  // namespace com::vettle::larkspurs
