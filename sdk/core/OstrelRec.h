#pragma once
// Brings the SDK up once per process: the tracker, the save store, the rating service, the
// application state and the game's ad manager, in that order; and once per launch (with a
// network) counts the launch, opens the house-ad panel and asks for a rating on launches 4 to 7.
#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace com::vettle::larkspurs {

class OstrelRec : public engine::Component {
public:
    static inline engine::Ref<OstrelRec> _rec;
    static inline std::int32_t app_start_times = 0;
    static inline const std::function<void()> houseAdClosed = [] {};

    bool isShownAd = false;
    std::int32_t count = 0;

    // The start-up object, found in the loaded scenes when not yet known.
    static OstrelRec* Instance();
    static void ShowOstrelAd();

    engine::Routine TryRateStars();
    void OnGameRefocused();

    // Whether this runs inside the editor rather than on a device (tests pin it).
    static inline bool isEditor = false;

protected:
    void Awake() override;
};

}  // namespace com::vettle::larkspurs
