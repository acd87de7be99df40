/*
 * Turns screen points into points on a rectangle's plane, and world points into screen points,
 * through an optional camera. The hit tests build on one another: the screen point becomes a ray,
 * the ray is cut with the plane, and the world hit is taken into local space and compared with the
 * edges. A false at one step is passed up, with the out parameter left unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/world/Camera.h"

namespace engine {

Vec2 RectTransformUtility::worldToScreenPoint(const Camera* cam, Vec3 world) {
    if (!cam) return {world.x, world.y};
    Vec3 s = cam->worldToScreenPoint(world);
    return {s.x, s.y};
}

Ray RectTransformUtility::screenPointToRay(const Camera* cam, Vec2 screen) {
    if (cam) return cam->screenPointToRay({screen.x, screen.y, 0});
    return Ray({screen.x, screen.y, -100}, {0, 0, 1});
}

bool RectTransformUtility::screenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                              const Camera* cam, Vec3& world) {
    if (!rect) return false;
    Ray ray = screenPointToRay(cam, screen);
    Vec3 n = rect->rotation() * Vec3{0, 0, 1};
    float denom = Vec3::dot(n, ray.direction);
    if (std::fabs(denom) < 1e-12f) return false;
    // Solves dot(n, origin + t * direction - position) = 0 for t. Without a camera, an unrotated
    // rectangle at z = 0 gives t = 100 / 1 = 100.
    float t = Vec3::dot(n, rect->position() - ray.origin) / denom;
    // Without a camera the screen is a flat projection: depth does not matter.
    if (cam && t < 0) return false;
    world = ray.getPoint(t);
    return true;
}

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                              const Camera* cam, Vec2& local) {
    Vec3 w;
    if (!screenPointToWorldPointInRectangle(rect, screen, cam, w)) return false;
    Vec3 l = rect->inverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen,
                                                        const Camera* cam, RectMargins m) {
    Vec2 p;
    if (!screenPointToLocalPointInRectangle(rect, screen, cam, p)) return false;
    Rect r = rect->rect();
    // Positive margins widen the accepted area, negative ones shrink it, and points on an edge
    // count as inside.
    return p.x >= r.xMin() - m.left && p.x <= r.xMax() + m.right && p.y >= r.yMin() - m.bottom &&
           p.y <= r.yMax() + m.top;
}

// A null end stands for world space.
Vec3 RectTransformUtility::convertLocalPoint(const RectTransform* from, Vec3 local, const RectTransform* to) {
    Vec3 w = from ? from->transformPoint(local) : local;
    return to ? to->inverseTransformPoint(w) : w;
}

}  // namespace engine
