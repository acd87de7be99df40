#pragma once
// Painting through an SDL renderer, on the graphics card where the window
// has one. Pictures (a sprite's, a run of glyphs) are copied into one large
// atlas texture beside a white patch for plain shapes, so that a frame of
// texts and shapes goes out in very few batches; a picture too large for the
// atlas gets a texture of its own. A picture stays on the card while its
// surface lives; every quad becomes two triangles, and consecutive quads on
// one texture are sent as one batch.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "desktop/Painter.h"

namespace desktop {

class RendererPainter final : public PaintTarget {
  public:
    // Atlas side in pixels (smaller when the renderer allows less), and the
    // largest picture side it takes.
    static constexpr int kAtlasSide = 2048, kAtlasPiece = 512;

    explicit RendererPainter(SDL_Renderer* renderer);
    ~RendererPainter() override;
    RendererPainter(const RendererPainter&) = delete;
    RendererPainter& operator=(const RendererPainter&) = delete;

    // Starts a picture inside `area` (output pixels): quads are relative to
    // its top-left corner and clipped to it.
    void begin(const SDL_Rect& area);
    // Sends what is batched, then lets go of the pictures their owners freed.
    // Call once the picture is complete.
    void finish();
    // The renderer refused to draw (a driver without geometry): the caller
    // should paint in software instead.
    bool failed() const { return failed_; }
    // Pictures held on the card.
    size_t textureCount() const { return pictures_.size(); }
    // Batches sent since begin().
    int batchCount() const { return batches_; }

    void clear(engine::Color c) override;
    void fillQuad(const Quad& q, engine::Color c) override;
    void drawQuad(const Quad& q, SDL_Surface* picture, engine::Color tint) override;

  private:
    // Where a picture is on the card: a texture and the part of it (0..1).
    struct Place {
        SDL_Texture* texture = nullptr;
        SDL_FRect uv{0, 0, 1, 1};
    };
    struct Held {
        SDL_Texture* own = nullptr;  // a texture of its own, or
        SDL_Rect inAtlas{};          // its pixels in the atlas,
        uint64_t atlasRound = 0;     // while the atlas was not started again since (0: not in it)
    };
    bool placeFor(SDL_Surface* picture, Place& out);
    bool ensureAtlas();
    // Empties the atlas: what is in it is copied again when next drawn.
    void restartAtlas();
    bool pack(int w, int h, SDL_Rect& out);
    SDL_FRect atlasUv(const SDL_Rect& r, int inset) const;
    void add(const Place& place, const Quad& q, SDL_Color color);
    void flush();

    SDL_Renderer* renderer_;
    // Each held surface carries one reference of ours, so its memory (and
    // address) cannot be reused for another picture while it is held.
    std::unordered_map<SDL_Surface*, Held> pictures_;
    SDL_Texture* atlas_ = nullptr;
    bool atlasTried_ = false;
    int atlasSide_ = 0;
    uint64_t atlasRound_ = 0;
    SDL_Rect white_{};  // the patch plain shapes are drawn with
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves_;
    int shelvesBottom_ = 0;

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    int batches_ = 0;
    bool failed_ = false;
};

}  // namespace desktop
