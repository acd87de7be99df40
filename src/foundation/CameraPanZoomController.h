#pragma once
// A stand-alone touch camera: one finger pans (within optional limits), two
// fingers pinch-zoom. Pointers in the strips along the screen edges, where
// the panels sit, are left to the user interface.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

class CameraPanZoomController : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> targetCamera;
    float panSpeed = 2;  // not read
    float zoomSpeed = 2;
    float minZoom = 0.5f;
    float maxZoom = 3;
    bool enablePanLimits = true;
    engine::Vec2 panLimitMin{-5, -5};
    engine::Vec2 panLimitMax{5, 5};
    float leftPanelWidth = 300;
    float rightPanelWidth = 500;
    float topPanelHeight = 100;
    float bottomPanelHeight = 100;
    engine::Vec3 lastTouchPosition;
    bool isDragging = false;
    bool isPinching = false;
    float initialDistance = 0;

    void start() override;
    void update() override;

    // Whether a screen point lies in one of the edge strips.
    bool IsInPanelStrip(engine::Vec2 screen) const;

  private:
    void handleOneTouch();
    void handleTwoTouches();
    void panBy(engine::Vec3 offset);
    void zoomBy(float delta);
    engine::Vec3 worldUnder(engine::Vec2 screen) const;
};
