#pragma once
// Lays the active children of a UI container out top to bottom, so the rows
// that lists drop at the container's origin stack one under another.
#include "engine/Engine.h"

namespace scenes {

class ColumnLayout : public engine::Behaviour {
  public:
    float spacing = 12;
    // The stack in the middle of the container's height instead of from its top.
    bool centred = false;

    void lateUpdate() override;
};

}  // namespace scenes
