#pragma once
// The app-rating service. Its request only writes a log line on an Android device: the game
// never shows a rating prompt of its own.
#include <string>

#include "sdk/core/SingletonMono.h"

namespace com::vettle::larkspurs {

class LarkspursAppRate : public SingletonMono<LarkspursAppRate> {
public:
    // The game's numeric store id, as the build setting "storeAppId" holds it.
    static constexpr const char* APPID = "1456789012";
    static constexpr int DaysUntilPrompt = 0;
    static constexpr int UsesUntilPrompt = 4;
    static constexpr int SignificantEventsUntilPrompt = 1;
    static constexpr int TimeBeforeReminding = 1;
    static constexpr bool DebugMode = false;

    static inline bool isPCEditor = false;
    // Whether this runs inside the editor rather than on a device (tests pin it).
    static inline bool isEditor = false;

    bool isPause = false;
    bool isFocus = false;

    static void Init();
    static void ShowRateApp();
    static void AppGoesToBackground(bool isInBackground);

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};

}  // namespace com::vettle::larkspurs
