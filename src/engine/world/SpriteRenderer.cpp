/*
 * Tracks the existing renderers in one process-wide list and works out what each shows, where it
 * lies and when it is drawn. The constructors and the destructor maintain that list, and drawList
 * filters and sorts it into the caller's vector. Visibility, corners and bounds all go through
 * displayedSprite, so a change of animation state affects them together.
 */
#include "engine/world/SpriteRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/world/Animator.h"
#include "engine/world/HierarchyOrder.h"
#include "engine/world/SpriteLibrary.h"

namespace engine {

namespace {
// The vector is never freed, so a renderer destroyed while the program exits can still remove
// itself.
std::vector<SpriteRenderer*>& renderers() {
    static auto* v = new std::vector<SpriteRenderer*>();
    return *v;
}
}  // namespace

SpriteRenderer::SpriteRenderer() {
    renderers().push_back(this);
}
// Written out because a copy must register itself too; a defaulted copy constructor would leave it
// out of drawList.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Behaviour(o),
      sprite_(o.sprite_),
      color_(o.color_),
      sortingLayer_(o.sortingLayer_),
      sortingOrder_(o.sortingOrder_),
      flipX_(o.flipX_),
      flipY_(o.flipY_) {
    renderers().push_back(this);
}
SpriteRenderer::~SpriteRenderer() {
    std::erase(renderers(), this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::registry() {
    return renderers();
}

Sprite* SpriteRenderer::displayedSprite() const {
    if (GameObject* go = gameObject()) {
        auto* lib = go->getComponent<SpriteLibrary>();
        auto* anim = lib ? go->getComponent<Animator>() : nullptr;
        if (lib && anim && !anim->currentState().empty())
            if (Sprite* s = lib->getSprite(anim->currentState())) return s;
    }
    return sprite_.get();
}

bool SpriteRenderer::worldCorners(Vec3 out[4]) const {
    Sprite* s = displayedSprite();
    if (!s || !transform()) return false;
    Vec2 size = s->size(), p = s->pivot();
    // Offsets of the bottom left corner from the pivot: a 2 by 1 sprite with a centred pivot
    // starts at (-1, -0.5).
    float x0 = -p.x * size.x, y0 = -p.y * size.y;
    const Transform* t = transform();
    out[0] = t->transformPoint({x0, y0, 0});
    out[1] = t->transformPoint({x0, y0 + size.y, 0});
    out[2] = t->transformPoint({x0 + size.x, y0 + size.y, 0});
    out[3] = t->transformPoint({x0 + size.x, y0, 0});
    return true;
}

// The box is aligned to the world axes, so for a rotated sprite it is larger than the sprite
// itself.
Bounds SpriteRenderer::bounds() const {
    Vec3 c[4];
    if (!worldCorners(c)) return {transform() ? transform()->position() : Vec3{}, {}};
    Vec3 lo = c[0], hi = c[0];
    for (const Vec3& v : c) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

bool SpriteRenderer::visible() const {
    return alive() && isActiveAndEnabled() && displayedSprite() != nullptr;
}

void SpriteRenderer::drawList(std::vector<SpriteRenderer*>& out) {
    out.clear();
    for (SpriteRenderer* r : renderers())
        if (detail::inCurrentEngine(r) && r->visible()) out.push_back(r);
    std::stable_sort(out.begin(), out.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        if (a->sortingLayer_ != b->sortingLayer_) return a->sortingLayer_ < b->sortingLayer_;
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        float za = a->transform()->position().z, zb = b->transform()->position().z;
        if (za != zb) return za > zb;  // farther first
        return detail::drawnBefore(a->transform(), b->transform());
    });
}

}  // namespace engine
