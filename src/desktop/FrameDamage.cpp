#include "desktop/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace desktop {

using engine::Color;

namespace {

// More rectangles than this are merged further: each costs a pass over the paints.
constexpr size_t kMaxRects = 16;
// Two rectangles whose union wastes less than this many pixels are painted as one.
constexpr int64_t kMergeSlack = 32 * 32;
// The most paints over a fading cover's own (its texts and pictures).
constexpr size_t kMaxTopPaints = 8;

int64_t area(const SDL_Rect& r) {
    return int64_t(r.w) * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const PixelBounds& b, const SDL_Rect& r) {
    return b.x0 < r.x + r.w && r.x < b.x1 && b.y0 < r.y + r.h && r.y < b.y1;
}

bool axisAligned(const Quad& q) {
    return std::fabs(q.u.y) < 1e-4f && std::fabs(q.v.x) < 1e-4f;
}

// Whether the paint sets every pixel of r whatever was under it.
bool covers(const PaintOp& op, const SDL_Rect& r) {
    if (op.kind == PaintOp::Kind::Clear) return true;
    // The painter fills an opaque upright shape as exactly its bounds.
    return op.kind == PaintOp::Kind::Fill && op.color.a >= 1 && axisAligned(op.quad) && op.bounds.x0 <= r.x &&
           op.bounds.y0 <= r.y && op.bounds.x1 >= r.x + r.w && op.bounds.y1 >= r.y + r.h;
}

// Runs of opaque pixels narrower than this are not worth knowing as hiding what is under them.
constexpr int kMinHiding = 8;
// Rectangles narrower than this are painted with everything under them.
constexpr int kMinSearchWidth = 32;

// Where an upright picture of a paint is sure to be opaque, row by row: its
// rows' opaque runs, kept a pixel inside their edges so that rounding never
// counts a pixel the painter leaves soft. Nothing for any other paint (an
// opaque upright shape hides its bounds).
class OpaqueRows {
  public:
    explicit OpaqueRows(const PaintOp& op) : op_(op), map_(op.quad) {
        // The painter fills an opaque upright shape as exactly its bounds.
        shape_ = op.kind == PaintOp::Kind::Fill && op.color.a >= 1 && axisAligned(op.quad);
        if (op.kind != PaintOp::Kind::Picture || op.quad.u.y != 0 || op.quad.v.x != 0 || map_.degenerate())
            return;
        // The painter's tint factor for alpha: 256 leaves opaque pixels opaque.
        if (std::lround(std::clamp(op.color.a, 0.f, 1.f) * 256.f) != 256) return;
        rows_ = static_cast<const PictureRows*>(op.picture->userdata);
        if (rows_ && (rows_->first.size() != static_cast<size_t>(op.picture->h) ||
                      rows_->opaqueAt.size() != rows_->first.size() + 1))
            rows_ = nullptr;
    }
    bool any() const { return shape_ || rows_ != nullptr; }
    void onRow(int y, std::vector<std::pair<int, int>>& out) const {
        if (shape_) {
            out.emplace_back(op_.bounds.x0, op_.bounds.x1);
            return;
        }
        const int ph = op_.picture->h;
        const float pw = static_cast<float>(op_.picture->w);
        QuadMap::Span span;
        if (op_.quad.u.y == 0 && op_.quad.v.x == 0) {
            // Upright: every row inside the picture spans the bounds (the runs
            // are kept inside the quad's edges in any case).
            const float v =
                map_.uvAt({static_cast<float>(op_.bounds.x0) + 0.5f, static_cast<float>(y) + 0.5f}).y;
            if (!(v >= 0 && v <= 1)) return;
            span = {op_.bounds.x0, op_.bounds.x1};
        } else {
            span = map_.spanOnRow(y, op_.bounds.x1);
        }
        if (span.x1 <= span.x0) return;
        const engine::Vec2 uv = map_.uvAt({static_cast<float>(span.x0) + 0.5f, static_cast<float>(y) + 0.5f});
        const size_t pr = static_cast<size_t>(
            std::clamp(ph - 1 - static_cast<int>(uv.y * static_cast<float>(ph)), 0, ph - 1));
        for (uint32_t k = rows_->opaqueAt[pr]; k < rows_->opaqueAt[pr + 1]; ++k) {
            const float p0 =
                op_.quad.origin.x + op_.quad.u.x * (static_cast<float>(rows_->opaqueRuns[k].first) / pw);
            const float p1 =
                op_.quad.origin.x + op_.quad.u.x * (static_cast<float>(rows_->opaqueRuns[k].second) / pw);
            const float lo = std::min(p0, p1), hi = std::max(p0, p1);
            const int x0 = std::max(static_cast<int>(std::ceil(lo + 0.5f)), span.x0);
            const int x1 = std::min(static_cast<int>(std::floor(hi - 0.5f)), span.x1);
            if (x1 > x0) out.emplace_back(x0, x1);
        }
    }

