#include "desktop/RendererPainter.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::Color;
using engine::Vec2;

namespace {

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
    vertices_.reserve(1024);
    indices_.reserve(1536);
}

RendererPainter::~RendererPainter() {
    for (auto& [surface, texture] : textures_) {
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(surface);
    }
}

void RendererPainter::begin(const SDL_Rect& area) {
    batches_ = 0;
    SDL_RenderSetViewport(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RendererPainter::finish() {
    flush();
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Ours is the last reference: the owner freed the picture.
        if (it->first->refcount <= 1) {
            SDL_DestroyTexture(it->second);
            SDL_FreeSurface(it->first);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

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
    add(nullptr, q, toSdl(c));
}

void RendererPainter::drawQuad(const Quad& q, SDL_Surface* picture, Color tint) {
    if (!picture || picture->w <= 0 || picture->h <= 0 || tint.a <= 0) return;
    if (SDL_Texture* t = textureFor(picture)) add(t, q, toSdl(tint));
}

SDL_Texture* RendererPainter::textureFor(SDL_Surface* picture) {
    auto it = textures_.find(picture);
    if (it != textures_.end()) return it->second;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, picture);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Nearest pixels, as the software painter samples them.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    ++picture->refcount;
    textures_.emplace(picture, t);
    return t;
}

void RendererPainter::add(SDL_Texture* texture, const Quad& quad, SDL_Color color) {
    if (!vertices_.empty() && texture != batchTexture_) flush();
    batchTexture_ = texture;
    Quad q = quad;
    if (std::fabs(q.u.y) < 1e-4f && std::fabs(q.v.x) < 1e-4f) {
        // An upright quad covers the pixels whose centres it holds, as in
        // software (a centre on the origin's edge is in, on the far edge out):
        // its edges go to the pixel edges that make the same choice.
        auto snap = [](float origin, float extent, float& outOrigin, float& outExtent) {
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
    const SDL_Vertex corners[4] = {{point(q.origin), color, {0, 1}},
                                   {point(q.origin + q.u), color, {1, 1}},
                                   {point(q.origin + q.u + q.v), color, {1, 0}},
                                   {point(q.origin + q.v), color, {0, 0}}};
    // Clockwise on the screen from the top-left corner, whatever the flip: SDL's
    // software renderer reads an upright rectangle's picture right only so.
    const bool clockwise = q.u.x * q.v.y - q.u.y * q.v.x > 0;
    int order[4] = {0, 1, 2, 3};
    if (!clockwise) std::swap(order[1], order[3]);
    int first = 0;
    for (int i = 1; i < 4; ++i) {
        const SDL_FPoint& a = corners[order[i]].position;
        const SDL_FPoint& b = corners[order[first]].position;
        if (a.x + a.y < b.x + b.y) first = i;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(corners[order[(first + i) % 4]]);
    for (int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + i);
}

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
