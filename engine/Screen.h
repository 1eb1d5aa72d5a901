#pragma once
// The screen the frame is drawn on, in physical pixels. Headless runs default to the 640 x 1136
// design; `--window WxH` or the window backend set it. Pixel positions of the pointer and of
// camera viewports use the lower-left corner as origin, y up, like world coordinates.
namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown, AutoRotation };

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static ScreenOrientation orientation() { return orientation_; }
    // The game may ask for an orientation; the desktop keeps its window as it is.
    static void SetOrientation(ScreenOrientation o) { orientation_ = o; }

    // Backend side: the size of the window or of the off-screen surface.
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 640;
    static inline int height_ = 1136;
    static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
};

}  // namespace engine
