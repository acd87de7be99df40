#pragma once
// Lays the active children of a UI container out in one centred row, so the
// tiles that views drop at the container's origin sit side by side.
#include "engine/Engine.h"

namespace scenes {

class RowLayout : public engine::Behaviour {
  public:
    float spacing = 16;

    void lateUpdate() override;
};

}  // namespace scenes
