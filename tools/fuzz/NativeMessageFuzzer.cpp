// Fuzzes the messages the native side sends to the game: each goes through the engine's message
// delivery (to an active object by name, to the method by name, the text as its argument) to the
// SDK's receivers, made as the game makes them. The input is one message a line; the line's first
// byte picks one of the receivers' own object and method names (so that the rest, the argument,
// reaches a handler), or, when it is '!', the line is OBJECT \t METHOD \t ARGUMENT as sent. A
// frame runs after every message. Whatever arrives, nothing crashes and the receivers stay.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "sdk/ads/AdTrackInvoker.h"
#include "sdk/ads/AggregationBannerAd.h"
#include "sdk/ads/AggregationInterstitialAd.h"
#include "sdk/ads/AggregationNativeAd.h"
#include "sdk/ads/AggregationVideoAd.h"
#include "sdk/ads/CrossPromoteAd.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/ads/LSADSDK.h"
#include "sdk/ads/LarkspursAdMgr.h"
#include "tools/fuzz/FuzzInput.h"

namespace lk = com::vettle::larkspurs;

namespace {

// The game's ad set-up, then every receiver the native side may address.
void MakeReceivers() {
    GameAdManager::Instance()->Init();
    lk::LarkspursAdMgr::Instance();
    lk::LSADSDK::Instance();
    AggregationAdsSDK::AggregationBannerAd::InitReceiver();
    AggregationAdsSDK::AggregationInterstitialAd::InitReceiver();
    AggregationAdsSDK::AggregationVideoAd::InitReceiver();
    AggregationAdsSDK::AggregationNativeAd::InitReceiver();
    Ads::CrossPromoteAd::InitReceiver();
    Ads::AdTrackInvoker::InitReceiver();
}

// Object and method names of every method of every component on the objects made.
std::vector<std::pair<std::string, std::string>> Targets() {
    std::vector<std::pair<std::string, std::string>> out;
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            for (auto& c : root->components())
                if (const engine::TypeInfo* info = engine::Registry::InfoOf(*c))
                    for (auto& [method, unused] : info->methods) out.emplace_back(root->name(), method);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::logging::SetEcho(std::getenv("FUZZ_ECHO") != nullptr);
    engine::Engine::InstallSubsystems();
    engine::Resources::SetRoots({NR_SOURCE_ASSETS});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine::Reset();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open("");
    engine::SceneManager::ResetToEmpty("FuzzScene");
    MakeReceivers();
    static const auto targets = Targets();
    if (targets.empty()) std::abort();

    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::string_view line : fuzz::Split(input, '\n', SIZE_MAX)) {
        if (line.empty()) continue;
        if (line[0] == '!') {
            auto parts = fuzz::Split(line.substr(1), '\t', 3);
            engine::Engine::SendNativeMessage(std::string(parts[0]), parts.size() > 1 ? std::string(parts[1]) : "",
                                              parts.size() > 2 ? std::string(parts[2]) : "");
        } else {
            auto& [object, method] = targets[std::uint8_t(line[0]) % targets.size()];
            engine::Engine::SendNativeMessage(object, method, std::string(line.substr(1)));
        }
        engine::Engine::Frame(1.0 / 60.0);
    }
    engine::Engine::Frame(1.0 / 60.0);
    engine::Engine::Reset();
    engine::logging::ClearCaptured();
    return 0;
}
