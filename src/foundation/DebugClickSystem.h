#pragma once
// Developer tool: logs what lies under the pointer. While the primary button
// is held it logs the pointer's screen and world points; on every press it
// logs the camera ray and what three 2D queries find there (the ray, a point
// cast and an overlap), UI or not, and draws the ray for two seconds.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

class DebugClickSystem : public engine::Behaviour {
  public:
    bool showDebugInfo = true;
    bool visualizeRaycast = true;
    engine::Ref<engine::GameObject> lastHitObject;
    engine::Ref<engine::Camera> mainCamera;

    void start() override;
    void update() override;

    void DebugMousePosition();
    void PerformDetailedRaycast();
};
