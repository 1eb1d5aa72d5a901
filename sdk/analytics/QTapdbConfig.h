#pragma once
// The tracker's configuration, read from the package asset "TapdbConf.json".
#include <string>
#include <tuple>

#include "sdk/core/FrameworkUtils.h"

namespace com::vettle::larkspurs {

struct QConfigFile {
    std::string TapDB_Tracker_AppID;
    std::string TapDB_Tracker_ChannelID;
    std::string GameVersion_ID;  // read, not used
    static auto JsonMembers() {
        return std::make_tuple(JsonField("TapDB_Tracker_AppID", &QConfigFile::TapDB_Tracker_AppID),
                               JsonField("TapDB_Tracker_ChannelID", &QConfigFile::TapDB_Tracker_ChannelID),
                               JsonField("GameVersion_ID", &QConfigFile::GameVersion_ID));
    }
};

class QTapdbConfig {
public:
    QConfigFile Config;

    // The configuration in JSON; all members empty when the text holds no object or does not
    // parse (logged either way).
    static QConfigFile Load(const std::string& json);
    void ReadConfig(const std::string& json) { Config = Load(json); }
};

}  // namespace com::vettle::larkspurs
