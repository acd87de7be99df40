#pragma once
// Conversions between screen points, world points and rectangle-local points.
// A null camera means a screen-space overlay canvas: world x, y = screen pixels.
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Ray.h"

namespace engine {

class Camera;

struct RectTransformUtility {
    static Vec2 worldToScreenPoint(const Camera* cam, Vec3 world);
    // Through the camera, or straight along +z from z = -100 without one.
    static Ray screenPointToRay(const Camera* cam, Vec2 screen);
    // Where the screen point's ray meets the rectangle's plane; false when it
    // runs parallel to it or the plane is behind.
    static bool screenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen, const Camera* cam,
                                                   Vec3& world);
    static bool screenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen, const Camera* cam,
                                                   Vec2& local);
    static bool rectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen, const Camera* cam,
                                             RectMargins margins = {});
    // A point in one rectangle's local space seen in another's.
    static Vec3 convertLocalPoint(const RectTransform* from, Vec3 local, const RectTransform* to);
};

}  // namespace engine
