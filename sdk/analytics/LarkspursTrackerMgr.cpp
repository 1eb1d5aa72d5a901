/*
 * Starts the analytics plug-in on the manager's object on first use; Init and GetPlugin call each
 * other, and the isInit flag ends the recursion.
 */
#include "sdk/analytics/LarkspursTrackerMgr.h"

#include "engine/Registry.h"
#include "sdk/analytics/LarkspursTrackerTapDB.h"

namespace com::vettle::larkspurs {

void LarkspursTrackerMgr::Init() {
    if (isInit) return;
    // Set before GetPlugin runs, since GetPlugin calls Init again; set later, the two would
    // recurse without end.
    isInit = true;
    gameObject()->SetName("LarkspursTrackerMgr");
    if (!template_) {
        LarkspursTrackerTemplate* plugin = GetPlugin();
        plugin->Init();
    }
}

LarkspursTrackerTemplate* LarkspursTrackerMgr::GetPlugin() {
    Init();
    auto* plugin = gameObject()->GetComponent<LarkspursTrackerTapDB>();
    if (!plugin) plugin = gameObject()->AddComponent<LarkspursTrackerTapDB>();
    template_ = engine::Ref<LarkspursTrackerTemplate>(plugin);
    return plugin;
}

}  // namespace com::vettle::larkspurs

using com::vettle::larkspurs::LarkspursTrackerMgr;
NR_REGISTER_COMPONENT(LarkspursTrackerMgr) {}
