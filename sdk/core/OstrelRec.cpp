#include "sdk/core/OstrelRec.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/ads/SimpleWebview.h"
#include "sdk/analytics/LarkspursAppRate.h"
#include "sdk/analytics/LarkspursTrackerMgr.h"
#include "sdk/core/LSAppState.h"
#include "sdk/core/LarkspursSettings.h"
#include "sdk/core/LarkspursSystem.h"
#include "sdk/core/XPlayerPrefs.h"

namespace com::vettle::larkspurs {

namespace {
constexpr const char* kLaunchCounter = "APPSTART_TIMES";
constexpr std::int32_t kMaxCountedLaunches = 100;
}  // namespace

OstrelRec* OstrelRec::Instance() {
    if (!_rec) _rec = engine::FindObjectOfType<OstrelRec>();
    if (!_rec) engine::LogError("OstrelRecis nothing");
    return _rec.get();
}

void OstrelRec::Awake() {
    // A second start-up object (its scene loaded again) leaves the first one in charge.
    if (_rec && _rec.get() != this) {
        // Returning here keeps the services from being initialised twice and the launch from being
        // counted twice.
        engine::GameObject::Destroy(gameObject());
        return;
    }
    _rec = engine::Ref<OstrelRec>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    engine::Log("[OstrelRec]start-up");
    LarkspursSystem::InitAllSystem();
    XPlayerPrefs::Init();
    LarkspursAppRate::Init();
    StartCoroutine(TryRateStars());
    LSAppState::Instance()->Initialize();
    // The callback holds a plain pointer to this object and is bound under a name, which
    // UnBindEvent takes to remove it.
    LSAppState::Instance()->BindEvent_OnGameIsFocused([this] { OnGameRefocused(); }, "OstrelRec->OnGameRefocused");
    GameAdManager::Instance()->Init();
}

engine::Routine OstrelRec::TryRateStars() {
    // An offline launch ends here and is not counted.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) co_return;
    co_await engine::Seconds(2.0f);
    // Added in 64 bits, so even the largest stored 32-bit value cannot overflow before the cap: a
    // stored 3 becomes 4, a stored 100 becomes 101 and is cut back to 100.
    std::int64_t launches = std::int64_t{XPlayerPrefs::GetInt(kLaunchCounter, 0)} + 1;
    if (launches > kMaxCountedLaunches) launches = kMaxCountedLaunches;
    app_start_times = static_cast<std::int32_t>(launches);
    ShowOstrelAd();
    if (app_start_times >= 4 && app_start_times <= 7) LarkspursAppRate::ShowRateApp();
    XPlayerPrefs::SetInt(kLaunchCounter, app_start_times);
    XPlayerPrefs::Save();
    engine::Log("app start times" + std::to_string(app_start_times));
}

void OstrelRec::ShowOstrelAd() {
    SimpleWebview::ShowWebviewInformation(LarkspursSettings::houseAdPackageName,
                                          LarkspursTrackerMgr::Instance()->GetChannelID(),
                                          engine::Application::platform(), houseAdClosed);
}

void OstrelRec::OnGameRefocused() {
    ++count;
    // The first return to the game only counts; the second sets the flag, and later ones do
    // nothing.
    if (count >= 2 && !isShownAd && !isEditor) {
        engine::Log("OnGameRefocused");
        isShownAd = true;
    }
}

}  // namespace com::vettle::larkspurs

using com::vettle::larkspurs::OstrelRec;
NR_REGISTER_COMPONENT(OstrelRec) {}
