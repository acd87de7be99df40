#pragma once
// An ARGB8888 surface owned by a test, read and written pixel by pixel.
#include <SDL.h>

#include <cstdint>

namespace desktop {

struct TestSurface {
    SDL_Surface* s;
    TestSurface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~TestSurface() { SDL_FreeSurface(s); }
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
    void set(int x, int y, uint32_t v) {
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = v;
    }
};

}  // namespace desktop
