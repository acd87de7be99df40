#pragma once
// The renderer's own placement maths: engine screen points (pixels, origin at
// the bottom left) to surface pixels (origin top left, scaled for high-DPI
// windows), quads to texture coordinates, aspect fitting, text blocks and the
// window's size on a small display.
#include <cstdint>

#include "engine/Math.h"

namespace desktop {

// Engine screen point to surface pixel. `scale` is surface pixels per screen pixel.
engine::Vec2 screenToSurface(engine::Vec2 p, float screenHeight, float scale);
// Surface pixel to engine screen point (mouse and touch positions).
engine::Vec2 surfaceToScreen(engine::Vec2 p, float screenHeight, float scale);

// A parallelogram in surface pixels: texture (0,0) at `origin`, (1,0) at
// origin + u, (0,1) at origin + v. Texture v grows upwards on the picture.
struct Quad {
    engine::Vec2 origin, u, v;
};

// Builds a quad from three surface corners of a picture: bottom left, bottom right, top left.
Quad quadFromCorners(engine::Vec2 bottomLeft, engine::Vec2 bottomRight, engine::Vec2 topLeft);

struct PixelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open: x0 <= x < x1
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
// The pixels a quad may cover, clipped to a width x height surface.
PixelBounds quadBounds(const Quad& q, int width, int height);

// The inverse of a quad: surface point to texture coordinates.
class QuadMap {
  public:
    explicit QuadMap(const Quad& q);
    bool degenerate() const { return degenerate_; }
    // Texture coordinates of a surface point; inside the picture when both lie in [0, 1).
    engine::Vec2 uvAt(engine::Vec2 p) const;
    // Change of the texture coordinates per surface pixel to the right.
    engine::Vec2 stepX() const { return {a_, c_}; }
    // The pixels of row y (centre y + 0.5) whose centres fall inside the picture, clipped to [0, width).
    struct Span {
        int x0 = 0, x1 = 0;
    };
    Span spanOnRow(int y, int width) const;

  private:
    engine::Vec2 origin_;
    float a_ = 0, b_ = 0, c_ = 0, d_ = 0;  // inverse of [u v]
    bool degenerate_ = false;
};

// The largest rectangle of the given width/height ratio centred inside r.
engine::Rect fitAspect(engine::Rect r, float aspect);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
// Top-left corner (surface pixels, y down) of a block of `size` aligned inside
// a surface rectangle whose top-left corner is (r.x, r.y).
engine::Vec2 alignBlock(engine::Rect r, engine::Vec2 size, HAlign h, VAlign v);

struct Size {
    int width = 0, height = 0;
};
// The window keeps the phone's shape; on a display smaller than the wanted
// size it shrinks to fit, keeping the ratio.
Size fitWindow(Size wanted, Size available);

// The game keeps its phone-sized logical screen whatever the window's size:
// the picture is scaled into the largest centred rectangle of the same shape
// (black bars elsewhere), and window points are mapped back through it.
struct Letterbox {
    float x = 0, y = 0, width = 0, height = 0;  // output pixels, origin top left
    // Output pixels per logical screen pixel.
    float scale(Size logical) const {
        return logical.width > 0 ? width / static_cast<float>(logical.width) : 1;
    }
};
Letterbox letterbox(Size logical, Size output);

struct ViewMapping {
    Size logical{1920, 1080};
    Size windowPoints{1920, 1080};  // the window's size in points
    float pixelsPerPoint = 1;       // window points to output pixels (high-DPI displays: 2)
    Letterbox box{0, 0, 1920, 1080};
};
// A window point (origin top left) to an engine screen point (logical pixels, origin bottom left).
engine::Vec2 windowToScreen(engine::Vec2 windowPoint, const ViewMapping& view);

// Frames a wait of `seconds` takes at a fixed frame time (a partial frame counts as one).
int64_t framesFor(double seconds, double dt);

// The two fingers of a desktop pinch (Ctrl held): symmetric about the press
// point, starting `spread` pixels apart, moved apart or together by the mouse.
struct FingerPair {
    engine::Vec2 a, b;
};
FingerPair ctrlPinchFingers(engine::Vec2 press, engine::Vec2 mouse, float spread);
// Fingers of a scripted pinch: centred on c, horizontal, d apart.
FingerPair pinchFingers(engine::Vec2 c, float d);

// Source-over blend of a colour with coverage alpha into an ARGB8888 pixel.
uint32_t blendArgb(uint32_t dst, float r, float g, float b, float a);
// x / 255 rounded, for x in [0, 255 * 255].
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
// The same with 0..255 channels (the per-pixel form).
inline uint32_t blendArgb8(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return dst;
    if (a >= 255) return 0xFF000000u | r << 16 | g << 8 | b;
    const uint32_t na = 255 - a;
    const uint32_t oa = a + div255((dst >> 24) * na);
    const uint32_t rr = div255(r * a + ((dst >> 16) & 0xFF) * na);
    const uint32_t gg = div255(g * a + ((dst >> 8) & 0xFF) * na);
    const uint32_t bb = div255(b * a + (dst & 0xFF) * na);
    return oa << 24 | rr << 16 | gg << 8 | bb;
}

}  // namespace desktop