  private:
    const PaintOp& op_;
    QuadMap map_;
    const PictureRows* rows_ = nullptr;
    bool shape_ = false;
};

size_t hashOf(const PaintOp& op) {
    auto mix = [](size_t h, float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return (h ^ bits) * 1099511628211ull;
    };
    size_t h = (static_cast<size_t>(op.kind) + 1) * 1469598103934665603ull;
    h = (h ^ reinterpret_cast<uintptr_t>(op.picture)) * 1099511628211ull;
    for (float f : {op.quad.origin.x, op.quad.origin.y, op.quad.u.x, op.quad.u.y, op.quad.v.x, op.quad.v.y,
                    op.color.r, op.color.g, op.color.b, op.color.a})
        h = mix(h, f);
    return h;
}

void apply(Painter& painter, const PaintOp& op) {
    switch (op.kind) {
        case PaintOp::Kind::Clear:
            painter.clear(op.color);
            break;
        case PaintOp::Kind::Fill:
            painter.fillQuad(op.quad, op.color);
            break;
        case PaintOp::Kind::Picture:
            painter.drawQuad(op.quad, op.picture, op.color);
            break;
    }
}

uint32_t* rowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                       static_cast<ptrdiff_t>(y) * s->pitch);
}

// Whether the painter's pixels of a paint move along with it, exactly, when it
// moves by whole pixels: an upright picture or shape with its corners on whole
// pixels (the painter reads each pixel's place in the quad afresh).
bool onWholePixels(const PaintOp& op) {
    if (op.kind == PaintOp::Kind::Clear) return false;
    const Quad& q = op.quad;
    if (q.u.y != 0 || q.v.x != 0) return false;
    constexpr float kLimit = 1 << 22;
    for (float f : {q.origin.x, q.origin.y, q.u.x, q.v.y})
        if (!(std::fabs(f) < kLimit) || f != std::floor(f)) return false;
    return true;
}

// The same paint but for its place.
bool sameShape(const PaintOp& a, const PaintOp& b) {
    return a.kind == b.kind && a.picture == b.picture && a.quad.u.x == b.quad.u.x &&
           a.quad.u.y == b.quad.u.y && a.quad.v.x == b.quad.v.x && a.quad.v.y == b.quad.v.y &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a;
}

int64_t totalArea(const std::vector<SDL_Rect>& rects) {
    int64_t sum = 0;
    for (const SDL_Rect& r : rects)
        sum += area(r);
    return sum;
}

// The target's pixels moved by (dx, dy); what comes in at the edges is left as it was.
void shiftPixels(SDL_Surface* s, int dx, int dy) {
    const int n = s->w - std::abs(dx);
    if (n <= 0 || std::abs(dy) >= s->h) return;
    const bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
    const int to = std::max(dx, 0), from = std::max(-dx, 0);
    const size_t bytes = size_t(n) * 4;
    if (dy > 0)
        for (int y = s->h - 1; y >= dy; --y)
            std::memmove(rowOf(s, y) + to, rowOf(s, y - dy) + from, bytes);
    else
        for (int y = 0; y < s->h + dy; ++y)
            std::memmove(rowOf(s, y) + to, rowOf(s, y - dy) + from, bytes);
    if (locked) SDL_UnlockSurface(s);
}

}  // namespace

