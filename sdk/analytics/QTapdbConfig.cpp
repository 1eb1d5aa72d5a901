#include "sdk/analytics/QTapdbConfig.h"

#include "engine/Log.h"

namespace com::vettle::larkspurs {

QConfigFile QTapdbConfig::Load(const std::string& json) {
    if (json.find('{') == std::string::npos || json.find('}') == std::string::npos) {
        engine::Log("Load QConfigFile... failed");
        return {};
    }
    engine::Log("Load QConfigFile... ok");
    // A damaged file must not stop the game: the tracker then starts with empty ids.
    try {
        return FrameworkUtils::JsonDeserialize<QConfigFile>(json).value_or(QConfigFile{});
    } catch (const JsonException& e) {
        engine::LogError(std::string("[Tapdb]TapdbConf.json is not a configuration: ") + e.what());
        return {};
    }
}

}  // namespace com::vettle::larkspurs
