/*
 * Turns quads into triangles for SDL_RenderGeometry. A draw finds the picture's texture and its
 * place there, copying the pixels to the renderer first if needed, then appends four corners and
 * six indices to a pending batch. The batch is sent when the texture changes, before a clear,
 * before the atlas is overwritten and at the end of a frame, so quads land in the order they were
 * drawn. A frame runs from begin() through the draws to finish().
 */
#include "desktop/RendererPainter.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::Color;
using engine::Vec2;

namespace {

// Values outside 0..1 are clamped so that they cannot wrap around in the byte; 0.5 gives 127.5,
// which rounds to 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_FPoint point(Vec2 p) {
    return {p.x, p.y};
}

}  // namespace

RendererPainter::RendererPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    // Room for 256 quads before the vectors grow: 4 vertices and 6 indices each.
    vertices_.reserve(1024);
    indices_.reserve(1536);
}

// Gives back the one surface reference per entry that placeFor() took.
RendererPainter::~RendererPainter() {
    for (auto& [surface, held] : pictures_) {
        if (held.own) SDL_DestroyTexture(held.own);
        SDL_FreeSurface(surface);
    }
    if (atlas_) SDL_DestroyTexture(atlas_);
}

// Quads still batched would be drawn under the new viewport, so the previous picture must have
// gone through finish().
void RendererPainter::begin(const SDL_Rect& area) {
    batches_ = 0;
    SDL_RenderSetViewport(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RendererPainter::finish() {
    // The batch may name a texture the loop destroys, so it is sent first.
    flush();
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // Ours is the last reference: the owner freed the picture. Its place
        // in the atlas stays taken until the atlas starts again.
        if (it->first->refcount <= 1) {
            if (it->second.own) SDL_DestroyTexture(it->second.own);
            SDL_FreeSurface(it->first);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Fills a rectangle because SDL_RenderClear ignores the viewport and would wipe the pixels around
// the area too. With blending off, the colour replaces what was there, alpha included.
void RendererPainter::clear(Color c) {
    flush();
    SDL_Color k = toSdl(c);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    if (SDL_RenderFillRect(renderer_, nullptr) != 0) failed_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RendererPainter::fillQuad(const Quad& q, Color c) {
    if (c.a <= 0) return;
    Place white;  // without an atlas: untextured triangles
    // The inset of 1 samples only the middle 2 x 2 texels of the 4 x 4 patch, away from its
    // neighbours. Using the atlas lets shapes share a batch with pictures.
    if (ensureAtlas()) white = {atlas_, atlasUv(white_, 1)};
    add(white, q, toSdl(c));
}

void RendererPainter::drawQuad(const Quad& q, SDL_Surface* picture, Color tint) {
    // A fully clear tint returns before placeFor(), so the picture is neither copied nor held for
    // it.
    if (!picture || picture->w <= 0 || picture->h <= 0 || tint.a <= 0) return;
    Place place;
    if (placeFor(picture, place)) add(place, q, toSdl(tint));
}

// Tried once: after a failure, each later call returns false and pictures get textures of their
// own. A renderer limit of 1024 gives a side of 1024, one of 256 gives no atlas, and 0 sets no
// limit.
bool RendererPainter::ensureAtlas() {
    if (atlas_ || atlasTried_) return atlas_ != nullptr;
    atlasTried_ = true;
    SDL_RendererInfo info;
    int side = kAtlasSide;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
        if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    }
    if (side < kAtlasPiece) return false;
    atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!atlas_) return false;
    // Must be set before restartAtlas(), because pack() reads it.
    atlasSide_ = side;
    SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    // Nearest pixels, as the software painter samples them.
    SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeNearest);
    restartAtlas();
    return true;
}

void RendererPainter::restartAtlas() {
    // Batched quads still point at what is about to be overwritten.
    flush();
    // A new round makes every rectangle stored in pictures_ stale at once, without visiting the
    // entries.
    ++atlasRound_;
    shelves_.clear();
    shelvesBottom_ = 0;
    pack(4, 4, white_);
    const uint32_t white[16] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    SDL_UpdateTexture(atlas_, &white_, white, 4 * sizeof(uint32_t));
}

// Returns false and leaves `out` alone when there is no room. A picture 20 high needs 21 rows with
// the gap and takes shelves 21 to 35 high (21 + 10 + 4); otherwise it opens a new one. A shelf's x
// is its next free column; space comes back only through restartAtlas().
bool RendererPainter::pack(int w, int h, SDL_Rect& out) {
    // Shelves of rows, each picture on the lowest shelf it fits that wastes
    // little of its height; a one-pixel gap keeps neighbours apart.
    const int pw = w + 1, ph = h + 1;
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (ph <= s.height && s.height <= ph + ph / 2 + 4 && s.x + pw <= atlasSide_ &&
            (!best || s.height < best->height))
            best = &s;
    if (best) {
        out = {best->x, best->y, w, h};
        best->x += pw;
        return true;
    }
    if (shelvesBottom_ + ph > atlasSide_ || pw > atlasSide_) return false;
    shelves_.push_back({shelvesBottom_, ph, pw});
    out = {0, shelvesBottom_, w, h};
    shelvesBottom_ += ph;
    return true;
}

SDL_FRect RendererPainter::atlasUv(const SDL_Rect& r, int inset) const {
    const float side = static_cast<float>(atlasSide_);
    return {static_cast<float>(r.x + inset) / side, static_cast<float>(r.y + inset) / side,
            static_cast<float>(r.w - 2 * inset) / side, static_cast<float>(r.h - 2 * inset) / side};
}

bool RendererPainter::placeFor(SDL_Surface* picture, Place& out) {
    auto it = pictures_.find(picture);
    if (it == pictures_.end()) {
        // Taken even if no texture can be made below; the entry then stays and the next draw tries
        // again.
        ++picture->refcount;
        it = pictures_.emplace(picture, Held{}).first;
    }
    Held& held = it->second;
    if (held.own) {
        out = {held.own, {0, 0, 1, 1}};
        return true;
    }
    // Before there is an atlas both rounds are 0 and would match, hence the test of atlas_.
    if (held.atlasRound == atlasRound_ && atlas_) {
        out = {atlas_, atlasUv(held.inAtlas, 0)};
        return true;
    }
    // SDL_UpdateTexture copies the bytes unconverted, so they must already be in the atlas's
    // format and readable without a lock. Other pictures go through SDL_CreateTextureFromSurface,
    // which converts.
    const bool fits = picture->w <= kAtlasPiece && picture->h <= kAtlasPiece &&
                      picture->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(picture);
    if (fits && ensureAtlas()) {
        SDL_Rect r;
        if (!pack(picture->w, picture->h, r)) {
            restartAtlas();
            pack(picture->w, picture->h, r);
        }
        if (SDL_UpdateTexture(atlas_, &r, picture->pixels, picture->pitch) == 0) {
            held.inAtlas = r;
            held.atlasRound = atlasRound_;
            out = {atlas_, atlasUv(r, 0)};
            return true;
        }
    }
    held.own = SDL_CreateTextureFromSurface(renderer_, picture);
    if (!held.own) return false;
    SDL_SetTextureBlendMode(held.own, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(held.own, SDL_ScaleModeNearest);
    out = {held.own, {0, 0, 1, 1}};
    return true;
}

void RendererPainter::add(const Place& place, const Quad& quad, SDL_Color color) {
    // The colour travels with each vertex, so only a change of texture ends a batch, not a change
    // of tint.
    if (!vertices_.empty() && place.texture != batchTexture_) flush();
    batchTexture_ = place.texture;
    Quad q = quad;
    if (std::fabs(q.u.y) < 1e-4f && std::fabs(q.v.x) < 1e-4f) {
        // An upright quad covers the pixels whose centres it holds, as in
        // software (a centre on the origin's edge is in, on the far edge out):
        // its edges go to the pixel edges that make the same choice.
        auto snap = [](float origin, float extent, float& outOrigin, float& outExtent) {
            // From 2.5 with extent 3, the edges become 2 and 5: centres 2.5, 3.5 and 4.5 are in,
            // 5.5 is out. From 5.5 with extent -3 they become 6 and 3, so 5.5 is in and 2.5 out.
            auto edge = [extent](float x) {
                return extent >= 0 ? std::ceil(x - 0.5f) : std::floor(x + 0.5f);
            };
            outOrigin = edge(origin);
            outExtent = edge(origin + extent) - outOrigin;
        };
        snap(quad.origin.x, quad.u.x, q.origin.x, q.u.x);
        snap(quad.origin.y, quad.v.y, q.origin.y, q.v.y);
        q.u.y = q.v.x = 0;
    }
    // Texture v grows upwards on the picture; SDL's grows downwards.
    const SDL_FRect& t = place.uv;
    const float left = t.x, right = t.x + t.w, top = t.y, bottom = t.y + t.h;
    const SDL_Vertex corners[4] = {{point(q.origin), color, {left, bottom}},
                                   {point(q.origin + q.u), color, {right, bottom}},
                                   {point(q.origin + q.u + q.v), color, {right, top}},
                                   {point(q.origin + q.v), color, {left, top}}};
    // Clockwise on the screen from the top-left corner, whatever the flip: SDL's
    // software renderer reads an upright rectangle's picture right only so.
    const bool clockwise = q.u.x * q.v.y - q.u.y * q.v.x > 0;
    int order[4] = {0, 1, 2, 3};
    if (!clockwise) std::swap(order[1], order[3]);
    // The smallest x + y marks the top-left corner of an upright rectangle.
    int first = 0;
    for (int i = 1; i < 4; ++i) {
        const SDL_FPoint& a = corners[order[i]].position;
        const SDL_FPoint& b = corners[order[first]].position;
        if (a.x + a.y < b.x + b.y) first = i;
    }
    // Indices count from the start of the batch: the second quad has base 4 and adds 4, 5, 6, 4,
    // 6, 7.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(corners[order[(first + i) % 4]]);
    for (int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + i);
}

// A failed batch is dropped, not retried, and failed_ stays set. Clearing the vectors keeps their
// memory for the next batch.
void RendererPainter::flush() {
    if (vertices_.empty()) return;
    if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0)
        failed_ = true;
    ++batches_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace desktop
