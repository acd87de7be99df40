#pragma once
// Queries against the 2D colliders. Whenever several colliders qualify, the
// winner is the nearest (distance along the ray, else the smallest z, which
// is nearest to a camera looking along +z), then the higher sorting order of
// the object's SpriteRenderer (0 without one), then the one later in
// hierarchy order (a later sibling is drawn on top). Disabled colliders and
// inactive objects are never hit.
#include <limits>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Ray.h"

namespace engine {

class GameObject;
class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec3 point;  // z: the collider's plane (getRayIntersection) or 0
    // Along the ray (getRayIntersection) or along the 2D direction (raycast).
    float distance = 0;
    explicit operator bool() const { return static_cast<bool>(collider); }
    GameObject* gameObject() const;
    Transform* transform() const;
};

struct Physics2D {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The first collider the 3D ray meets where it crosses each collider's z plane.
    static RaycastHit2D getRayIntersection(const Ray& ray, float distance = kInfinity);
    // Every collider on the ray, first hit first.
    static std::vector<RaycastHit2D> getRayIntersectionAll(const Ray& ray, float distance = kInfinity);
    // A 2D cast in the xy plane. A zero direction is a point query at origin
    // (distance 0). A collider containing origin is hit at distance 0.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity);
    // The collider containing the point, or null.
    static Collider2D* overlapPoint(Vec2 point);
    static std::vector<Collider2D*> overlapPointAll(Vec2 point);
};

}  // namespace engine
