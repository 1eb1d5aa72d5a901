// The browser page: the canvas as the window (its size in device pixels), the pointer (mouse,
// touch or pen) as the desktop maps the mouse and touch, the page being hidden as the
// application's pause, sound through WebAudio.
#include <emscripten.h>

#include <cmath>
#include <deque>
#include <memory>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/FrameList.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/backends/FrameDigest.h"
#include "engine/backends/web/WebAudio.h"
#include "engine/backends/web/WebCalls.h"
#include "engine/backends/web/WebRenderer.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// What the page reports (nr_web.js posts these through nr_web_event).
enum class PageEvent {
    MousePress = 1,
    MouseMove = 2,
    MouseRelease = 3,
    TouchPress = 4,
    TouchMove = 5,
    TouchRelease = 6,
    Cancel = 7,
    Hidden = 8,
    Shown = 9,
    Resized = 10,
};

struct Posted {
    PageEvent kind;
    float x, y;  // canvas pixels from the top left
};

std::deque<Posted>& Queue() {
    static std::deque<Posted> queue;
    return queue;
}

class WebBackend : public Backend {
public:
    const char* Name() const override { return "browser"; }

    bool Open(const BackendOptions&) override {
        Queue().clear();
        UpdateSize();
        // The page decides the canvas's size; the game cannot resize it.
        Screen::SetSizeRequestHandler([](int, int) {});
        renderer_ = std::make_unique<web::WebRenderer>();
        drawSystem_ = Engine::AddSystem(FramePhase::Draw, [this] { Draw(); });
        sceneListener_ = SceneManager::AddLoadedListener([this](const std::string&) { newScreen_ = true; });
        web::InstallAudioOutput();
        nr_input_listen();
        return true;
    }

    bool Pump() override {
        auto& queue = Queue();
        while (!queue.empty()) {
            Posted e = queue.front();
            queue.pop_front();
            Vec2 p = FromCanvas(e.x, e.y);
            switch (e.kind) {
                case PageEvent::MousePress:
                case PageEvent::TouchPress:
                    Input::InjectPress(p);
                    break;
                case PageEvent::MouseMove:
                case PageEvent::TouchMove:
                    Input::InjectMove(p);
                    break;
                case PageEvent::MouseRelease:
                    Input::InjectRelease(p);
                    break;
                case PageEvent::TouchRelease:
                    Input::InjectRelease(p);
                    Input::InjectLeave();
                    break;
                case PageEvent::Cancel:
                    // The browser took the touch (a gesture): it ends on nothing, so nothing is clicked.
                    Input::InjectRelease({-1e6f, -1e6f});
                    Input::InjectLeave();
                    break;
                case PageEvent::Hidden:
                    ToBackground();
                    break;
                case PageEvent::Shown:
                    ToForeground();
                    break;
                case PageEvent::Resized:
                    UpdateSize();
                    break;
            }
        }
        return true;
    }

    // The page calls one frame per display refresh, paced to 60 a second by the web main; the
    // game counts frames, so every call is one frame. A new screen's pictures go to the page here.
    double WaitForFrame() override {
        if (newScreen_ && renderer_) {
            newScreen_ = false;
            renderer_->Prepare(frame::Collect());
        }
        return kFrame;
    }

    void Close() override {
        Screen::SetSizeRequestHandler(nullptr);
        if (sceneListener_) SceneManager::RemoveLoadedListener(sceneListener_);
        sceneListener_ = 0;
        if (drawSystem_) Engine::RemoveSystem(drawSystem_);
        drawSystem_ = 0;
        web::CloseAudioOutput();
        renderer_.reset();
    }

    ~WebBackend() override { Close(); }

private:
    void UpdateSize() {
        int w = 1, h = 1;
        nr_canvas_size(&w, &h);
        Screen::SetSize(w, h);
        forceDraw_ = true;
    }

    void Draw() {
        if (!renderer_) return;
        frame::Frame f = frame::Collect();
        std::uint64_t digest = digest_.Of(f);
        if (!forceDraw_ && digest == lastDigest_) return;
        lastDigest_ = digest;
        forceDraw_ = false;
        renderer_->Draw(f, web::Target::Page, Screen::windowWidth(), Screen::windowHeight(), FrameView::Window);
        if (!drewOnce_) {
            drewOnce_ = true;
            nr_first_picture();
        }
    }

    // As a phone reports it: pause, then focus lost; on return focus, then resume.
    void ToBackground() {
        if (background_) return;
        background_ = true;
        web::SuspendAudio(true);
        Engine::SetApplicationPause(true);
        Engine::SetApplicationFocus(false);
    }
    void ToForeground() {
        if (!background_) return;
        background_ = false;
        web::SuspendAudio(false);
        Engine::SetApplicationFocus(true);
        Engine::SetApplicationPause(false);
        forceDraw_ = true;
    }

    // Canvas pixels (origin top-left) -> the game screen's pixels (origin at its lower-left
    // corner, above the bottom strip).
    static Vec2 FromCanvas(float x, float yDown) { return {x, float(Screen::height() + Screen::insetTop()) - yDown}; }

    std::unique_ptr<web::WebRenderer> renderer_;
    FrameDigest digest_;
    std::uint64_t lastDigest_ = 0;
    bool forceDraw_ = true;
    bool drewOnce_ = false;
    bool background_ = false;
    bool newScreen_ = false;
    int drawSystem_ = 0;
    int sceneListener_ = 0;
};

// Pictures without a window: the same drawing on an off-screen canvas, read back.
std::unique_ptr<web::WebRenderer>& Offscreen() {
    static std::unique_ptr<web::WebRenderer> renderer;
    return renderer;
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend() {
    return std::make_unique<WebBackend>();
}

std::shared_ptr<Texture> OffscreenFrame::Render(int width, int height, FrameView view) {
    return Render(frame::Collect(), width, height, view);
}

std::shared_ptr<Texture> OffscreenFrame::Render(const frame::Frame& frame, int width, int height, FrameView view) {
    if (width <= 0 || height <= 0) {
        width = view == FrameView::Game ? Screen::width() : Screen::windowWidth();
        height = view == FrameView::Game ? Screen::height() : Screen::windowHeight();
    }
    auto& r = Offscreen();
    if (!r) r = std::make_unique<web::WebRenderer>();
    r->Draw(frame, web::Target::Offscreen, width, height, view);
    auto out = std::make_shared<Texture>(width, height);
    nr_draw_read(out->pixels().data(), width, height);
    out->MarkChanged();
    return out;
}

void OffscreenFrame::DrawOnly(int width, int height) {
    auto& r = Offscreen();
    if (!r) r = std::make_unique<web::WebRenderer>();
    if (width <= 0 || height <= 0) width = Screen::windowWidth(), height = Screen::windowHeight();
    r->Draw(frame::Collect(), web::Target::Offscreen, width, height, FrameView::Window);
}

void OffscreenFrame::Release() {
    Offscreen().reset();
}

}  // namespace engine

// The page posts its input and its life here; the backend handles them in its next Pump.
extern "C" EMSCRIPTEN_KEEPALIVE void nr_web_event(int kind, float x, float y) {
    engine::Queue().push_back({engine::PageEvent(kind), x, y});
}
