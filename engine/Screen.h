#pragma once
// The screen the game is drawn on, in physical pixels: the window (or the headless off-screen
// surface) less the strips the platform keeps for its own views, such as an ad banner. Headless
// runs default to the 640 x 1136 design; `--window WxH` or the window backend set the window's
// size. Pixel positions of the pointer and of camera viewports use the game screen's lower-left
// corner as origin, y up, like world coordinates; the strips lie below y 0 and above height().
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown, AutoRotation };

// Strips at the top and the bottom of the window that the game does not cover, in
// density-independent pixels (dp): the window's shorter side is 360 dp, as a phone's is.
struct ScreenInsets {
    float top = 0;
    float bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
public:
    // The game's screen: every camera, canvas and pointer position is laid out on it.
    static int width() { return width_; }
    static int height() { return height_; }
    // The whole window, strips included.
    static int windowWidth() { return windowWidth_; }
    static int windowHeight() { return windowHeight_; }
    // The strips in window pixels.
    static int insetTop() { return insetTop_; }
    static int insetBottom() { return insetBottom_; }
    static ScreenInsets insets() { return insets_; }
    // The whole window in the game screen's pixels (origin at the game's lower-left corner).
    static Rect windowRect() { return {0, -float(insetBottom_), float(windowWidth_), float(windowHeight_)}; }
    // Window pixels per dp.
    static float density() { return float(std::min(windowWidth_, windowHeight_)) / 360.0f; }

    static ScreenOrientation orientation() { return orientation_; }
    // The game may ask for an orientation; the desktop keeps its window as it is.
    static void SetOrientation(ScreenOrientation o) { orientation_ = o; }

    // Backend side: the size of the window or of the off-screen surface. A change of the game's
    // screen calls every resize listener at once, so that the next frame is laid out for it.
    static void SetSize(int width, int height) { Layout(width > 0 ? width : 1, height > 0 ? height : 1, insets_); }
    // Platform side: keeps strips of the window from the game (both 0: the game has it all).
    static void SetInsets(ScreenInsets insets) { Layout(windowWidth_, windowHeight_, insets); }

    // LISTENER runs after every change of the game's screen, the window or the strips, until
    // removed by the returned id.
    static int AddResizeListener(std::function<void()> listener) {
        listeners_.emplace_back(++lastListener_, std::move(listener));
        return lastListener_;
    }
    static void RemoveResizeListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }

    // Asks for a new window size: the window backend resizes its window (the size follows once
    // the window has changed); without a window the screen takes the size at once.
    static void RequestSize(int width, int height) {
        if (sizeRequest_)
            sizeRequest_(width, height);
        else
            SetSize(width, height);
    }
    static void SetSizeRequestHandler(std::function<void(int, int)> handler) { sizeRequest_ = std::move(handler); }

private:
    // The strips in whole pixels, each at most what leaves the game one pixel row.
    static void Layout(int windowW, int windowH, ScreenInsets insets) {
        const float dp = float(std::min(windowW, windowH)) / 360.0f;
        int top = std::clamp(int(std::lround(insets.top * dp)), 0, windowH - 1);
        int bottom = std::clamp(int(std::lround(insets.bottom * dp)), 0, windowH - 1 - top);
        insets_ = insets;
        if (windowW == windowWidth_ && windowH == windowHeight_ && top == insetTop_ && bottom == insetBottom_) return;
        windowWidth_ = windowW;
        windowHeight_ = windowH;
        insetTop_ = top;
        insetBottom_ = bottom;
        width_ = windowW;
        height_ = windowH - top - bottom;
        auto listeners = listeners_;  // a listener may add or remove listeners
        for (auto& [id, listener] : listeners) listener();
    }

    static inline int width_ = 640;
    static inline int height_ = 1136;
    static inline int windowWidth_ = 640;
    static inline int windowHeight_ = 1136;
    static inline int insetTop_ = 0;
    static inline int insetBottom_ = 0;
    static inline ScreenInsets insets_;
    static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    static inline std::vector<std::pair<int, std::function<void()>>> listeners_;
    static inline int lastListener_ = 0;
    static inline std::function<void(int, int)> sizeRequest_;
};

}  // namespace engine
