#pragma once
// The screen the frame is drawn on, in physical pixels. Headless runs default to the 640 x 1136
// design; `--window WxH` or the window backend set it. Pixel positions of the pointer and of
// camera viewports use the lower-left corner as origin, y up, like world coordinates.
#include <functional>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown, AutoRotation };

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static ScreenOrientation orientation() { return orientation_; }
    // The game may ask for an orientation; the desktop keeps its window as it is.
    static void SetOrientation(ScreenOrientation o) { orientation_ = o; }

    // Backend side: the size of the window or of the off-screen surface. A change of size calls
    // every resize listener at once, so that the next frame is laid out for the new size.
    static void SetSize(int width, int height) {
        width = width > 0 ? width : 1;
        height = height > 0 ? height : 1;
        if (width == width_ && height == height_) return;
        width_ = width;
        height_ = height;
        auto listeners = listeners_;  // a listener may add or remove listeners
        for (auto& [id, listener] : listeners) listener();
    }
    // LISTENER runs after every change of size until removed by the returned id.
    static int AddResizeListener(std::function<void()> listener) {
        listeners_.emplace_back(++lastListener_, std::move(listener));
        return lastListener_;
    }
    static void RemoveResizeListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }

    // Asks for a new size: the window backend resizes its window (the size follows once the window
    // has changed); without a window the screen takes the size at once.
    static void RequestSize(int width, int height) {
        if (sizeRequest_)
            sizeRequest_(width, height);
        else
            SetSize(width, height);
    }
    static void SetSizeRequestHandler(std::function<void(int, int)> handler) { sizeRequest_ = std::move(handler); }

private:
    static inline int width_ = 640;
    static inline int height_ = 1136;
    static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    static inline std::vector<std::pair<int, std::function<void()>>> listeners_;
    static inline int lastListener_ = 0;
    static inline std::function<void(int, int)> sizeRequest_;
};

}  // namespace engine
