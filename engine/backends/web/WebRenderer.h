#pragma once
// Engine-internal: draws a collected frame on the page's 2D canvas (or an off-screen one) through
// nr_web.js. Pictures are handed to the page once and again only after they change; a tinted
// picture is tinted once in memory and handed over as a picture of its own.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/FrameList.h"
#include "engine/Render.h"

namespace engine {

class Texture;

namespace web {

enum class Target { Page = 0, Offscreen = 1 };

class WebRenderer {
public:
    ~WebRenderer();
    // Draws F, VIEW scaled to WIDTH x HEIGHT canvas pixels, on TARGET.
    void Draw(const frame::Frame& f, Target target, int width, int height, FrameView view);
    // Hands the pictures of F to the page ahead of their first draw.
    void Prepare(const frame::Frame& f);

private:
    struct Uploaded {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        std::uint32_t id = 0;
    };
    std::uint32_t Upload(const std::shared_ptr<Texture>& texture, Color tint);
    void Purge();
    void Picture(const std::shared_ptr<Texture>& texture, Rect src, Rect quad, const frame::Matrix& m, Color color,
                 bool flipX, bool flipY);
    void Solid(Rect quad, const frame::Matrix& m, Color color);
    void Item(const frame::DrawItem& item, const frame::Matrix& m);
    bool Clip(Rect screen);

    // (texture id, tint as bytes) -> the page's picture
    std::map<std::tuple<std::uint64_t, std::uint32_t>, Uploaded> uploaded_;
    std::uint32_t nextId_ = 1;
    float outH_ = 0;  // the top of the picture in the game screen's pixels (y up)
    float scaleX_ = 1, scaleY_ = 1;
    float fullW_ = 0, fullH_ = 0;
};

}  // namespace web
}  // namespace engine
