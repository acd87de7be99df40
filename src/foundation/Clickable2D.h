#pragma once
// Developer tool: reports presses that the main camera's ray lands on this
// object's 2D collider first. Presses over the user interface are ignored.
// OnClicked is the one operation a subclass replaces.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Collider2D;
}  // namespace engine

class Clickable2D : public engine::Behaviour {
  public:
    bool debugMode = true;
    engine::Ref<engine::Collider2D> myCollider;
    engine::Ref<engine::Camera> mainCamera;

    void start() override;
    void update() override;

    void CheckClick();
    virtual void OnClicked();
};
