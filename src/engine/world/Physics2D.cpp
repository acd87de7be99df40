/*
 * Answers ray, cast and point queries by testing the registered colliders one after another.
 * rayTest and castTest build the test that fills a Candidate; gather runs it over the eligible
 * colliders and keeps the best candidate, the whole list, or both. The comparison in before ranks
 * the candidates for single and list queries alike, and toHit turns the chosen ones into results.
 * No state is kept between calls.
 */
#include "engine/world/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/HierarchyOrder.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

GameObject* RaycastHit2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

namespace {

// One collider that passed the test; z is kept apart from the point because 2D casts report a
// point with z 0 yet still break ties by depth.
struct Candidate {
    Collider2D* collider;
    float distance;
    float z;
    Vec3 point;
};

int sortingOrderOf(const Collider2D* c) {
    auto* r = c->gameObject()->getComponent<SpriteRenderer>();
    return r ? r->sortingOrder() : 0;
}

// The tolerance grows with the larger magnitude but never drops below 1e-5: values around 1000
// count as equal when about 0.01 apart.
bool near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b)));
}

// The pinned order: nearest, then smaller z, then higher sorting order, then later in the hierarchy.
bool before(const Candidate& a, const Candidate& b) {
    if (!near(a.distance, b.distance)) return a.distance < b.distance;
    if (!near(a.z, b.z)) return a.z < b.z;
    int oa = sortingOrderOf(a.collider), ob = sortingOrderOf(b.collider);
    if (oa != ob) return oa > ob;
    // The arguments are swapped on purpose: a wins when b is drawn first, since a then lies on
    // top.
    return detail::drawnBefore(b.collider->transform(), a.collider->transform());
}

// Either output may be null. The caller must pass found as false, because it also tells whether
// best holds a real candidate yet.
template <class F>
void gather(F&& test, std::vector<Candidate>* all, Candidate* best, bool& found) {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    for (Collider2D* c : Collider2D::registry()) {
        GameObject* go = c->gameObject();
        // The registry can hold colliders of another engine, so ownership is checked as well as
        // the active state.
        if (!go || &go->engine() != e || !c->isActiveAndEnabled()) continue;
        Candidate cand{c, 0, 0, {}};
        if (!test(c, cand)) continue;
        if (all) all->push_back(cand);
        if (best && (!found || before(cand, *best))) *best = cand;
        found = true;
    }
}

RaycastHit2D toHit(const Candidate& c) {
    RaycastHit2D h;
    h.collider = c.collider;
    h.point = c.point;
    h.distance = c.distance;
    return h;
}

// The returned test refers to the ray by reference and must not outlive it; the callers use it up
// within one gather call.
auto rayTest(const Ray& ray, float distance) {
    return [&ray, distance](Collider2D* c, Candidate& out) {
        detail::Affine m = detail::worldAffine(c->transform());
        float z = m.t.z;
        float t;
        if (std::fabs(ray.direction.z) < 1e-12f) {
            // A ray running parallel to the plane never crosses it, so it hits only when it
            // already lies in the plane, at distance 0.
            if (std::fabs(ray.origin.z - z) > 1e-6f) return false;
            t = 0;
        } else {
            // The direction has unit length, so t is a distance: from z -10 along (0, 0, 1), a
            // collider at z 5 gives 15.
            t = (z - ray.origin.z) / ray.direction.z;
        }
        if (t < 0 || t > distance) return false;
        Vec3 p = ray.getPoint(t);
        if (!c->overlapPointWith(m, {p.x, p.y})) return false;
        out.distance = t;
        out.z = z;
        out.point = {p.x, p.y, z};
        return true;
    };
}

auto castTest(Vec2 origin, Vec2 direction, float distance) {
    float len = direction.magnitude();
    // Scaling to unit length makes t a world distance: (3, 4) has length 5 and becomes (0.6, 0.8).
    // A zero direction stays zero and selects the point test below.
    Vec2 dir = len > 0 ? direction / len : Vec2{};
    return [origin, dir, len, distance](Collider2D* c, Candidate& out) {
        float t = 0;
        if (len == 0) {
            if (!c->overlapPoint(origin)) return false;
        } else if (!c->intersectSegment(origin, dir, distance, t)) {
            return false;
        }
        out.distance = t;
        out.z = c->transform()->position().z;
        Vec2 p = origin + dir * t;
        out.point = {p.x, p.y, 0};
        return true;
    };
}

}  // namespace

RaycastHit2D Physics2D::getRayIntersection(const Ray& ray, float distance) {
    Candidate best{};
    bool found = false;
    gather(rayTest(ray, distance), nullptr, &best, found);
    return found ? toHit(best) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::getRayIntersectionAll(const Ray& ray, float distance) {
    std::vector<Candidate> all;
    bool found = false;
    gather(rayTest(ray, distance), &all, nullptr, found);
    std::sort(all.begin(), all.end(), before);
    std::vector<RaycastHit2D> out;
    for (auto& c : all)
        out.push_back(toHit(c));
    return out;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) {
    Candidate best{};
    bool found = false;
    gather(castTest(origin, direction, distance), nullptr, &best, found);
    return found ? toHit(best) : RaycastHit2D{};
}

Collider2D* Physics2D::overlapPoint(Vec2 point) {
    // The zero direction turns the cast into a containment test at distance 0, so z, sorting order
    // and hierarchy decide between overlapping colliders.
    RaycastHit2D h = raycast(point, {}, 0);
    return h.collider.get();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point) {
    std::vector<Candidate> all;
    bool found = false;
    gather(castTest(point, {}, 0), &all, nullptr, found);
    std::sort(all.begin(), all.end(), before);
    std::vector<Collider2D*> out;
    for (auto& c : all)
        out.push_back(c.collider);
    return out;
}

}  // namespace engine
