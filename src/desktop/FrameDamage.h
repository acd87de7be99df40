#pragma once
// Painting a software frame again only where it changed. A frame is first
// recorded as the list of what it paints (FrameRecorder); DamagePainter holds
// the list of the frame its target shows, matches the new list against it in
// order, and repaints only the rectangles of what is not in both: a sprite
// that moved, a text that changed, a panel shown or hidden, a colour or an
// alpha that changed. Everything else on the target is left as it is.
//
// A pixel comes out exactly as a full repaint gives it: every paint that
// covers it is the same paint in the same order in both frames, or the pixel
// lies in a repainted rectangle, where every paint of the new frame that
// reaches it is replayed, clipped (the painter's clip keeps each pixel as an
// unclipped paint makes it). A rectangle starts from the last opaque shape
// that covers it whole, nothing under that shows.
//
// When the world moved by whole pixels (a village dragged), the last frame's
// pixels are shifted by as much and matched against the new frame as if its
// paints had moved along: only the strip moved in from the edge, what did not
// move with the world (the HUD over it) and what changed besides is painted.
//
// When a paint near the top that spans much of the frame changes (a cover
// fading over a scene), the paints under it are kept as a picture of their
// own, itself painted only where they change, and each frame starts from a
// copy of it: only the cover and what is over it are painted again.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "desktop/Painter.h"

namespace desktop {

struct PaintOp {
    enum class Kind : uint8_t { Clear, Fill, Picture };
    Kind kind = Kind::Fill;
    Quad quad{};
    SDL_Surface* picture = nullptr;
    engine::Color color{};
    PixelBounds bounds;  // the pixels it may change (set by DamagePainter)
    bool sameAs(const PaintOp& o) const;
};

// Records a frame's paints instead of painting them. A clear drops what came
// before it: nothing painted earlier stays visible.
class FrameRecorder final : public PaintTarget {
  public:
    void clear(engine::Color c) override;
    void fillQuad(const Quad& q, engine::Color c) override;
    void drawQuad(const Quad& q, SDL_Surface* picture, engine::Color tint) override;
    std::vector<PaintOp>& ops() { return ops_; }
    bool onPixelGrid() const override { return true; }

  private:
    std::vector<PaintOp> ops_;
};

class DamagePainter {
  public:
    DamagePainter() = default;
    ~DamagePainter();
    DamagePainter(const DamagePainter&) = delete;
    DamagePainter& operator=(const DamagePainter&) = delete;

    // Paints the recorded frame into `target` where it differs from the frame
    // painted there last, and takes the recording's paints (the recorder is
    // left empty). The rectangles repainted, in target pixels; empty when
    // nothing changed. A target of another place or size is painted whole.
    const std::vector<SDL_Rect>& paint(SDL_Surface* target, FrameRecorder& frame);
    // The target's pixels are no longer those of the last frame: the next is painted whole.
    void lose() { lost_ = true; }
    // Whether the last paint() repainted the whole target.
    bool wasWhole() const { return whole_; }
    // Frames painted over the kept picture of the paints under a cover (tests).
    int framesOverKept() const { return framesOverKept_; }
    // Whether the last paint() shifted the frame before it, and the pixels it
    // painted (tests).
    bool scrolled() const { return scrolled_; }
    int64_t paintedArea() const { return painted_; }

  private:
    void release(std::vector<PaintOp>& ops);
    // The rectangles where `next` differs from `old` (the frame on the target),
    // `also` besides, merged; the whole target once their sum reaches `giveUpAt`.
    void collectDamage(const std::vector<PaintOp>& old, const std::vector<PaintOp>& next,
                       std::vector<SDL_Rect> also, int64_t giveUpAt, std::vector<SDL_Rect>& out) const;
    // The whole-pixel move of most of what moved between the shown frame and
    // `next`; false when there is none.
    bool findScroll(const std::vector<PaintOp>& next, int& dx, int& dy) const;
    // For each row of r, the first paint to replay there (from_): the last one
    // from which on the paints together hide the whole row.
    void findHidden(const std::vector<PaintOp>& ops, const SDL_Rect& r);
    // Replays ops [from, end) that reach r, clipped to it.
    void paintRect(Painter& painter, const std::vector<PaintOp>& ops, size_t from, size_t end,
                   const SDL_Rect& r);
    // Where a frame whose top paints changed over much of it splits: the
    // paints below are painted into the kept picture (where they changed), and
    // the frame is painted from it; 0 when it does not split.
    size_t layerSplit(SDL_Surface* target, const std::vector<PaintOp>& next, int64_t damagedArea);

    std::vector<PaintOp> shown_;
    void* pixels_ = nullptr;
    int w_ = 0, h_ = 0, pitch_ = 0;
    bool lost_ = true;
    bool whole_ = false;
    bool scrolled_ = false;
    int64_t painted_ = 0;
    std::vector<SDL_Rect> damage_, shownDamage_;
    std::vector<size_t> from_;
    std::vector<std::vector<std::pair<int, int>>> covered_;  // per row, the parts hidden so far
    // The paints under a fading cover, painted alone, and their own damage painter.
    bool layered_ = true;
    SDL_Surface* kept_ = nullptr;
    std::unique_ptr<DamagePainter> below_;
    int keptIdle_ = 0;  // frames since the kept picture was last used
    TintedPictures tinted_;
    int framesOverKept_ = 0;
};

}  // namespace desktop
