#pragma once
// Drawing a frame: every camera's world sprites in its viewport, then the canvases, through an
// SDL renderer. The window backend draws with a renderer on its window; headless runs and
// screen captures draw with SDL's software renderer onto a surface, which needs no display.
// The same code serves both, so a headless picture shows what the window shows.
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

class Texture;
namespace frame {
struct Frame;
}

// What a picture shows: the whole window (the platform's own views, such as a banner in its strip,
// included), or the game's screen alone.
enum class FrameView { Window, Game };

class FrameRenderer {
public:
    // Draws with RENDERER (not owned), whose output is WIDTH x HEIGHT pixels.
    explicit FrameRenderer(SDL_Renderer* renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws the loaded scenes as they are now, VIEW scaled to WIDTH x HEIGHT. Textures are uploaded
    // once and kept while used.
    void Draw(int width, int height, FrameView view = FrameView::Window);
    // Draws FRAME, collected from the scenes this frame by a caller that needed it already.
    void Draw(const frame::Frame& frame, int width, int height, FrameView view = FrameView::Window);
    // Decodes, uploads and scales the pictures FRAME shows on screen, so that drawing it costs
    // only the drawing; gives up after SECONDS (false), to go on in a later call (used in the idle
    // time before a frame).
    bool Prepare(const frame::Frame& frame, double seconds);
    // The same, while the screen is still, for the pictures a sideways slide would bring into
    // view next (those just beside their clip), as far as the scaled copies' bound allows.
    bool PrepareAhead(const frame::Frame& frame, double seconds);
    // Draws only where FRAME differs from the frame this call drew last (everything the first
    // time, after a change of size or of the strips, or when EVERYTHING is set) and returns those
    // areas (window pixels from the top left; empty when nothing changed). The target must keep its pixels between
    // frames, as a software window surface does.
    std::vector<SDL_Rect> DrawChanges(const frame::Frame& frame, int width, int height, bool everything);
    // A window drawn through a kept picture: FRAME is drawn (its changes) on this renderer's own
    // target KEPT, a surface of WINDOW's size and format, and the changed areas are copied to
    // WINDOW. An overlay on top of everything is left out of KEPT and put over it into WINDOW
    // instead: a fade costs one blend of the kept picture a frame, whatever lies under it, and
    // nothing under an opaque overlay is drawn until it shows. Returns the areas of WINDOW that
    // changed. WINDOW ends up with exactly the pixels drawing FRAME there would give.
    std::vector<SDL_Rect> Compose(const frame::Frame& frame, SDL_Surface* kept, SDL_Surface* window, bool everything);
    // Whether the last Compose left changes undrawn under an opaque overlay.
    bool hiding() const;
    // How many Composes moved pictures by scrolling the kept picture rather than drawing them.
    int scrolls() const;
    // How many scaled copies drawing has had to make itself (rather than a Prepare ahead of it).
    int scaledWhileDrawing() const;
    // Draws those changes into the kept picture within SECONDS (the wait before a frame), when
    // nothing has changed since that Compose; the window is not touched, since the overlay still
    // covers them. True when none are left.
    bool DrawOwed(const frame::Frame& frame, int width, int height, double seconds);
    // OUT's RECT = UNDER's RECT with colour R G B at opacity A over it, as the software renderer
    // blends a filled rectangle. Both are 32-bit surfaces of one size and format.
    static void BlendOver(SDL_Surface* under, SDL_Surface* out, const SDL_Rect& rect, std::uint8_t r, std::uint8_t g,
                          std::uint8_t b, std::uint8_t a);
    // TO (ARGB8888) = the rectangle SRC of the RGBA pixels of a WIDTH x HEIGHT picture, scaled to
    // TO's size by nearest pixel exactly as SDL_BlitScaled picks them. False when SRC does not lie
    // in the picture.
    static bool ScaleNearest(const std::uint8_t* rgba, int width, int height, const SDL_Rect& src, SDL_Surface* to);
    // Sprites, graphics and labels drawn by the last Draw.
    int drawnCount() const;
    std::size_t cachedTextures() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// An off-screen software target of the window's size, kept between uses.
class OffscreenFrame {
public:
    // Draws VIEW as it is now at WIDTH x HEIGHT (VIEW's own size when 0) and returns the pixels.
    static std::shared_ptr<Texture> Render(int width = 0, int height = 0, FrameView view = FrameView::Window);
    // The same for FRAME, collected (and perhaps trimmed) by the caller.
    static std::shared_ptr<Texture> Render(const frame::Frame& frame, int width, int height, FrameView view);
    // Draws without reading the pixels back (benchmarks).
    static void DrawOnly(int width = 0, int height = 0);
    static void Release();
};

}  // namespace engine
