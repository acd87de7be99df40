#include "desktop/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace desktop {

using engine::Color;
using engine::Vec2;

namespace {

// pitch counts bytes and may include padding after the row, so the offset is added before the cast
// to pixels.
uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                       static_cast<ptrdiff_t>(y) * s->pitch);
}

// Both coordinates of a quad's axis vectors line up with the pixel grid.
bool axisAligned(const Quad& q) {
    return std::fabs(q.u.y) < 1e-4f && std::fabs(q.v.x) < 1e-4f;
}

// Locks only surfaces that require it, and unlocks on scope exit only if the lock was obtained.
class SurfaceLock {
  public:
    explicit SurfaceLock(SDL_Surface* s) : s_(s), locked_(SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0) {}
    ~SurfaceLock() {
        if (locked_) SDL_UnlockSurface(s_);
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

  private:
    SDL_Surface* s_;
    bool locked_;
};

// An untinted picture's pixels [x0, x1) of a row: opaque ones copied, clear
// ones left out, the others blended.
void blendUntinted(uint32_t* px, const uint32_t* pictureRow, const int* col, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        const uint32_t src = pictureRow[col[x]];
        const uint32_t sa = src >> 24;
        if (sa == 255)
            px[x] = src;
        else if (sa != 0)
            px[x] = blendArgb8(px[x], (src >> 16) & 0xFF, (src >> 8) & 0xFF, src & 0xFF, sa);
    }
}

#ifdef __SSE2__
// blendArgb8 of n pixels read one to one, four at a time. Every channel, the
// alpha too, is div255(s * a + d * (255 - a)) with the source's alpha taken
// as 255: for the alpha that is a + div255(d * (255 - a)), and a clear or an
// opaque pixel comes out as blendArgb8 gives it.
void blendFour(uint32_t* px, const uint32_t* src, int n) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto half8 = [&](__m128i s, __m128i s1, __m128i d) {
        // s: the source's channels with alpha 255, s1: its own, d: the target's; two pixels each.
        __m128i a =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(s1, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        const __m128i s = _mm_or_si128(s1, opaque);
        const __m128i lo =
            half8(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi =
            half8(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) {
        const uint32_t c = src[i];
        px[i] = blendArgb8(px[i], (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, c >> 24);
    }
}
#endif

// The same, where `run` says how far the columns from each pixel follow one
// another: those stretches are blended four pixels at a time.
void blendUntinted(uint32_t* px, const uint32_t* pictureRow, const int* col, const int* run, int x0, int x1) {
#ifdef __SSE2__
    for (int x = x0; x < x1;) {
        const int e = std::min(run[x], x1);
        if (e - x >= 8)
            blendFour(px + x, pictureRow + col[x], e - x);
        else
            blendUntinted(px, pictureRow, col, x, e);
        x = e;
    }
#else
    (void)run;
    blendUntinted(px, pictureRow, col, x0, x1);
#endif
}

uint32_t tintFactor(float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 256.f));
}

}  // namespace

TintedPictures::~TintedPictures() {
    for (Entry& e : entries_)
        drop(e);
}

void TintedPictures::drop(Entry& e) {
    e.copy->userdata = nullptr;
    SDL_FreeSurface(e.copy);
    SDL_FreeSurface(e.source);
    bytes_ -= e.bytes;
}

SDL_Surface* TintedPictures::get(SDL_Surface* picture, uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta) {
    const uint64_t tint = uint64_t(tr) << 27 | uint64_t(tg) << 18 | uint64_t(tb) << 9 | ta;
    for (Entry& e : entries_)
        if (e.source == picture && e.tint == tint) {
            e.idle = 0;
            return e.copy;
        }
    const int64_t bytes = int64_t(picture->w) * picture->h * 4;
    if (bytes > kMaxBytes / 4 || bytes_ + bytes > kMaxBytes) return nullptr;
    // Copied once it is met again in a later frame: a fade's tints, each met
    // in one frame only, are not worth a copy.
    auto seen = std::find_if(seen_.begin(), seen_.end(),
                             [&](const Seen& x) { return x.source == picture && x.tint == tint; });
    if (seen == seen_.end()) {
        seen_.push_back({picture, tint, frame_});
        return nullptr;
    }
    if (seen->frame == frame_) return nullptr;
    *seen = seen_.back();
    seen_.pop_back();
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    {
        SurfaceLock lockSrc(picture);
        for (int y = 0; y < picture->h; ++y) {
            const uint32_t* from = row(picture, y);
            uint32_t* to = row(copy, y);
            for (int x = 0; x < picture->w; ++x) {
                // As the painter tints each pixel: a clear result stays fully clear.
                const uint32_t src = from[x];
                const uint32_t a = ((src >> 24) * ta + 128) >> 8;
                to[x] = a == 0 ? 0
                               : a << 24 | ((((src >> 16) & 0xFF) * tr + 128) >> 8) << 16 |
                                     ((((src >> 8) & 0xFF) * tg + 128) >> 8) << 8 |
                                     (((src & 0xFF) * tb + 128) >> 8);
            }
        }
    }
    Entry e{picture, tint, copy, std::make_unique<PictureRows>(measureRows(copy)), bytes, 0};
    copy->userdata = e.rows.get();
    ++picture->refcount;
    bytes_ += bytes;
    entries_.push_back(std::move(e));
    return copy;
}

