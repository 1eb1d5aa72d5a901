/*
 * Keeps the app's pause and focus flags and writes log lines. Init marks any run that is not on a
 * phone, and both lifecycle callbacks store their flag, log the pair and then pass the matching
 * background state on to AppGoesToBackground.
 */
#include "sdk/analytics/LarkspursAppRate.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace com::vettle::larkspurs {

namespace {

bool OnDevice(engine::RuntimePlatform kind) {
    return !LarkspursAppRate::isEditor && engine::Application::platform() == kind;
}

std::string Flags(bool a, bool b) {
    return std::string(a ? "True" : "False") + "  " + (b ? "True" : "False");
}

}  // namespace

void LarkspursAppRate::Init() {
    // On a phone the platform's own rating set-up would run here; it has nothing to prepare.
    if (OnDevice(engine::RuntimePlatform::Android) || OnDevice(engine::RuntimePlatform::IPhonePlayer)) return;
    isPCEditor = true;
}

void LarkspursAppRate::ShowRateApp() {
    if (OnDevice(engine::RuntimePlatform::Android)) engine::LogWarning("Show RateApp");
}

void LarkspursAppRate::AppGoesToBackground(bool) {
    if (!OnDevice(engine::RuntimePlatform::IPhonePlayer)) engine::Log("AppGoesToBackground");
}

void LarkspursAppRate::OnApplicationPause(bool paused) {
    // Stored before the log call, so the line shows the new pause state beside the last known
    // focus.
    isPause = paused;
    engine::LogWarning("OnApplicationPause " + Flags(isPause, isFocus));
    AppGoesToBackground(paused);
}

void LarkspursAppRate::OnApplicationFocus(bool focused) {
    isFocus = focused;
    engine::LogWarning("OnApplicationFocus " + Flags(isPause, isFocus));
    // Negated because losing focus counts as going to the background.
    AppGoesToBackground(!focused);
}

}  // namespace com::vettle::larkspurs

using com::vettle::larkspurs::LarkspursAppRate;
NR_REGISTER_COMPONENT(LarkspursAppRate) {}
