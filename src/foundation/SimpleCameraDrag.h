#pragma once
// A stand-alone mouse camera: dragging with the primary button moves the
// view, the scroll wheel zooms an orthographic camera between its bounds.
// Pointers in the strips along the screen edges are left to the panels.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

class SimpleCameraDrag : public engine::Behaviour {
  public:
    float dragSpeed = 2;  // not read
    float zoomSpeed = 1;
    float minZoom = 3;
    float maxZoom = 10;
    float leftEdgeWidth = 300;
    float rightEdgeWidth = 500;
    float topEdgeHeight = 100;
    float bottomEdgeHeight = 120;
    engine::Ref<engine::Camera> cam;
    engine::Vec3 lastMousePosition;
    bool isDragging = false;

    void start() override;
    void update() override;

    bool IsInEdgeStrip(engine::Vec2 screen) const;
};
