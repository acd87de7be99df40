/*
 * Turns points and shapes from one coordinate space into another for drawing and input. Positions
 * are flipped and scaled between bottom-left and top-left origins, and a parallelogram becomes
 * either a pixel box or an inverse map that yields the covered span of each row. Rectangles and
 * windows are fitted by taking the tighter of two ratios. The functions keep no state, and bad
 * sizes or scales mostly fall back to a neutral result instead of dividing by zero.
 */
#include "desktop/RenderLayout.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::Rect;
using engine::Vec2;

Vec2 screenToSurface(Vec2 p, float screenHeight, float scale) {
    return {p.x * scale, (screenHeight - p.y) * scale};
}

Vec2 surfaceToScreen(Vec2 p, float screenHeight, float scale) {
    if (scale <= 0) scale = 1;
    return {p.x / scale, screenHeight - p.y / scale};
}

Quad quadFromCorners(Vec2 bottomLeft, Vec2 bottomRight, Vec2 topLeft) {
    return {bottomLeft, bottomRight - bottomLeft, topLeft - bottomLeft};
}

PixelBounds quadBounds(const Quad& q, int width, int height) {
    Vec2 pts[4] = {q.origin, q.origin + q.u, q.origin + q.v, q.origin + q.u + q.v};
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Pixel centres at +0.5: a pixel is covered when its centre lies inside.
    // Clamped before the cast: a shape reaching far past the surface (a camera zoomed
    // far in) must not overflow an int and vanish.
    auto lo = [](float v, int limit) {
        // NaN fails v > 0 and becomes 0. For finite edges 2.3 and 5.5 the results are 2 and 5:
        // centre 2.5 is inside, while centre 5.5 lies on the excluded end.
        if (!std::isfinite(v)) return v > 0 ? limit : 0;
        return static_cast<int>(std::clamp(std::ceil(v - 0.5f), 0.f, static_cast<float>(limit)));
    };
    PixelBounds b;
    b.x0 = lo(minX, width);
    b.x1 = lo(maxX, width);
    b.y0 = lo(minY, height);
    b.y1 = lo(maxY, height);
    return b;
}

QuadMap::QuadMap(const Quad& q) : origin_(q.origin) {
    // The determinant is the signed area of the quad. When it is near zero, u and v are parallel
    // or empty and no inverse exists; the coefficients then stay 0.
    float det = q.u.x * q.v.y - q.v.x * q.u.y;
    if (std::fabs(det) < 1e-6f || !std::isfinite(det)) {
        degenerate_ = true;
        return;
    }
    a_ = q.v.y / det;
    b_ = -q.v.x / det;
    c_ = -q.u.y / det;
    d_ = q.u.x / det;
}

Vec2 QuadMap::uvAt(Vec2 p) const {
    Vec2 r = p - origin_;
    return {a_ * r.x + b_ * r.y, c_ * r.x + d_ * r.y};
}

QuadMap::Span QuadMap::spanOnRow(int y, int width) const {
    if (degenerate_) return {};
    Vec2 start = uvAt({0.5f, static_cast<float>(y) + 0.5f});
    // Centres x + 0.5 for which both coordinates lie in [0, 1].
    double lo = 0.5, hi = static_cast<double>(width) - 0.5;
    // Solves 0 <= c0 + dc * t <= 1 for the offset t and narrows [lo, hi]. With a left edge at 10
    // and width 20, c0 is -0.475 and dc 0.05, so t runs from 9.5 to 29.5 and the span is [10, 30).
    auto clip = [&](double c0, double dc) {
        if (std::fabs(dc) < 1e-12) {
            // The coordinate is constant along this row, so the row is wholly in or out. Later
            // clips only narrow the range, so it stays empty.
            if (c0 < 0 || c0 > 1) hi = lo - 1;
            return;
        }
        double t0 = (0 - c0) / dc, t1 = (1 - c0) / dc;  // offsets from the first centre
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, 0.5 + t0);
        hi = std::min(hi, 0.5 + t1);
    };
    clip(start.x, a_);
    clip(start.y, c_);
    if (hi < lo) return {};
    Span s;
    s.x0 = std::clamp(static_cast<int>(std::ceil(lo - 0.5)), 0, width);
    s.x1 = std::clamp(static_cast<int>(std::floor(hi - 0.5)) + 1, 0, width);
    if (s.x1 < s.x0) s.x1 = s.x0;
    return s;
}

