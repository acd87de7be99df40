/*
 * Converts points between screen, viewport and world space, and keeps a list of the existing
 * cameras. Screen and world conversions are chained through viewport space, where halfHeight gives
 * the size of the view at a depth for both directions. Lookups filter the list by engine and
 * active state at each call.
 */
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/Display.h"
#include "engine/world/HierarchyOrder.h"

namespace engine {

namespace {
std::vector<Camera*>& cameras() {
    // Never freed, so a camera destroyed late in shutdown can still erase itself from the list.
    static auto* v = new std::vector<Camera*>();
    return *v;
}
}  // namespace

Camera::Camera() {
    cameras().push_back(this);
}
Camera::Camera(const Camera& o)
    : Behaviour(o),
      orthographic_(o.orthographic_),
      orthographicSize_(o.orthographicSize_),
      fieldOfView_(o.fieldOfView_),
      near_(o.near_),
      far_(o.far_),
      aspect_(o.aspect_),
      depth_(o.depth_),
      targetDisplay_(o.targetDisplay_),
      background_(o.background_),
      isMain_(o.isMain_),
      referenceAspect_(o.referenceAspect_) {
    // A copy must register itself too, or main() and allCameras() would not find it.
    cameras().push_back(this);
}
Camera::~Camera() {
    std::erase(cameras(), this);
}

Camera* Camera::main() {
    for (Camera* c : cameras())
        if (c->isMain_ && c->alive() && detail::inCurrentEngine(c) && c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : cameras())
        if (c->alive() && detail::inCurrentEngine(c) && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

int Camera::pixelWidth() const {
    return static_cast<int>(Display::systemSize(0).x);
}
int Camera::pixelHeight() const {
    return static_cast<int>(Display::systemSize(0).y);
}

float Camera::aspect() const {
    // An aspect_ of 0 means the screen's ratio is used; a screen without height gives 1 instead of
    // a division by zero.
    if (aspect_ > 0) return aspect_;
    Vec2 s = Display::systemSize(0);
    return s.y > 0 ? s.x / s.y : 1.f;
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    Vec2 s = Display::systemSize(0);
    return {s.x > 0 ? screen.x / s.x : 0.f, s.y > 0 ? screen.y / s.y : 0.f, screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 vp) const {
    Vec2 s = Display::systemSize(0);
    return {vp.x * s.x, vp.y * s.y, vp.z};
}

float Camera::halfHeight(float z) const {
    // Perspective extents grow with depth: at 60 degrees and z = 10 the half height is 10 * tan(30
    // degrees), about 5.77.
    float h = orthographic_ ? orthographicSize_ : z * std::tan(fieldOfView_ * 0.5f * mathf::Deg2Rad);
    float a = aspect();
    // Scaling by reference / aspect keeps the width. With size 5, reference 2 and aspect 0.5, the
    // half height becomes 20 and the half width 10, the same half width as at aspect 2.
    if (referenceAspect_ > 0 && a > 0 && a < referenceAspect_) h *= referenceAspect_ / a;
    return h;
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    float halfH = halfHeight(vp.z);
    float halfW = halfH * aspect();
    Vec3 local{(vp.x * 2 - 1) * halfW, (vp.y * 2 - 1) * halfH, vp.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Transform* t = transform();
    Vec3 local = t->rotation().inverse() * (world - t->position());
    float halfH = halfHeight(local.z);
    float halfW = halfH * aspect();
    // A point level with a perspective camera has zero extents, and lands at the viewport centre,
    // 0.5, instead of dividing by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(local.x, halfW) * 0.5f + 0.5f, div(local.y, halfH) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}
Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Ray Camera::viewportPointToRay(Vec3 vp) const {
    Vec3 origin = viewportToWorldPoint({vp.x, vp.y, near_});
    if (orthographic_) return Ray(origin, transform()->forward());
    // Perspective rays fan out from the camera's position. With a near distance of 0 the two
    // points coincide and leave no direction.
    return Ray(origin, origin - transform()->position());
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    return viewportPointToRay(screenToViewportPoint(screen));
}

}  // namespace engine
