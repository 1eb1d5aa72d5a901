/*
 * Remembers the latest pause and focus reports from the engine and saves the store when a loss of
 * focus arrives while the pause flag is set.
 */
#include "sdk/core/XPlayerPrefsAppListener.h"

#include <string>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "sdk/core/XPlayerPrefs.h"

namespace com::vettle::larkspurs {
namespace {
const char* Flag(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void XPlayerPrefsAppListener::Start() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    XPlayerPrefs::Init();
}

void XPlayerPrefsAppListener::OnApplicationPause(bool pause) {
    isPause = pause;
    engine::Log(std::string("[XPlayerPrefsAppListener]OnApplicationPause isPause:") + Flag(isPause) +
                " isFocus:" + Flag(isFocus));
}

void XPlayerPrefsAppListener::OnApplicationFocus(bool focus) {
    isFocus = focus;
    engine::Log(std::string("[XPlayerPrefsAppListener]OnApplicationFocus isPause:") + Flag(isPause) +
                " isFocus:" + Flag(isFocus));
    // A pause followed by a loss of focus saves; a loss of focus with isPause still false does
    // not.
    if (isPause && !isFocus) XPlayerPrefs::Save();
}

NR_REGISTER_COMPONENT(XPlayerPrefsAppListener) {}

}  // namespace com::vettle::larkspurs