void TintedPictures::endFrame() {
    ++frame_;
    std::erase_if(seen_, [this](const Seen& x) { return frame_ - x.frame > 2; });
    for (size_t i = 0; i < entries_.size();) {
        if (++entries_[i].idle > kIdleFrames) {
            drop(entries_[i]);
            entries_[i] = std::move(entries_.back());
            entries_.pop_back();
        } else {
            ++i;
        }
    }
}

// Clamping comes before rounding, so no channel can spill into its neighbour. 0.5 becomes 127.5,
// rounded to 128; opaque red packs to 0xFFFF0000.
uint32_t packArgb(Color c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return ch(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

PictureRows measureRows(SDL_Surface* picture) {
    PictureRows out;
    if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return out;
    SurfaceLock lock(picture);
    out.first.resize(static_cast<size_t>(picture->h));
    out.end.resize(static_cast<size_t>(picture->h));
    out.solid.resize(static_cast<size_t>(picture->h));
    for (int y = 0; y < picture->h; ++y) {
        const uint32_t* px = row(picture, y);
        int a = 0, b = picture->w;
        while (a < b && (px[a] >> 24) == 0)
            ++a;
        while (b > a && (px[b - 1] >> 24) == 0)
            --b;
        out.first[static_cast<size_t>(y)] = a;
        out.end[static_cast<size_t>(y)] = b;
        bool solid = true;
        for (int x = a; x < b && solid; ++x)
            solid = (px[x] >> 24) == 255;
        out.solid[static_cast<size_t>(y)] = solid;
        out.opaqueAt.push_back(static_cast<uint32_t>(out.opaqueRuns.size()));
        for (int x = a; x < b;) {
            if ((px[x] >> 24) != 255) {
                ++x;
                continue;
            }
            int e = x;
            while (e < b && (px[e] >> 24) == 255)
                ++e;
            if (e - x >= PictureRows::kMinOpaqueRun) out.opaqueRuns.emplace_back(x, e);
            x = e;
        }
    }
    out.opaqueAt.push_back(static_cast<uint32_t>(out.opaqueRuns.size()));
    return out;
}

void Painter::setClip(const SDL_Rect* clip) {
    clip_ = {0, 0, target_->w, target_->h};
    if (!clip) return;
    clip_.x0 = std::clamp(clip->x, 0, target_->w);
    clip_.y0 = std::clamp(clip->y, 0, target_->h);
    clip_.x1 = std::clamp(clip->x + clip->w, clip_.x0, target_->w);
    clip_.y1 = std::clamp(clip->y + clip->h, clip_.y0, target_->h);
}

PixelBounds Painter::clipped(const Quad& q) const {
    PixelBounds b = quadBounds(q, target_->w, target_->h);
    b.x0 = std::max(b.x0, clip_.x0);
    b.y0 = std::max(b.y0, clip_.y0);
    b.x1 = std::min(b.x1, clip_.x1);
    b.y1 = std::min(b.y1, clip_.y1);
    return b;
}

void Painter::clear(Color c) {
    if (clip_.empty()) return;
    SDL_Rect r{clip_.x0, clip_.y0, clip_.x1 - clip_.x0, clip_.y1 - clip_.y0};
    SDL_FillRect(target_, &r, packArgb(c));
}

void Painter::fillQuad(const Quad& q, Color c) {
    if (c.a <= 0) return;
    QuadMap map(q);
    if (map.degenerate()) return;
    if (c.a >= 1 && axisAligned(q)) {
        PixelBounds b = clipped(q);
        if (b.empty()) return;
        SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        SDL_FillRect(target_, &r, packArgb(c));
        return;
    }
    PixelBounds b = clipped(q);
    const uint32_t packed = packArgb(c);
    const uint32_t a = packed >> 24, r = (packed >> 16) & 0xFF, g = (packed >> 8) & 0xFF, bl = packed & 0xFF;
    if (a == 0 || b.empty()) return;
    SurfaceLock lock(target_);
    for (int y = b.y0; y < b.y1; ++y) {
        QuadMap::Span s = map.spanOnRow(y, target_->w);
        uint32_t* px = row(target_, y);
        const int x1 = std::min(s.x1, clip_.x1);
        for (int x = std::max(s.x0, clip_.x0); x < x1; ++x)
            px[x] = blendArgb8(px[x], r, g, bl, a);
    }
}

void Painter::drawQuad(const Quad& q, SDL_Surface* picture, Color tint) {
    if (!picture || picture->w <= 0 || picture->h <= 0 || tint.a <= 0) return;
    if (picture->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    QuadMap map(q);
    if (map.degenerate()) return;
    PixelBounds b = clipped(q);
    if (b.empty()) return;
    // Tint as 0..256 factors, so a white tint leaves the picture exact.
    uint32_t tr = tintFactor(tint.r), tg = tintFactor(tint.g), tb = tintFactor(tint.b),
             ta = tintFactor(tint.a);
    // Untinted, an opaque pixel of the picture is copied as it is and a clear
    // one left out: the same pixels the blend gives, without its sums.
    bool untinted = tr == 256 && tg == 256 && tb == 256 && ta == 256;
    if (!untinted && tinted_)
        if (SDL_Surface* copy = tinted_->get(picture, tr, tg, tb, ta)) {
            // The picture tinted once: the same pixels, painted as an untinted one.
            picture = copy;
            untinted = true;
            tr = tg = tb = ta = 256;
        }
    SurfaceLock lockDst(target_);
    SurfaceLock lockSrc(picture);
    const int pw = picture->w, ph = picture->h;
    Vec2 step = map.stepX();
    // Where the picture's rows have pixels to show, when its owner measured them.
    const PictureRows* rows = static_cast<const PictureRows*>(picture->userdata);
    if (rows && (rows->first.size() != static_cast<size_t>(ph) || rows->solid.size() != rows->first.size()))
        rows = nullptr;
    // The picture's column for each pixel of the last upright row, and where that row began.
    thread_local std::vector<int> cols, runs;
    int colsX0 = -1, colsX1 = -1;
    float colsU = std::nanf("");
    for (int y = b.y0; y < b.y1; ++y) {
        QuadMap::Span s = map.spanOnRow(y, target_->w);
        if (s.x1 <= s.x0) continue;
        uint32_t* px = row(target_, y);
        Vec2 uv = map.uvAt({static_cast<float>(s.x0) + 0.5f, static_cast<float>(y) + 0.5f});
        auto pictureRowIndex = [&](float v) {
            return std::clamp(ph - 1 - static_cast<int>(v * static_cast<float>(ph)), 0, ph - 1);
        };
        auto pictureRow = [&](float v) { return row(picture, pictureRowIndex(v)); };
        // An upright quad reads one row of the picture along a row of pixels.
        const bool oneRow = step.y == 0.f;
        const uint32_t* rowOfPicture = oneRow ? pictureRow(uv.y) : nullptr;
        if (oneRow) {
            // Rows that start at the same place read the same columns of the
            // picture: those are worked out once, not for every pixel of every row.
            if (s.x0 != colsX0 || s.x1 != colsX1 || uv.x != colsU) {
                colsX0 = s.x0;
                colsX1 = s.x1;
                colsU = uv.x;
                cols.resize(static_cast<size_t>(s.x1 - s.x0));
                if (q.v.x == 0.f) {
                    // Each column from its own pixel's place in the quad, not by
                    // steps from the row's first: a quad on whole pixels moved by
                    // whole pixels then reads exactly the same columns, however
                    // much of it the target's edge cuts off.
                    const float cy = static_cast<float>(y) + 0.5f;
                    for (size_t i = 0; i < cols.size(); ++i) {
                        const float u =
                            map.uvAt({static_cast<float>(s.x0 + static_cast<int>(i)) + 0.5f, cy}).x;
                        cols[i] = std::clamp(static_cast<int>(u * static_cast<float>(pw)), 0, pw - 1);
                    }
                } else {
                    float u = uv.x;
                    for (int& c : cols) {
                        c = std::clamp(static_cast<int>(u * static_cast<float>(pw)), 0, pw - 1);
                        u += step.x;
                    }
                }
                // Where the stretch of columns that follow one another from each pixel ends.
                runs.resize(cols.size());
                for (size_t i = cols.size(); i-- > 0;)
                    runs[i] = i + 1 < cols.size() && cols[i + 1] == cols[i] + 1
                                  ? runs[i + 1]
                                  : s.x0 + static_cast<int>(i) + 1;
            }
            const int* col = cols.data() - s.x0;
            const int* run = runs.data() - s.x0;
            int x0 = s.x0, x1 = s.x1;
            if (rows && step.x > 0) {
                // Columns rise along the row: leave out the pixels before the
                // picture row's first seen column and after its last.
                const size_t pr = static_cast<size_t>(pictureRowIndex(uv.y));
                auto screenX = [&](int column) {
                    return static_cast<int>(std::lower_bound(cols.begin(), cols.end(), column) -
                                            cols.begin()) +
                           s.x0;
                };
                x0 = std::max(screenX(rows->first[pr]), clip_.x0);
                x1 = std::min(screenX(rows->end[pr]), clip_.x1);
                if (untinted && rows->opaqueAt.size() == rows->first.size() + 1) {
                    // Opaque runs are copied; what lies between them is blended.
                    int x = x0;
                    for (uint32_t k = rows->opaqueAt[pr]; k < rows->opaqueAt[pr + 1] && x < x1; ++k) {
                        const int a = std::clamp(screenX(rows->opaqueRuns[k].first), x, x1);
                        const int e = std::clamp(screenX(rows->opaqueRuns[k].second), a, x1);
                        blendUntinted(px, rowOfPicture, col, run, x, a);
                        // Each stretch of columns read one to one is copied as a block.
                        for (int i = a; i < e;) {
                            const int j = std::min(run[i], e);
                            if (j - i >= 4)
                                std::memcpy(px + i, rowOfPicture + col[i], size_t(j - i) * 4);
                            else
                                for (int k = i; k < j; ++k)
                                    px[k] = rowOfPicture[col[k]];
                            i = j;
                        }
                        x = e;
                    }
                    blendUntinted(px, rowOfPicture, col, run, x, x1);
                    continue;
                }
                if (untinted && rows->solid[pr]) {
                    for (int x = x0; x < x1; ++x)
                        px[x] = rowOfPicture[col[x]];
                    continue;
                }
            } else {
                x0 = std::max(x0, clip_.x0);
                x1 = std::min(x1, clip_.x1);
            }
            for (int x = x0; x < x1; ++x) {
                uint32_t src = rowOfPicture[col[x]];
                if (untinted) {
                    const uint32_t sa = src >> 24;
                    if (sa == 255) {
                        px[x] = src;
                        continue;
                    }
                    if (sa == 0) continue;
                }
                uint32_t a = ((src >> 24) * ta + 128) >> 8;
                if (a == 0) continue;
                px[x] = blendArgb8(px[x], (((src >> 16) & 0xFF) * tr + 128) >> 8,
                                   (((src >> 8) & 0xFF) * tg + 128) >> 8, ((src & 0xFF) * tb + 128) >> 8, a);
            }
            continue;
        }
        // The texture coordinates step from the span's own start, clipped or not.
        const int xEnd = std::min(s.x1, clip_.x1);
        for (int x = s.x0; x < xEnd; ++x, uv += step) {
            if (x < clip_.x0) continue;
            int sx = std::clamp(static_cast<int>(uv.x * static_cast<float>(pw)), 0, pw - 1);
            uint32_t src = (oneRow ? rowOfPicture : pictureRow(uv.y))[sx];
            if (untinted) {
                const uint32_t sa = src >> 24;
                if (sa == 0) continue;
                if (sa == 255) {
                    px[x] = src;
                    continue;
                }
            }
            uint32_t a = ((src >> 24) * ta + 128) >> 8;
            if (a == 0) continue;
            px[x] = blendArgb8(px[x], (((src >> 16) & 0xFF) * tr + 128) >> 8,
                               (((src >> 8) & 0xFF) * tg + 128) >> 8, ((src & 0xFF) * tb + 128) >> 8, a);
        }
    }
}

void PaintTarget::outlineQuad(const Quad& q, Color c, float w) {
    float lu = q.u.magnitude(), lv = q.v.magnitude();
    if (lu <= 2 * w || lv <= 2 * w) return;
    Vec2 du = q.u * (w / lu), dv = q.v * (w / lv);
    fillQuad({q.origin, q.u, dv}, c);                           // bottom
    fillQuad({q.origin + q.v - dv, q.u, dv}, c);                // top
    fillQuad({q.origin + dv, du, q.v - dv * 2}, c);             // left
    fillQuad({q.origin + q.u - du + dv, du, q.v - dv * 2}, c);  // right
}

}  // namespace desktop
