// ninerooms on the desktop: the desktop platform, the SDL window (or headless), links handed to
// the desktop, and frames run back to back until the run ends.
#include <cstdlib>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Runner.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/LinkOpener.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are large buffers made and freed at every change of screen: kept out of the heap
    // (glibc otherwise raises this threshold to the largest one freed), each goes back to the
    // system when it is freed instead of staying in the process as free heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
