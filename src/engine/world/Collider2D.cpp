/*
 * Tests points and segments against boxes and circles, computes their world bounds, and keeps the
 * registry of colliders. Boxes are tested by taking the point or segment into local space, circles
 * by taking their centre and radius into world space. Point tests use a mapping handed in, while
 * bounds and segment tests read the transform themselves. The registry also holds disabled
 * colliders; queryable() tells which ones count.
 */
#include "engine/world/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/world/HierarchyOrder.h"

namespace engine {

namespace {
std::vector<Collider2D*>& colliders() {
    static auto* v = new std::vector<Collider2D*>();
    return *v;
}

// Liang-Barsky clip of o + d t, t in [0, maxT], against a box.
bool clipBox(Vec2 o, Vec2 d, Vec2 lo, Vec2 hi, float maxT, float& t) {
    // t0..t1 is the stretch of the segment inside the axes handled so far. For a box of -1..1 on
    // both axes, origin (-3, 0) and direction (1, 0), x narrows it to 2..4 and y sets no limit, so
    // t = 2 if maxT reaches that far. An origin inside leaves t0 at 0.
    float t0 = 0, t1 = maxT;
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y}, los[2] = {lo.x, lo.y}, his[2] = {hi.x, hi.y};
    for (int a = 0; a < 2; ++a) {
        // A parallel axis would divide by zero; it either rules the segment out or sets no limit.
        if (ds[a] == 0) {
            if (os[a] < los[a] || os[a] > his[a]) return false;
            continue;
        }
        float ta = (los[a] - os[a]) / ds[a], tb = (his[a] - os[a]) / ds[a];
        // A negative direction meets the high side first, so the swap puts entry before exit.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    t = t0;
    return true;
}
}  // namespace

Collider2D::Collider2D() {
    colliders().push_back(this);
}
Collider2D::Collider2D(const Collider2D& o) : Behaviour(o), offset_(o.offset_) {
    colliders().push_back(this);
}
Collider2D::~Collider2D() {
    std::erase(colliders(), this);
}

const std::vector<Collider2D*>& Collider2D::registry() {
    return colliders();
}

bool Collider2D::queryable() const {
    return alive() && detail::inCurrentEngine(this) && isActiveAndEnabled();
}

Vec3 Collider2D::worldCenter() const {
    return transform()->transformPoint({offset_.x, offset_.y, 0});
}

// ---- box: tested in the object's local space, so scale and rotation apply

Bounds BoxCollider2D::bounds() const {
    const Transform* t = transform();
    Vec2 h = size_ * 0.5f;
    // Rotation can carry each corner to an extreme: a 2 by 2 box turned 45 degrees has bounds
    // about 2.83 wide.
    Vec3 c[4] = {t->transformPoint({offset_.x - h.x, offset_.y - h.y, 0}),
                 t->transformPoint({offset_.x - h.x, offset_.y + h.y, 0}),
                 t->transformPoint({offset_.x + h.x, offset_.y + h.y, 0}),
                 t->transformPoint({offset_.x + h.x, offset_.y - h.y, 0})};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec3& v : c) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    float z = t->position().z;
    return {{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, z}, {hi.x - lo.x, hi.y - lo.y, 0}};
}

bool BoxCollider2D::overlapPointWith(const detail::Affine& m, Vec2 p) const {
    // Local x, y of the point in the object's plane (2D: rotation about z and scale).
    float dx = p.x - m.t.x, dy = p.y - m.t.y;
    // Inverts the xy part of the mapping by Cramer's rule. With scale (2, 1) and no rotation, det
    // = 2 and dx = 3 gives lx = 1.5. A zero det means the box is flattened in the plane and
    // overlaps nothing.
    float det = m.c0.x * m.c1.y - m.c1.x * m.c0.y;
    if (det == 0) return false;
    float lx = (dx * m.c1.y - dy * m.c1.x) / det;
    float ly = (m.c0.x * dy - m.c0.y * dx) / det;
    Vec2 h = size_ * 0.5f;
    return std::fabs(lx - offset_.x) <= h.x && std::fabs(ly - offset_.y) <= h.y;
}

bool BoxCollider2D::intersectSegment(Vec2 o, Vec2 d, float maxT, float& t) const {
    const Transform* tr = transform();
    float z = tr->position().z;
    Vec3 lo3 = tr->inverseTransformPoint({o.x, o.y, z});
    // Maps a second point rather than the direction, so that the translation cancels in the
    // subtraction.
    Vec3 l1 = tr->inverseTransformPoint({o.x + d.x, o.y + d.y, z});
    Vec2 h = size_ * 0.5f;
    // The mapping is affine, so the parameter along the segment is the same locally.
    return clipBox({lo3.x, lo3.y}, {l1.x - lo3.x, l1.y - lo3.y}, offset_ - h, offset_ + h, maxT, t);
}

// ---- circle: radius scaled by the larger of the object's x and y scales

namespace {
float worldRadius(const Transform* t, float r) {
    // Radius 0.5 at scale (2, -3) gives 1.5; the absolute values keep mirrored objects positive.
    Vec3 s = t->lossyScale();
    return r * std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace

Bounds CircleCollider2D::bounds() const {
    Vec3 c = worldCenter();
    float r = worldRadius(transform(), radius_);
    return {c, {2 * r, 2 * r, 0}};
}

bool CircleCollider2D::overlapPointWith(const detail::Affine& m, Vec2 p) const {
    Vec3 c = m.point({offset_.x, offset_.y, 0});
    float k = std::max(Vec2{m.c0.x, m.c0.y}.magnitude(), Vec2{m.c1.x, m.c1.y}.magnitude());
    float r = radius_ * k;
    float dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

bool CircleCollider2D::intersectSegment(Vec2 o, Vec2 d, float maxT, float& t) const {
    Vec3 c3 = worldCenter();
    float r = worldRadius(transform(), radius_);
    Vec2 m{o.x - c3.x, o.y - c3.y};
    float c = m.x * m.x + m.y * m.y - r * r;
    // The origin is inside or on the circle, so the hit is immediate, even for a zero direction.
    if (c <= 0) {
        t = 0;
        return true;
    }
    float a = d.x * d.x + d.y * d.y;
    if (a == 0) return false;
    float b = m.x * d.x + m.y * d.y;
    // Roots of a*t*t + 2*b*t + c = 0, with the 2 cancelled out. For r = 1 around (0, 0), origin
    // (-3, 0) and direction (1, 0): a = 1, b = -3, c = 8, disc = 1, hit = 2.
    float disc = b * b - a * c;
    if (disc < 0) return false;
    float hit = (-b - std::sqrt(disc)) / a;
    // The smaller root is the entry; as the origin is outside, a negative one means the circle
    // lies behind.
    if (hit < 0 || hit > maxT) return false;
    t = hit;
    return true;
}

}  // namespace engine
