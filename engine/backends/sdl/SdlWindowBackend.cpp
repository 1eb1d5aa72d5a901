// The desktop window: an SDL window with an SDL renderer, mouse and touch as the pointer, keys
// for the game's buttons, window life as the application's pause and focus, sound through SDL's
// audio device and the game's mixer.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/FrameList.h"
#include "engine/FrameTimes.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "engine/backends/FrameDigest.h"
#include "engine/backends/WindowLifecycle.h"
#include "engine/backends/sdl/SdlAudio.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A GPU is worth using only when the machine has a render node; without one OpenGL is emulated
// in software, which costs far more memory and start-up time than SDL's own software renderer.
bool HasRenderNode() {
    // Linux numbers render nodes from renderD128, and the first eight are tried. A node counts
    // only if this process may read and write it, so a GPU the user has no rights to is treated as
    // no GPU.
    for (int i = 128; i < 136; ++i) {
        std::string node = "/dev/dri/renderD" + std::to_string(i);
        if (::access(node.c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

class SdlWindowBackend : public Backend {
public:
    const char* Name() const override { return software_ ? "window, software renderer" : "window, GPU renderer"; }

    bool Open(const BackendOptions& options) override {
        software_ = options.renderer == "software" || (options.renderer.empty() && !HasRenderNode());
        if (software_) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (!StartVideo()) {
            LogError(std::string("Window: cannot start the video system: ") + SDL_GetError());
            return false;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow("Nine Rooms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                                   options.windowHeight, flags);
        if (!window_) {
            LogError(std::string("Window: cannot open a window: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 180, 320);
        if (!software_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (!renderer_) {
                Log(std::string("Window: no GPU renderer (") + SDL_GetError() + "); using the software renderer");
                software_ = true;
            }
        }
        if (software_) OpenSurfaceRenderer();
        if (!renderer_) {
            LogError(std::string("Window: cannot create a renderer: ") + SDL_GetError());
            Close();
            return false;
        }
        UpdateSize();
        Screen::SetSizeRequestHandler([this](int w, int h) { SDL_SetWindowSize(window_, w, h); });
        if (!frame_) frame_ = std::make_unique<FrameRenderer>(renderer_);
        drawSystem_ = Engine::AddSystem(FramePhase::Draw, [this] { Draw(); });
        sceneListener_ = SceneManager::AddLoadedListener([this](const std::string&) { newScreen_ = true; });
        sdl::InstallAudioOutput();
        // The first frame is due at once: nothing is gained by showing an empty window for a tick.
        next_ = SDL_GetPerformanceCounter() - Uint64(double(SDL_GetPerformanceFrequency()) * kFrame);
        return true;
    }

    bool Pump() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_WINDOWEVENT:
                    WindowEvent(e.window);
                    break;
                case SDL_KEYDOWN:
                    KeyDown(e.key);
                    break;
                case SDL_KEYUP:
                    if (e.key.keysym.sym == SDLK_h) Input::InjectKeyUp(Key::H);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        Input::InjectPress(FromWindow(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        Input::InjectRelease(FromWindow(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) Input::InjectMove(FromWindow(e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                    Input::InjectPress(FromTouch(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_FINGERMOTION:
                    Input::InjectMove(FromTouch(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    Input::InjectRelease(FromTouch(e.tfinger.x, e.tfinger.y));
                    Input::InjectLeave();
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    // Ticks at 60 Hz, sleeping in between; the game counts frames, so every tick is one frame.
    double WaitForFrame() override {
        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 step = Uint64(double(freq) * kFrame);
        next_ += step;
        Uint64 now = SDL_GetPerformanceCounter();
        if (startFrames_ > 0) {
            // The boot frame and the first screen's follow each other at once: the first picture
            // is not held back a tick; the ticks count from the first screen on.
            --startFrames_;
            next_ = now;
            return kFrame;
        }
        if ((newScreen_ || unprepared_) && frame_) {
            // A new scene, or one still hidden under an overlay: its pictures are decoded, uploaded
            // and scaled in the wait rather than in the frame that first shows them, leaving a
            // little of the wait for the frame itself. Behind time, a hidden screen still gets a
            // few milliseconds: nothing on screen changes meanwhile.
            newScreen_ = false;
            double left = now < next_ ? double(next_ - now) / double(freq) - 0.002 : 0;
            if (unprepared_) left = std::max(left, 0.006);
            if (left > 0) {
                const frame::Frame f = frame::Collect();
                const bool ready = frame_->Prepare(f, left);
                // What the overlay hides is drawn now, in what is left of the wait, rather than
                // all at once in the first frame that shows it.
                now = SDL_GetPerformanceCounter();
                const double rest = now < next_ ? double(next_ - now) / double(freq) - 0.002 : 0;
                if (ready && unprepared_ && software_ && kept_ && rest > 0)
                    unprepared_ = !frame_->DrawOwed(f, kept_->w, kept_->h, rest);
            }
            now = SDL_GetPerformanceCounter();
        } else if (stillFrames_ >= 10 && !ahead_ && software_ && frame_ && now < next_) {
            // A screen still for a moment: what a slide would bring into view next is scaled
            // now, in the waits, rather than in the frames of the slide.
            const double left = double(next_ - now) / double(freq) - 0.002;
            if (left > 0) ahead_ = frame_->PrepareAhead(frame::Collect(), left);
            now = SDL_GetPerformanceCounter();
        }
        if (now < next_) {
            // To the tick itself rather than to the whole millisecond before it, so that the
            // frames come at an even pace: they would start up to a millisecond early, by turns.
            std::this_thread::sleep_for(std::chrono::nanoseconds(std::int64_t(double(next_ - now) * 1e9 / double(freq))));
        } else if (now - next_ > step * 6) {
            next_ = now;  // far behind (the machine was busy or asleep): do not race to catch up
        }
        return kFrame;
    }

    void Close() override {
        Screen::SetSizeRequestHandler(nullptr);
        if (sceneListener_) SceneManager::RemoveLoadedListener(sceneListener_);
        sceneListener_ = 0;
        if (drawSystem_) Engine::RemoveSystem(drawSystem_);
        drawSystem_ = 0;
        sdl::CloseAudioOutput();
        frame_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (kept_) SDL_FreeSurface(kept_);
        kept_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        window_ = nullptr;
    }

    ~SdlWindowBackend() override { Close(); }

private:
    // The game takes no typed text, so the video system starts without an input method: X11's
    // own would read and parse the locale's whole table of compose sequences (most of the video
    // system's start), and SDL would look for IBus and Fcitx on the session bus. Both are chosen
    // by the environment when the video system starts; a player's own settings are left as they
    // are, and the environment is given back afterwards, so that what the game starts (a browser
    // for a link) sees the player's.
    static bool StartVideo() {
        struct Var {
            const char* name;
            const char* value;
            bool set = false;
        } vars[] = {{"XCOMPOSEFILE", "/dev/null"}, {"SDL_IM_MODULE", "none"}};
        for (Var& v : vars)
            if (!std::getenv(v.name)) v.set = setenv(v.name, v.value, 0) == 0;
        const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        for (const Var& v : vars)
            if (v.set) unsetenv(v.name);
        if (ok) SDL_StopTextInput();
        return ok;
    }

    // Software drawing goes to a kept picture of the window's size and format, which keeps its
    // pixels between frames, so that each frame draws only what changed and copies that to the
    // window's surface; a fade is blended from it (FrameRenderer::Compose). A new size makes new
    // surfaces.
    void OpenSurfaceRenderer() {
        frame_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (kept_) SDL_FreeSurface(kept_);
        kept_ = nullptr;
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface)
            kept_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format);
        if (kept_) {
            SDL_SetSurfaceBlendMode(kept_, SDL_BLENDMODE_NONE);
            renderer_ = SDL_CreateSoftwareRenderer(kept_);
        }
        if (renderer_)
            frame_ = std::make_unique<FrameRenderer>(renderer_);
        else
            LogError(std::string("Window: cannot draw on the window: ") + SDL_GetError());
    }

    // The window's surface can be made anew at another size after the size event was handled
    // (the event reports the size the window is going to): the kept picture follows it, and the
    // next frame is drawn whole at that size.
    void FollowWindowSurface() {
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        if (!window) return;
        if (kept_ && kept_->w == window->w && kept_->h == window->h && kept_->format->format == window->format->format)
            return;
        OpenSurfaceRenderer();
        UpdateSize();
    }

    void UpdateSize() {
        int w = 0, h = 0;
        if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSizeInPixels(window_, &w, &h);
        Screen::SetSize(w, h);
        forceDraw_ = true;
    }

    void Draw() {
        if (software_) FollowWindowSurface();
        if (!frame_) return;
        frame::Frame f = frame::Collect();
        std::uint64_t digest = digest_.Of(f);
        if (!forceDraw_ && digest == lastDigest_) {
            ++stillFrames_;
            return;
        }
        stillFrames_ = 0;
        ahead_ = false;
        lastDigest_ = digest;
        if (software_) {
            SDL_Surface* window = SDL_GetWindowSurface(window_);
            if (!window || !kept_) return;
            auto areas = frame_->Compose(f, kept_, window, forceDraw_);
            forceDraw_ = false;
            unprepared_ = frame_->hiding();
            if (areas.empty()) return;
            FrameWorkTimer timer(FrameWork::Present);
            SDL_UpdateWindowSurfaceRects(window_, areas.data(), int(areas.size()));
            FrameTimes::Presented();
            return;
        }
        forceDraw_ = false;
        frame_->Draw(f, Screen::windowWidth(), Screen::windowHeight());
        FrameWorkTimer timer(FrameWork::Present);
        SDL_RenderPresent(renderer_);
        FrameTimes::Presented();
    }

    void WindowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (software_) OpenSurfaceRenderer();
                UpdateSize();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                forceDraw_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                lifecycle_.On(WindowChange::Minimized);
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                lifecycle_.On(WindowChange::Hidden);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                lifecycle_.On(WindowChange::Restored);
                break;
            case SDL_WINDOWEVENT_SHOWN:
                lifecycle_.On(WindowChange::Shown);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Input::InjectKeyUp(Key::H);  // its release goes to whichever window has the focus now
                lifecycle_.On(WindowChange::FocusLost);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                lifecycle_.On(WindowChange::FocusGained);
                break;
            default:
                break;
        }
    }


    // F11 is the window's own; the others stand for the game's buttons. A held key's repeats are
    // not more taps.
    void KeyDown(const SDL_KeyboardEvent& key) {
        if (key.keysym.sym == SDLK_F11) {
            if (!key.repeat) ToggleFullscreen();
            return;
        }
        if (key.repeat) return;
        switch (key.keysym.sym) {
            case SDLK_ESCAPE: Input::InjectKey(Key::Escape); break;
            case SDLK_LEFT: Input::InjectKey(Key::Left); break;
            case SDLK_RIGHT: Input::InjectKey(Key::Right); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: Input::InjectKey(Key::Enter); break;
            case SDLK_SPACE: Input::InjectKey(Key::Space); break;
            case SDLK_h: Input::InjectKey(Key::H); break;
            default: break;
        }
    }

    void ToggleFullscreen() {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        UpdateSize();
    }

    // Window coordinates (origin top-left, window units) -> the game screen's pixels (origin at
    // its lower-left corner, above the bottom strip).
    Vec2 FromWindow(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Pixels per window unit. A window 400 units wide with 800 pixels gives 2, and x = 10,
        // moved to the middle of its unit, becomes 21. The test for zero avoids a division by
        // zero.
        float sx = float(Screen::windowWidth()) / float(ww > 0 ? ww : 1);
        float sy = float(Screen::windowHeight()) / float(wh > 0 ? wh : 1);
        return FromPixels((float(x) + 0.5f) * sx, (float(y) + 0.5f) * sy);
    }
    Vec2 FromTouch(float nx, float ny) const {
        return FromPixels(nx * float(Screen::windowWidth()), ny * float(Screen::windowHeight()));
    }
    // With a height of 1000 and a top inset of 50, yDown 50 is the top edge at 1000, yDown 1050 is
    // 0, and the bottom strip below gives negative values.
    static Vec2 FromPixels(float x, float yDown) { return {x, float(Screen::height() + Screen::insetTop()) - yDown}; }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* kept_ = nullptr;  // the software drawing's kept picture
    std::unique_ptr<FrameRenderer> frame_;
    FrameDigest digest_;
    std::uint64_t lastDigest_ = 0;
    bool forceDraw_ = true;
    bool software_ = false;
    WindowLifecycle lifecycle_;
    int drawSystem_ = 0;
    int sceneListener_ = 0;
    bool newScreen_ = false;
    bool unprepared_ = false;  // an overlay hides changes not drawn yet
    int stillFrames_ = 0;      // frames in a row that changed nothing on screen
    bool ahead_ = false;       // what lies beside the still screen is prepared
    int startFrames_ = 2;      // the boot frame and the first screen's, which start without waiting
    Uint64 next_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend() {
    return std::make_unique<SdlWindowBackend>();
}

}  // namespace engine