bool PaintOp::sameAs(const PaintOp& o) const {
    return kind == o.kind && picture == o.picture && quad.origin.x == o.quad.origin.x &&
           quad.origin.y == o.quad.origin.y && quad.u.x == o.quad.u.x && quad.u.y == o.quad.u.y &&
           quad.v.x == o.quad.v.x && quad.v.y == o.quad.v.y && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a;
}

void FrameRecorder::clear(Color c) {
    ops_.clear();
    ops_.push_back({PaintOp::Kind::Clear, {}, nullptr, c, {}});
}

void FrameRecorder::fillQuad(const Quad& q, Color c) {
    if (c.a > 0) ops_.push_back({PaintOp::Kind::Fill, q, nullptr, c, {}});
}

void FrameRecorder::drawQuad(const Quad& q, SDL_Surface* picture, Color tint) {
    if (picture && tint.a > 0) ops_.push_back({PaintOp::Kind::Picture, q, picture, tint, {}});
}

DamagePainter::~DamagePainter() {
    release(shown_);
    if (kept_) SDL_FreeSurface(kept_);
}

void DamagePainter::release(std::vector<PaintOp>& ops) {
    for (PaintOp& op : ops)
        if (op.picture) SDL_FreeSurface(op.picture);
    ops.clear();
}

const std::vector<SDL_Rect>& DamagePainter::paint(SDL_Surface* target, FrameRecorder& frame) {
    std::vector<PaintOp> next = std::move(frame.ops());
    frame.ops().clear();
    const int w = target->w, h = target->h;
    // Paints that change no pixel are left out; the others know their pixels.
    std::erase_if(next, [w, h](PaintOp& op) {
        if (op.kind == PaintOp::Kind::Clear) {
            op.bounds = {0, 0, w, h};
            return false;
        }
        if (op.kind == PaintOp::Kind::Picture && (op.picture->w <= 0 || op.picture->h <= 0 ||
                                                  op.picture->format->format != SDL_PIXELFORMAT_ARGB8888))
            return true;
        if (QuadMap(op.quad).degenerate()) return true;
        op.bounds = quadBounds(op.quad, w, h);
        return op.bounds.empty();
    });
    // Each picture is held while it is on the list, so that its address stays
    // its own: a freed text's memory cannot come back as another text.
    for (PaintOp& op : next)
        if (op.picture) ++op.picture->refcount;

    const bool whole = lost_ || target->pixels != pixels_ || w != w_ || h != h_ || target->pitch != pitch_;
    damage_.clear();
    scrolled_ = false;
    if (whole)
        damage_.push_back({0, 0, w, h});
    else
        collectDamage(shown_, next, {}, int64_t(w) * h / 2, damage_);
    int64_t damaged = totalArea(damage_);
    int dx = 0, dy = 0;
    if (!whole && damaged * 2 >= int64_t(w) * h && findScroll(next, dx, dy)) {
        // The last frame as if its paints had moved by (dx, dy): those that
        // move exactly with their pixels move, the others only stand for
        // where their pixels went, matching nothing.
        std::vector<PaintOp> moved;
        moved.reserve(shown_.size());
        for (const PaintOp& op : shown_) {
            PaintOp m = op;
            // A shape over all of the frame paints every pixel alike: moved, it stays as it is.
            const bool everywhere = op.kind == PaintOp::Kind::Fill && op.quad.u.y == 0 && op.quad.v.x == 0 &&
                                    op.bounds.x0 == 0 && op.bounds.y0 == 0 && op.bounds.x1 == w &&
                                    op.bounds.y1 == h;
            if (op.kind != PaintOp::Kind::Clear && !everywhere) {
                m.bounds = {std::max(op.bounds.x0 + dx, 0), std::max(op.bounds.y0 + dy, 0),
                            std::min(op.bounds.x1 + dx, w), std::min(op.bounds.y1 + dy, h)};
                if (m.bounds.empty()) continue;
                if (onWholePixels(op))
                    m.quad.origin += engine::Vec2{static_cast<float>(dx), static_cast<float>(dy)};
                else
                    m.quad.origin.x = std::nanf("");
            }
            moved.push_back(m);
        }
        // The strips the shift brings in from beyond the edges.
        std::vector<SDL_Rect> strips;
        if (dx > 0) strips.push_back({0, 0, dx, h});
        if (dx < 0) strips.push_back({w + dx, 0, -dx, h});
        if (dy > 0) strips.push_back({0, 0, w, dy});
        if (dy < 0) strips.push_back({0, h + dy, w, -dy});
        std::vector<SDL_Rect> left;
        // Paints that stay (the HUD) count twice, where they were and where
        // they are: the rectangles merged decide, not their sum.
        collectDamage(moved, next, std::move(strips), int64_t(w) * h * 2, left);
        const int64_t leftArea = totalArea(left);
        // Worth it when it spares a good part of the painting.
        if (leftArea * 4 <= damaged * 3) {
            shiftPixels(target, dx, dy);
            damage_ = std::move(left);
            damaged = leftArea;
            scrolled_ = true;
        }
    }
    painted_ = damaged;

    if (!damage_.empty()) {
        Painter painter(target);
        painter.useTinted(&tinted_);
        const size_t split = layerSplit(target, next, damaged);
        for (const SDL_Rect& r : damage_) {
            // Row by row, nothing under the paints that together hide the
            // whole row is painted: bands of rows that start at the same paint.
            findHidden(next, r);
            for (int y0 = r.y; y0 < r.y + r.h;) {
                const size_t start = from_[static_cast<size_t>(y0 - r.y)];
                int y1 = y0 + 1;
                while (y1 < r.y + r.h && from_[static_cast<size_t>(y1 - r.y)] == start)
                    ++y1;
                const SDL_Rect band{r.x, y0, r.w, y1 - y0};
                size_t from = start;
                if (from < split) {
                    // Under the top paints: the kept picture of the paints below them.
                    for (int y = band.y; y < band.y + band.h; ++y)
                        std::memcpy(rowOf(target, y) + band.x, rowOf(kept_, y) + band.x, size_t(band.w) * 4);
                    from = split;
                }
                paintRect(painter, next, from, next.size(), band);
                y0 = y1;
            }
        }
    }
    tinted_.endFrame();
    release(shown_);
    shown_ = std::move(next);
    pixels_ = target->pixels;
    w_ = w;
    h_ = h;
    pitch_ = target->pitch;
    lost_ = false;
    whole_ = damaged >= int64_t(w) * h;
    if (scrolled_) {
        // Every pixel may have changed: the whole target is to be shown.
        whole_ = true;
        shownDamage_.assign(1, {0, 0, w, h});
        return shownDamage_;
    }
    return damage_;
}

