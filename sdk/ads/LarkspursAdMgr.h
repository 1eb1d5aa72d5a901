#pragma once
// Chooses, for banners, interstitials and rewarded videos separately, the ad template that serves
// them, from the ad configuration; the stub serves every kind when the configuration is missing.
// Templates are components of the manager's own persistent object, renamed "LarkspursAdMgr" by
// Init (the native side addresses its pause messages to that name). Main thread only.
#include <memory>

#include "sdk/ads/LarkspursAdTemplate.h"
#include "sdk/ads/ScriptableLSADConfig.h"
#include "sdk/core/SingletonMono.h"

namespace com::vettle::larkspurs {

class LarkspursAdMgr : public SingletonMono<LarkspursAdMgr> {
public:
    static constexpr const char* kObjectName = "LarkspursAdMgr";

    // The configuration, loaded at the first call that finds none (a missing one is looked for
    // again on every call).
    static std::shared_ptr<ScriptableLSADConfig> GetConfig();

    // Initialises the three kinds' templates, once.
    void Init();
    LarkspursAdTemplate* GetBannerPlugin();
    LarkspursAdTemplate* GetInstPlugin();
    LarkspursAdTemplate* GetRewardPlugin();

    bool isInit = false;

    static void ResetForTests() {
        mScriptableLSADConfig.reset();
        configMissing = false;
    }

private:
    LarkspursAdTemplate* Choose(ScriptableLSADConfig::E_AndroidAdPlatform ScriptableLSADConfig::*field,
                                engine::Ref<LarkspursAdTemplate>& cache);

    engine::Ref<LarkspursAdTemplate> bannerAdTemplateTemplate;
    engine::Ref<LarkspursAdTemplate> instAdTemplateTemplate;
    engine::Ref<LarkspursAdTemplate> rewardAdTemplate;
    static inline std::shared_ptr<ScriptableLSADConfig> mScriptableLSADConfig;
    static inline bool configMissing = false;  // tried, and there is none to use
};

}  // namespace com::vettle::larkspurs
