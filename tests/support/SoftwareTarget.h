#pragma once
// A software drawing target that keeps its pixels between frames, as a window's surface does:
// the changed-drawing test and the title drawing benchmark both draw the real title into one.
#include <SDL.h>

#include <memory>

#include "engine/Render.h"

namespace testsupport {

struct SoftwareTarget {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<engine::FrameRenderer> frame;
    SoftwareTarget(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          frame(std::make_unique<engine::FrameRenderer>(renderer)) {}
    ~SoftwareTarget() {
        frame.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    long Differing(const SoftwareTarget& o) const { return DifferingPixels(surface, o.surface); }
    static long DifferingPixels(const SDL_Surface* one, const SDL_Surface* other) {
        long n = 0;
        for (int y = 0; y < one->h; ++y) {
            auto* a = static_cast<const Uint32*>(one->pixels) + y * one->pitch / 4;
            auto* b = static_cast<const Uint32*>(other->pixels) + y * other->pitch / 4;
            for (int x = 0; x < one->w; ++x) n += a[x] != b[x];
        }
        return n;
    }
};

}  // namespace testsupport