bool DamagePainter::findScroll(const std::vector<PaintOp>& next, int& dx, int& dy) const {
    // Each paint that moves exactly with its pixels votes, by its area, for its
    // move from a paint of the same shape near its place in the last list.
    struct Vote {
        int dx, dy;
        int64_t weight;
    };
    std::vector<Vote> votes;
    const std::vector<PaintOp>& old = shown_;
    for (size_t j = 0; j < next.size(); ++j) {
        const PaintOp& n = next[j];
        if (!onWholePixels(n)) continue;
        const int64_t a = int64_t(n.bounds.x1 - n.bounds.x0) * (n.bounds.y1 - n.bounds.y0);
        for (ptrdiff_t off = -2; off <= 2; ++off) {
            const ptrdiff_t k = static_cast<ptrdiff_t>(j) + off;
            if (k < 0 || k >= static_cast<ptrdiff_t>(old.size())) continue;
            const PaintOp& o = old[static_cast<size_t>(k)];
            if (!sameShape(o, n) || !onWholePixels(o)) continue;
            const float fx = n.quad.origin.x - o.quad.origin.x, fy = n.quad.origin.y - o.quad.origin.y;
            if ((fx == 0 && fy == 0) || std::fabs(fx) >= static_cast<float>(w_) ||
                std::fabs(fy) >= static_cast<float>(h_))
                continue;
            const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            auto it = std::find_if(votes.begin(), votes.end(),
                                   [&](const Vote& v) { return v.dx == ix && v.dy == iy; });
            if (it == votes.end())
                votes.push_back({ix, iy, a});
            else
                it->weight += a;
        }
    }
    auto best = std::max_element(votes.begin(), votes.end(),
                                 [](const Vote& a, const Vote& b) { return a.weight < b.weight; });
    // A quarter of the frame at least must have moved together.
    if (best == votes.end() || best->weight * 4 < int64_t(w_) * h_) return false;
    dx = best->dx;
    dy = best->dy;
    return true;
}

