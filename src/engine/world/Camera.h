#pragma once
// A camera looking along its forward axis (+z when unrotated). Screen points
// are pixels with the origin at the bottom left; their z is the depth in world
// units in front of the camera. Viewport points run 0..1 over the screen.
#include <vector>

#include "engine/Changes.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/world/Ray.h"

namespace engine {

class Camera : public Behaviour {
  public:
    Camera();
    Camera(const Camera& o);
    ~Camera() override;

    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) {
        if (orthographic_ == on) return;
        orthographic_ = on;
        detail::visualChanged();
    }
    // Half the height of the view in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float s) {
        if (orthographicSize_ == s) return;
        orthographicSize_ = s;
        detail::visualChanged();
    }
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float deg) {
        if (fieldOfView_ == deg) return;
        fieldOfView_ = deg;
        detail::visualChanged();
    }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) {
        if (near_ == d) return;
        near_ = d;
        detail::visualChanged();
    }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) {
        if (far_ == d) return;
        far_ = d;
        detail::visualChanged();
    }
    // Width over height: the screen's unless set.
    float aspect() const;
    void setAspect(float a) {
        if (aspect_ == a) return;
        aspect_ = a;
        detail::visualChanged();
    }
    // Back to the screen's aspect.
    void resetAspect() { setAspect(0); }
    // Cameras with a higher depth draw later (and their canvases are hit first).
    float depth() const { return depth_; }
    void setDepth(float d) {
        if (depth_ == d) return;
        depth_ = d;
        detail::visualChanged();
    }
    int targetDisplay() const { return targetDisplay_; }
    void setTargetDisplay(int d) {
        if (targetDisplay_ == d) return;
        targetDisplay_ = d;
        detail::visualChanged();
    }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) {
        if (background_ == c) return;
        background_ = c;
        detail::visualChanged();
    }
    // When set (width over height, e.g. 16/9) and the screen is narrower, the
    // view grows taller so that it stays as wide as at that aspect: a scene laid
    // out for a wide screen keeps its width on a portrait phone. 0 = off.
    float referenceAspect() const { return referenceAspect_; }
    void setReferenceAspect(float a) {
        a = a < 0 ? 0 : a;
        if (referenceAspect_ == a) return;
        referenceAspect_ = a;
        detail::visualChanged();
    }
    // Whether this camera may be the main camera (on by default).
    bool isMain() const { return isMain_; }
    void setIsMain(bool on) {
        if (isMain_ == on) return;
        isMain_ = on;
        detail::visualChanged();
    }

    // The first active, enabled camera marked main, in creation order; null when none.
    static Camera* main();
    // Every active, enabled camera in creation order.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    // The ray from the near plane through the screen point.
    Ray screenPointToRay(Vec3 screen) const;
    Ray viewportPointToRay(Vec3 viewport) const;

  private:
    bool orthographic_ = true;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float near_ = 0.3f, far_ = 1000;
    float aspect_ = 0;
    float depth_ = 0;
    int targetDisplay_ = 0;
    Color background_{0.19f, 0.3f, 0.47f, 1};
    bool isMain_ = true;
    float referenceAspect_ = 0;
    // Half the view's height at depth z (orthographic: independent of z).
    float halfHeight(float z) const;
};

}  // namespace engine
