#pragma once
// Painting through an SDL renderer, on the graphics card where the window
// has one: every picture (a sprite's, a run of glyphs) becomes a texture kept
// while its surface lives, every quad two triangles, and consecutive quads of
// one texture (or of plain colour) go out as one batch.
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "desktop/Painter.h"

namespace desktop {

class RendererPainter final : public PaintTarget {
  public:
    explicit RendererPainter(SDL_Renderer* renderer);
    ~RendererPainter() override;
    RendererPainter(const RendererPainter&) = delete;
    RendererPainter& operator=(const RendererPainter&) = delete;

    // Starts a picture inside `area` (output pixels): quads are relative to
    // its top-left corner and clipped to it.
    void begin(const SDL_Rect& area);
    // Sends what is batched, then lets go of the textures whose pictures
    // their owners freed. Call once the picture is complete.
    void finish();
    // The renderer refused to draw (a driver without geometry): the caller
    // should paint in software instead.
    bool failed() const { return failed_; }
    size_t textureCount() const { return textures_.size(); }
    // Batches sent since begin().
    int batchCount() const { return batches_; }

    void clear(engine::Color c) override;
    void fillQuad(const Quad& q, engine::Color c) override;
    void drawQuad(const Quad& q, SDL_Surface* picture, engine::Color tint) override;

  private:
    SDL_Texture* textureFor(SDL_Surface* picture);
    void add(SDL_Texture* texture, const Quad& q, SDL_Color color);
    void flush();

    SDL_Renderer* renderer_;
    // Each cached surface carries one reference of ours, so its memory (and
    // address) cannot be reused for another picture while its texture lives.
    std::unordered_map<SDL_Surface*, SDL_Texture*> textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    int batches_ = 0;
    bool failed_ = false;
};

}  // namespace desktop
