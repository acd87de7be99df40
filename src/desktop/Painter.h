#pragma once
// Software drawing into a 32-bit ARGB surface: filled and textured quads with
// a tint, blended by alpha. Pictures are ARGB8888 surfaces with their own alpha.
#include <SDL.h>

#include "desktop/RenderLayout.h"
#include "engine/Math.h"

namespace desktop {

class Painter {
  public:
    explicit Painter(SDL_Surface* target) : target_(target) {}
    SDL_Surface* target() const { return target_; }

    void clear(engine::Color c);
    void fillQuad(const Quad& q, engine::Color c);
    // Draws the picture stretched over the quad, multiplied by the tint.
    void drawQuad(const Quad& q, SDL_Surface* picture, engine::Color tint);
    // A one-pixel border along the quad's edges (placeholder shapes).
    void outlineQuad(const Quad& q, engine::Color c, float widthInPixels);

  private:
    SDL_Surface* target_;
};

uint32_t packArgb(engine::Color c);

}  // namespace desktop