size_t DamagePainter::layerSplit(SDL_Surface* target, const std::vector<PaintOp>& next, int64_t damaged) {
    const int w = target->w, h = target->h;
    const int64_t all = int64_t(w) * h;
    const SDL_Rect screen{0, 0, w, h};
    // The top paint that spans much of the frame and changed since the last
    // one, with a few paints at most over it and a cleared frame under it: a
    // cover fading over a scene.
    size_t split = 0;
    if (layered_ && damaged * 3 >= all && !next.empty() && covers(next[0], screen)) {
        for (size_t i = next.size(); i-- > 2 && next.size() - i <= kMaxTopPaints;) {
            const PaintOp& op = next[i];
            const int64_t a = int64_t(op.bounds.x1 - op.bounds.x0) * (op.bounds.y1 - op.bounds.y0);
            if (a * 3 < all || covers(op, screen)) continue;
            const size_t fromEnd = next.size() - i;
            const bool changed = shown_.size() < fromEnd || !shown_[shown_.size() - fromEnd].sameAs(op);
            if (changed) split = i;
            break;
        }
    }
    if (split == 0) {
        // A kept picture not used for half a second goes: it is as large as the frame.
        if (kept_ && ++keptIdle_ > 30) {
            SDL_FreeSurface(kept_);
            kept_ = nullptr;
            below_.reset();
        }
        return 0;
    }
    if (kept_ && (kept_->w != w || kept_->h != h)) {
        SDL_FreeSurface(kept_);
        kept_ = nullptr;
        below_.reset();
    }
    if (!kept_) kept_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!kept_) return 0;
    if (!below_) {
        below_ = std::make_unique<DamagePainter>();
        below_->layered_ = false;
    }
    // The paints under the split, painted into the kept picture where they changed.
    FrameRecorder under;
    under.ops().assign(next.begin(), next.begin() + static_cast<ptrdiff_t>(split));
    below_->paint(kept_, under);
    keptIdle_ = 0;
    ++framesOverKept_;
    return split;
}

void DamagePainter::findHidden(const std::vector<PaintOp>& ops, const SDL_Rect& r) {
    const size_t rows = static_cast<size_t>(r.h);
    from_.assign(rows, 0);
    // In a narrow rectangle (the strip a shift brings in) painting all is
    // cheaper than finding what is hidden.
    if (r.w < kMinSearchWidth) return;
    if (covered_.size() < rows) covered_.resize(rows);
    for (size_t i = 0; i < rows; ++i)
        covered_[i].clear();
    std::vector<uint8_t> done(rows, 0);
    size_t left = rows;
    const int rx1 = r.x + r.w;
    std::vector<std::pair<int, int>> spans;
    for (size_t j = ops.size(); j-- > 0 && left > 0;) {
        const PaintOp& op = ops[j];
        const int y0 = std::max(op.bounds.y0, r.y), y1 = std::min(op.bounds.y1, r.y + r.h);
        if (y0 >= y1 || op.bounds.x1 - op.bounds.x0 < kMinHiding) continue;
        const bool whole = covers(op, {r.x, y0, r.w, y1 - y0});
        OpaqueRows opaque(op);
        if (!whole && !opaque.any()) continue;
        for (int y = y0; y < y1; ++y) {
            const size_t k = static_cast<size_t>(y - r.y);
            if (done[k]) continue;
            bool full = whole;
            if (!full) {
                spans.clear();
                opaque.onRow(y, spans);
                std::vector<std::pair<int, int>>& cov = covered_[k];
                for (const auto& [a, e] : spans) {
                    const int x0 = std::max(a, r.x), x1 = std::min(e, rx1);
                    if (x1 - x0 >= kMinHiding) cov.emplace_back(x0, x1);
                }
                if (cov.empty()) continue;
                // Merged in place: sorted, overlapping or touching ones joined.
                std::sort(cov.begin(), cov.end());
                size_t m = 0;
                for (size_t i = 1; i < cov.size(); ++i) {
                    if (cov[i].first <= cov[m].second)
                        cov[m].second = std::max(cov[m].second, cov[i].second);
                    else
                        cov[++m] = cov[i];
                }
                cov.resize(m + 1);
                full = cov[0].first <= r.x && cov[0].second >= rx1;
            }
            if (full) {
                from_[k] = j;
                done[k] = 1;
                --left;
            }
        }
    }
}