Rect fitAspect(Rect r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0 || !std::isfinite(aspect)) return r;
    // Full width is tried first. A 300x100 rectangle at ratio 2 would need height 150, so it
    // becomes 200x100, shifted right by 50.
    float w = r.width, h = r.width / aspect;
    if (h > r.height) {
        h = r.height;
        w = r.height * aspect;
    }
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

Vec2 alignBlock(Rect r, Vec2 size, HAlign h, VAlign v) {
    float x = r.x, y = r.y;
    if (h == HAlign::Center) x += (r.width - size.x) / 2;
    if (h == HAlign::Right) x += r.width - size.x;
    if (v == VAlign::Middle) y += (r.height - size.y) / 2;
    if (v == VAlign::Bottom) y += r.height - size.y;
    return {x, y};
}

Size fitWindow(Size wanted, Size available) {
    if (wanted.width <= 0 || wanted.height <= 0) return wanted;
    if (available.width <= 0 || available.height <= 0) return wanted;
    // Capped at 1, so a window is never enlarged.
    double s =
        std::min({1.0, double(available.width) / wanted.width, double(available.height) / wanted.height});
    return {std::max(1, static_cast<int>(wanted.width * s)),
            std::max(1, static_cast<int>(wanted.height * s))};
}

Letterbox letterbox(Size logical, Size output) {
    // The zero box returned here has scale 0, which windowToScreen replaces with 1.
    if (logical.width <= 0 || logical.height <= 0 || output.width <= 0 || output.height <= 0) return {};
    double s = std::min(double(output.width) / logical.width, double(output.height) / logical.height);
    float w = static_cast<float>(logical.width * s), h = static_cast<float>(logical.height * s);
    return {std::round((static_cast<float>(output.width) - w) / 2),
            std::round((static_cast<float>(output.height) - h) / 2), w, h};
}

Vec2 windowToScreen(Vec2 p, const ViewMapping& view) {
    float s = view.box.scale(view.logical);
    if (s <= 0) s = 1;
    Vec2 px = p * view.pixelsPerPoint;
    Vec2 local{(px.x - view.box.x) / s, (px.y - view.box.y) / s};
    return {local.x, static_cast<float>(view.logical.height) - local.y};
}

int64_t framesFor(double seconds, double dt) {
    if (seconds <= 0 || dt <= 0) return 0;
    // The small subtraction stops a rounding error just above a whole quotient from costing an
    // extra frame.
    double n = std::ceil(seconds / dt - 1e-9);
    // A wait longer than frames can count is as good as forever, not a negative count.
    constexpr double kMost = 9e18;
    return n >= kMost ? static_cast<int64_t>(kMost) : static_cast<int64_t>(n);
}

FingerPair ctrlPinchFingers(Vec2 press, Vec2 mouse, float spread) {
    // With spread 100 and the mouse 20 to the right, each finger sits 70 from the press point, 140
    // apart.
    Vec2 half = Vec2{spread / 2, 0} + (mouse - press);
    return {press - half, press + half};
}

FingerPair pinchFingers(Vec2 c, float d) {
    return {{c.x - d / 2, c.y}, {c.x + d / 2, c.y}};
}

uint32_t blendArgb(uint32_t dst, float r, float g, float b, float a) {
    // Clamping matters because blendArgb8 shifts the channels into place without masking them.
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return blendArgb8(dst, ch(r), ch(g), ch(b), ch(a));
}

}  // namespace desktop
