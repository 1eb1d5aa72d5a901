/*
 * Picks the ad template for each kind of ad from the configuration and starts the chosen ones.
 * GetConfig loads the configuration into static state shared by all callers; Choose reads one
 * platform field from it, has the network table find or add the component on this object, and
 * remembers the result. Init names the object and initialises one template per kind.
 */
#include "sdk/ads/LarkspursAdMgr.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "sdk/ads/LSAdNetworks.h"

namespace com::vettle::larkspurs {

// Read once: a configuration that is missing or malformed is reported the first time, and every
// later choice of a template takes the stub without reading or reporting it again.
std::shared_ptr<ScriptableLSADConfig> LarkspursAdMgr::GetConfig() {
    if (mScriptableLSADConfig || configMissing) return mScriptableLSADConfig;
    mScriptableLSADConfig = ScriptableLSADConfig::LoadFromResource(ScriptableLSADConfig::kResourcePath);
    if (mScriptableLSADConfig) {
        mScriptableLSADConfig->LoadConfigureJson();
    } else {
        configMissing = true;
        engine::LogWarning("Ad config ScriptableLSADConfig not found");
    }
    return mScriptableLSADConfig;
}

// The pointer to member selects which platform field decides, so the three getters share this
// code. The getters choose afresh on every call and only write the cache; Init is what reads it.
LarkspursAdTemplate* LarkspursAdMgr::Choose(ScriptableLSADConfig::E_AndroidAdPlatform ScriptableLSADConfig::*field,
                                            engine::Ref<LarkspursAdTemplate>& cache) {
    LarkspursAdTemplate* chosen = nullptr;
    auto config = GetConfig();
    if (!config) {
        chosen = LSAdStubNetwork().templateOn(gameObject());
    } else {
        chosen = LSAdNetworkFor(static_cast<int>((*config).*field)).templateOn(gameObject());
    }
    cache = engine::Ref<LarkspursAdTemplate>(chosen);
    return chosen;
}

LarkspursAdTemplate* LarkspursAdMgr::GetBannerPlugin() {
    return Choose(&ScriptableLSADConfig::AndroidBannerPlatform, bannerAdTemplateTemplate);
}
LarkspursAdTemplate* LarkspursAdMgr::GetInstPlugin() {
    return Choose(&ScriptableLSADConfig::AndroidInstPlatform, instAdTemplateTemplate);
}
LarkspursAdTemplate* LarkspursAdMgr::GetRewardPlugin() {
    return Choose(&ScriptableLSADConfig::AndroidVideoPlatform, rewardAdTemplate);
}

void LarkspursAdMgr::Init() {
    if (isInit) return;
    // Set before the templates start, so a nested call returns at once.
    isInit = true;
    // Comes before the templates start, so that pause messages from the native side already find
    // the object by name. When one network serves several kinds, the same component gets Init once
    // for each of them.
    gameObject()->SetName(kObjectName);
    (bannerAdTemplateTemplate ? bannerAdTemplateTemplate.get() : GetBannerPlugin())->Init();
    (instAdTemplateTemplate ? instAdTemplateTemplate.get() : GetInstPlugin())->Init();
    (rewardAdTemplate ? rewardAdTemplate.get() : GetRewardPlugin())->Init();
    engine::Log(
        "[LarkspursAdMgr]ENABLE_AD_TEST is disabled, if you wanner show ad TEST,add ENABLE_AD_TEST to Plexa "
        "build options");
    engine::Log(
        "[LarkspursAdMgr]ENABLE_AD_LOG is disabled, if you wanner show ad log,add ENABLE_AD_LOG to Plexa "
        "build options");
}

}  // namespace com::vettle::larkspurs

NR_REGISTER_COMPONENT(com::vettle::larkspurs::LarkspursAdMgr) {}
