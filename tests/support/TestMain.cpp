// Test entry point: the desktop platform, quiet logs (still captured), no window, the build's assets.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"
#include "platform/desktop/DesktopPlatform.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Platform::Install(platform::MakeDesktopPlatform());
    engine::logging::SetEcho(std::getenv("NR_TEST_LOG") != nullptr);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
