/*
 * Folds a frame into one 64-bit number, byte by byte and in list order. Of restarts the hash, then
 * feeds in the window's size and insets, the cameras, the world draws and the layers; Item adds
 * what all draws share, then the fields of their kind. Sprites and textures count by address, so
 * digests compare only within one run.
 */
#pragma once
// Engine-internal, for the window backends: a digest of everything a frame would draw, so that a
// frame equal to the one on screen is not drawn again.
#include <cstdint>
#include <string>

#include "engine/Camera.h"
#include "engine/FrameList.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/UI.h"

namespace engine {

// A digest of everything the frame would draw; equal digests draw equal pictures.
class FrameDigest {
public:
    std::uint64_t Of(const frame::Frame& f) {
        // Restarting here makes the digest depend on this frame alone, so one object can serve
        // frame after frame.
        h_ = 1469598103934665603ull;
        Mix(Screen::windowWidth());
        Mix(Screen::windowHeight());
        Mix(Screen::insetTop());
        Mix(Screen::insetBottom());
        for (Camera* c : f.cameras) Mix(c);
        for (auto& d : f.worldDraws) Item(d);
        for (auto& layer : f.layers) {
            Mix(layer.sortingOrder);
            Bytes(&layer.toScreen, sizeof layer.toScreen);
            Bytes(&layer.clip, sizeof layer.clip);
            for (auto& d : layer.draws) Item(d);
        }
        return h_;
    }

private:
    void Bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        // The multiplication after each XOR makes order count: with XOR alone, the bytes 1, 2 and
        // 2, 1 would give the same value.
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Mix(const T& v) {
        Bytes(&v, sizeof v);
    }
    // Hashes the characters; the template above would take the bytes of the string object itself,
    // such as its pointer.
    void Mix(const std::string& s) { Bytes(s.data(), s.size()); }
    void Item(const frame::DrawItem& d) {
        Mix(int(d.kind));
        Mix(d.component);
        Bytes(&d.toLayer, sizeof d.toLayer);
        Bytes(&d.quad, sizeof d.quad);
        Mix(d.alpha);
        // The casts below are unchecked, so kind must name the component's real type.
        switch (d.kind) {
            case frame::ItemKind::Sprite: {
                auto* s = static_cast<SpriteRenderer*>(d.component);
                Mix(s->sprite.get());
                Mix(s->color);
                Mix(s->flipX);
                Mix(s->flipY);
                break;
            }
            case frame::ItemKind::Text: {
                auto* t = static_cast<Text*>(d.component);
                Mix(t->text);
                Mix(t->color);
                Mix(t->fontSize);
                Mix(int(t->alignment));
                Mix(t->wrap);
                Mix(t->lineSpacing);
                Mix(int(t->language));
                break;
            }
            case frame::ItemKind::Image: {
                auto* i = static_cast<Image*>(d.component);
                Mix(i->sprite.get());
                Mix(i->color);
                // The address alone cannot show a texture changed in place, so its version is
                // mixed in too.
                if (i->sprite && i->sprite->texture) Mix(i->sprite->texture->version());
                break;
            }
            case frame::ItemKind::RawImage: {
                auto* r = static_cast<RawImage*>(d.component);
                Mix(r->texture.get());
                Mix(r->color);
                Mix(r->uvRect);
                if (r->texture) Mix(r->texture->version());
                break;
            }
        }
    }
    std::uint64_t h_ = 0;
};

}  // namespace engine
