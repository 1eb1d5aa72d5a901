// ninerooms on the desktop: the desktop platform, the SDL window (or headless), links handed to
// the desktop, and frames run back to back until the run ends.
#include <cstdlib>
#include <string>

#include "app/Runner.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/LinkOpener.h"

int main(int argc, char** argv) {
    app::Host host;
    host.platform = platform::MakeDesktopPlatform();
    host.whyNoWindow = []() -> std::string {
        if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return "";
        return "ninerooms: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
               "Run it with --headless to play without a window, for example with --script FILE.\n";
    };
    host.makeWindowBackend = engine::MakeWindowBackend;
    // Nobody watches a headless run: its links are logged, never handed to the desktop.
    host.installLinkOpener = [](const std::string& backend) {
        platform::InstallLinkOpener(backend == "headless" ? platform::LinkTarget::LogOnly
                                                          : platform::LinkTarget::Desktop);
    };
    app::Runner runner(std::move(host));
    if (runner.Start(argc, argv))
        while (runner.Step()) {
        }
    return runner.Finish();
}
