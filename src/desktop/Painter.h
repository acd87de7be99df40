#pragma once
// Software drawing into a 32-bit ARGB surface: filled and textured quads with
// a tint, blended by alpha. Pictures are ARGB8888 surfaces with their own alpha.
// Headless screenshots use it, and so does a window without a graphics card.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "desktop/RenderLayout.h"
#include "engine/Math.h"

namespace desktop {

// Where a frame is painted: the software surface below, or the window's
// renderer (RendererPainter). Quads are in target pixels, origin top left.
class PaintTarget {
  public:
    virtual ~PaintTarget() = default;
    virtual void clear(engine::Color c) = 0;
    virtual void fillQuad(const Quad& q, engine::Color c) = 0;
    // Draws the picture stretched over the quad, multiplied by the tint. The
    // picture's pixels must not change while it lives (targets may keep a copy).
    virtual void drawQuad(const Quad& q, SDL_Surface* picture, engine::Color tint) = 0;
    // A border along the quad's edges (placeholder shapes).
    void outlineQuad(const Quad& q, engine::Color c, float widthInPixels);
    // Whether the world is best drawn on whole pixels here: a software frame
    // whose moved parts can then be shifted instead of painted again.
    virtual bool onPixelGrid() const { return false; }
};

struct PictureRows;

// Tinted copies of the pictures a window paints again and again with one
// tint (panels, buttons), each made once, so that painting one is a copy and
// a blend of its soft pixels only. Each copy holds its picture; one not
// painted for a while goes.
class TintedPictures {
  public:
    TintedPictures() = default;
    ~TintedPictures();
    TintedPictures(const TintedPictures&) = delete;
    TintedPictures& operator=(const TintedPictures&) = delete;
    // The picture (ARGB8888) with the painter's tint factors (0..256) applied,
    // its rows measured; null when it would take too much memory.
    SDL_Surface* get(SDL_Surface* picture, uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta);
    // Called once a frame: copies unused for kIdleFrames go. A picture and
    // tint are copied from the second frame that paints them on.
    void endFrame();

  private:
    static constexpr int64_t kMaxBytes = 8 << 20;
    static constexpr int kIdleFrames = 60;
    struct Entry {
        SDL_Surface* source;
        uint64_t tint;
        SDL_Surface* copy;
        std::unique_ptr<PictureRows> rows;
        int64_t bytes;
        int idle;
    };
    void drop(Entry& e);
    std::vector<Entry> entries_;
    int64_t bytes_ = 0;
    // Pictures and tints met once, not copied yet (their pictures are not held).
    struct Seen {
        const SDL_Surface* source;
        uint64_t tint;
        int64_t frame;
    };
    std::vector<Seen> seen_;
    int64_t frame_ = 0;
};

class Painter final : public PaintTarget {
  public:
    explicit Painter(SDL_Surface* target) : target_(target) { setClip(nullptr); }
    SDL_Surface* target() const { return target_; }
    // Only the pixels inside `clip` are painted (null: the whole target), each
    // exactly as an unclipped paint gives it, so a part can be painted again alone.
    void setClip(const SDL_Rect* clip);
    // Tinted pictures are painted from copies kept here (null: tinted pixel by pixel).
    void useTinted(TintedPictures* tinted) { tinted_ = tinted; }

    void clear(engine::Color c) override;
    void fillQuad(const Quad& q, engine::Color c) override;
    void drawQuad(const Quad& q, SDL_Surface* picture, engine::Color tint) override;
    bool onPixelGrid() const override { return true; }

  private:
    // The pixels a quad may cover, inside the clip.
    PixelBounds clipped(const Quad& q) const;
    SDL_Surface* target_;
    PixelBounds clip_;
    TintedPictures* tinted_ = nullptr;
};

uint32_t packArgb(engine::Color c);

// Where each row of a picture has pixels that are not fully clear: columns
// [first, end) of row y (from the top); first == end for a clear row. The
// picture's owner may hang it on the surface's userdata (and must take it
// off before freeing either), so the painter skips the clear ends of wide
// strips without reading them. `solid` marks the rows whose pixels in that
// span are all opaque: copied without looking at each one.
struct PictureRows {
    std::vector<int> first, end;
    std::vector<uint8_t> solid;
    // The runs of opaque pixels (columns [a, b), at least kMinOpaqueRun long)
    // of each row: opaqueRuns[opaqueAt[y] .. opaqueAt[y + 1]). Copied as they
    // are, so that a row with a few soft pixels is not blended pixel by pixel.
    static constexpr int kMinOpaqueRun = 8;
    std::vector<std::pair<int, int>> opaqueRuns;
    std::vector<uint32_t> opaqueAt;
};
PictureRows measureRows(SDL_Surface* picture);

}  // namespace desktop
