#pragma once
// Developer tool: 2D hit tests meet colliders at their own depth, so an
// object whose z strays from the rest can hide or be hidden. Before its first
// frame it reports (or, with autoFixOnStart, corrects) every object with an
// active 2D collider whose z is off `targetZPosition` by more than 0.001.
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

class Fix2DObjectPositions : public engine::Behaviour {
  public:
    float targetZPosition = 0;
    bool autoFixOnStart = false;
    std::vector<engine::Ref<engine::GameObject>> objectsWithWrongZ;

    void start() override;

    void FixAllPositions();
    void CheckAllPositions();
    void AnalyzeCameraRelationships();

  private:
    bool wrongZ(float z) const;
};
