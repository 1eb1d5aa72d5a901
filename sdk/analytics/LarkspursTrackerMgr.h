#pragma once
// Owns the one analytics tracker plug-in and starts it once per process; also the source of the
// distribution channel id the ad services send.
#include <string>

#include "sdk/analytics/LarkspursTrackerTemplate.h"
#include "sdk/core/SingletonMono.h"

namespace com::vettle::larkspurs {

class LarkspursTrackerMgr : public SingletonMono<LarkspursTrackerMgr> {
public:
    engine::Ref<LarkspursTrackerTemplate> template_;
    bool isInit = false;

    void Init();
    // The plug-in on the manager's own object (added when missing); starts the manager first.
    LarkspursTrackerTemplate* GetPlugin();
    std::string GetChannelID() { return GetPlugin()->GetChannelID(); }
};

}  // namespace com::vettle::larkspurs