void DamagePainter::paintRect(Painter& painter, const std::vector<PaintOp>& ops, size_t from, size_t end,
                              const SDL_Rect& r) {
    painter.setClip(&r);
    for (size_t i = from; i < end; ++i)
        if (overlaps(ops[i].bounds, r)) apply(painter, ops[i]);
    painter.setClip(nullptr);
}

void DamagePainter::collectDamage(const std::vector<PaintOp>& old, const std::vector<PaintOp>& next,
                                  std::vector<SDL_Rect> also, int64_t giveUpAt,
                                  std::vector<SDL_Rect>& out) const {
    size_t p = 0;
    while (p < old.size() && p < next.size() && old[p].sameAs(next[p]))
        ++p;
    size_t s = 0;
    while (s < old.size() - p && s < next.size() - p &&
           old[old.size() - 1 - s].sameAs(next[next.size() - 1 - s]))
        ++s;
    // Between the common start and end, paints are matched in order: a new
    // paint takes the earliest old one like it after the last match.
    std::vector<SDL_Rect> raw = std::move(also);
    auto add = [&](const PixelBounds& b) { raw.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}); };
    const size_t oldEnd = old.size() - s, nextEnd = next.size() - s;
    std::unordered_map<size_t, std::vector<size_t>> byHash;
    for (size_t i = p; i < oldEnd; ++i)
        byHash[hashOf(old[i])].push_back(i);
    std::unordered_map<size_t, size_t> cursor;
    std::vector<bool> matched(oldEnd - p, false);
    size_t last = p;  // old paints before this are passed
    for (size_t j = p; j < nextEnd; ++j) {
        const size_t hash = hashOf(next[j]);
        auto it = byHash.find(hash);
        bool found = false;
        if (it != byHash.end()) {
            size_t& c = cursor[hash];
            while (c < it->second.size() && it->second[c] < last)
                ++c;
            for (size_t k = c; k < it->second.size(); ++k)
                if (old[it->second[k]].sameAs(next[j])) {
                    matched[it->second[k] - p] = true;
                    last = it->second[k] + 1;
                    found = true;
                    break;
                }
        }
        if (!found) add(next[j].bounds);
    }
    for (size_t i = p; i < oldEnd; ++i)
        if (!matched[i - p]) add(old[i].bounds);
    if (raw.empty()) return;

    const int64_t whole = int64_t(w_) * h_;
    int64_t sum = 0;
    for (const SDL_Rect& r : raw)
        sum += area(r);
    if (sum >= giveUpAt) {
        out.push_back({0, 0, w_, h_});
        return;
    }
    // Merge what overlaps or nearly touches, then the cheapest pairs while there are too many.
    // A rectangle that grew is tried against all the others again.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < raw.size(); ++i)
            for (size_t j = i + 1; j < raw.size();) {
                const SDL_Rect u = unite(raw[i], raw[j]);
                if (area(u) <= area(raw[i]) + area(raw[j]) + kMergeSlack) {
                    raw[i] = u;
                    raw.erase(raw.begin() + static_cast<ptrdiff_t>(j));
                    merged = true;
                    j = i + 1;
                } else {
                    ++j;
                }
            }
    }
    while (raw.size() > kMaxRects) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < raw.size(); ++i)
            for (size_t j = i + 1; j < raw.size(); ++j) {
                const int64_t extra = area(unite(raw[i], raw[j])) - area(raw[i]) - area(raw[j]);
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        raw[bi] = unite(raw[bi], raw[bj]);
        raw.erase(raw.begin() + static_cast<ptrdiff_t>(bj));
    }
    int64_t total = 0;
    for (const SDL_Rect& r : raw)
        total += area(r);
    if (total * 10 >= whole * 6) {
        out.push_back({0, 0, w_, h_});
        return;
    }
    out = std::move(raw);
}

}  // namespace desktop
