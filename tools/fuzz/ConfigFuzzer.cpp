// Fuzzes the reading of the configuration files that come with the package: the ad
// configuration, its identifier text and the tracker configuration. The first byte chooses the
// file. A configuration either reads or is refused with an error; identifiers that read are
// found again by their key in any letter case.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "sdk/ads/ScriptableLSADConfig.h"
#include "sdk/analytics/QTapdbConfig.h"

namespace lk = com::vettle::larkspurs;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::logging::SetEcho(std::getenv("FUZZ_ECHO") != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: {
            std::string error;
            auto config = lk::ScriptableLSADConfig::FromText(text, error);
            if (!config == error.empty()) std::abort();
            break;
        }
        case 1: {
            lk::ScriptableLSADConfig config;
            config.LoadConfigureJsonText(text);
            for (auto& [key, value] : config.AdConfigureIDs()) {
                std::string upper = key;
                for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
                auto found = config.GetAdConfigureID(upper);
                if (!found) std::abort();
            }
            break;
        }
        default: {
            lk::QConfigFile c = lk::QTapdbConfig::Load(text);
            (void)c;
            break;
        }
    }
    engine::logging::ClearCaptured();
    return 0;
}
