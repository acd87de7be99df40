#pragma once
// A local-to-world mapping as three basis columns and a translation.
#include <cmath>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine::detail {

struct Affine {
    Vec3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t{};

    Vec3 point(Vec3 p) const { return c0 * p.x + c1 * p.y + c2 * p.z + t; }
    Vec3 vector(Vec3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    Affine operator*(const Affine& b) const { return {vector(b.c0), vector(b.c1), vector(b.c2), point(b.t)}; }

    static Affine trs(Vec3 pos, Quat rot, Vec3 scale) {
        if (rot == Quat{}) return {{scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, scale.z}, pos};
        return {rot * Vec3{scale.x, 0, 0}, rot * Vec3{0, scale.y, 0}, rot * Vec3{0, 0, scale.z}, pos};
    }
    // False when the mapping flattens space (a zero scale).
    bool inverse(Affine& out) const {
        Vec3 r0 = Vec3::cross(c1, c2), r1 = Vec3::cross(c2, c0), r2 = Vec3::cross(c0, c1);
        float det = Vec3::dot(c0, r0);
        if (std::fabs(det) < 1e-20f) return false;
        float k = 1 / det;
        // Rows of the inverse are r0, r1, r2 scaled; store them as columns of the transpose.
        out.c0 = Vec3{r0.x, r1.x, r2.x} * k;
        out.c1 = Vec3{r0.y, r1.y, r2.y} * k;
        out.c2 = Vec3{r0.z, r1.z, r2.z} * k;
        out.t = -out.vector(t);
        return true;
    }
};

// Local-to-world of a transform, built in one walk up its parents.
inline Affine worldAffine(const Transform* t) {
    Affine m = Affine::trs(t->localPosition(), t->localRotation(), t->localScale());
    for (const Transform* p = t->parent(); p; p = p->parent())
        m = Affine::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

}  // namespace engine::detail
