/*
 * Opens no window: sets the screen size, by default 640 by 1136, and releases the off-screen
 * picture on closing.
 */
#include "engine/Backend.h"
#include "engine/Render.h"
#include "engine/Screen.h"

namespace engine {

bool HeadlessBackend::Open(const BackendOptions& options) {
    if (options.windowSizeGiven) Screen::SetSize(options.windowWidth, options.windowHeight);
    else Screen::SetSize(640, 1136);
    return true;
}

void HeadlessBackend::Close() { OffscreenFrame::Release(); }

}  // namespace engine
