#pragma once
// Settings of the build that the SDK needs and cannot read from the game: the game fills them at
// start-up, before the SDK's start-up object runs.
#include <string>

namespace com::vettle::larkspurs {

struct LarkspursSettings {
    // The house-ad service's base address (no trailing slash needed) and the package name
    // registered with it.
    static inline std::string houseAdServiceURL;
    static inline std::string houseAdPackageName;
};

}  // namespace com::vettle::larkspurs
