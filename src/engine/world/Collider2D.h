#pragma once
// 2D hit shapes in the xy plane at their object's world z. Only enabled
// colliders on active objects take part in queries.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/world/Affine.h"

namespace engine {

class Collider2D : public Behaviour {
  public:
    Collider2D();
    Collider2D(const Collider2D& o);
    ~Collider2D() override;

    // Centre offset from the object's position, in the object's local units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) { offset_ = o; }

    // World-space box around the shape (z = the object's world z, no depth).
    virtual Bounds bounds() const = 0;
    // Whether the world point (x, y) lies inside the shape.
    bool overlapPoint(Vec2 worldPoint) const {
        return overlapPointWith(detail::worldAffine(transform()), worldPoint);
    }
    // The same with the object's local-to-world already at hand (queries build it once).
    virtual bool overlapPointWith(const detail::Affine& world, Vec2 worldPoint) const = 0;
    // Smallest t in [0, maxT] at which origin + dir * t enters the shape (2D);
    // 0 when origin is inside. False when the segment misses it.
    virtual bool intersectSegment(Vec2 origin, Vec2 dir, float maxT, float& t) const = 0;
    // Centre of the shape in world space.
    Vec3 worldCenter() const;
    // Whether it takes part in queries now.
    bool queryable() const;

    // Every collider object, in creation order (queryable or not).
    static const std::vector<Collider2D*>& registry();

  protected:
    Vec2 offset_;
};

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Bounds bounds() const override;
    bool overlapPointWith(const detail::Affine& world, Vec2 worldPoint) const override;
    bool intersectSegment(Vec2 origin, Vec2 dir, float maxT, float& t) const override;

  private:
    Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    Bounds bounds() const override;
    bool overlapPointWith(const detail::Affine& world, Vec2 worldPoint) const override;
    bool intersectSegment(Vec2 origin, Vec2 dir, float maxT, float& t) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
