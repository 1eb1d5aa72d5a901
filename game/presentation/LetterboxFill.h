#pragma once
// Fills the bars around the letterboxed design area with the scene's own backdrop instead of
// black. The design area, its fitting and its hit testing stay exactly as they are: the fill is a
// canvas of its own under every other one, covering the game's screen (never a banner's strip),
// and nothing in it can be hit.
//
// The backdrop is the topmost active picture named `backdrop` ("Background": a room, a close-up,
// the title's wall). Its edges are continued into the bars as a mirror image that darkens
// towards the screen's edges, so walls and floors run on past the design's frame. With `paper`
// set (alpha above 0) the bars take that colour instead (the comic's paper, whose pages would
// not read mirrored). While a "Shade" (a popup's dimming) covers the design area, the bars are
// dimmed with it.
//
// Data: {"type": "LetterboxFill", "backdrop": "Background", "paper": "#f7eed9"}
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
}

// The mirrored, darkened continuation of SOURCE (its sprite rect, in its pixels) over the region
// U0, V0, W x H of the sprite's own pixel grid (origin at its top left, v down, the sprite being
// 0..rect.w x 0..rect.h). Pixels inside the sprite are its own; outside they mirror across the
// nearest edge and take ink over them, more the further out they lie. With STEP above 1 the
// texture has one pixel for each STEP x STEP of the region.
std::shared_ptr<engine::Texture> BleedTexture(const engine::Sprite& source, int u0, int v0, int w, int h,
                                             int step = 1);
// The same, made when its pixels are first needed (drawn, or readied for drawing) from SOURCE as
// it is now: its picture is decoded now and kept until then.
std::shared_ptr<engine::Texture> BleedTextureOnFirstUse(const std::shared_ptr<const engine::Sprite>& source, int u0,
                                                       int v0, int w, int h, int step = 1);

class LetterboxFill : public engine::Component {
public:
    std::string backdrop = "Background";
    engine::Color paper{0, 0, 0, 0};

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    enum Side { Top, Bottom, Left, Right };
    struct Margins {
        int top = 0, bottom = 0, left = 0, right = 0;
    };
    void Fill(engine::Image* backdropImage, engine::Rect screenRect, engine::Color shade, engine::Rect shaded);
    void Rebuild(const std::shared_ptr<const engine::Sprite>& source, Margins margins, int step);
    void Hide();

    std::array<engine::Ref<engine::Image>, 4> strips_;
    std::array<engine::Ref<engine::Image>, 4> shades_;
    // What the strips were built from: the backdrop's sprite and texture version, and the margins.
    std::weak_ptr<const engine::Sprite> builtFrom_;
    std::uint64_t builtVersion_ = 0;
    Margins built_;
    int builtStep_ = 1;
};
