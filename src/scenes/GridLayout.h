#pragma once
// Lays the active children of a UI container out in rows of `columns`, left
// to right and top to bottom, the grid centred on the container, so the shop's
// offer tiles that drop at the container's origin fill a shelf.
#include "engine/Engine.h"
#include "engine/Math.h"

namespace scenes {

class GridLayout : public engine::Behaviour {
  public:
    int columns = 3;
    engine::Vec2 cell{200, 250};
    engine::Vec2 spacing{16, 16};

    void lateUpdate() override;
};

}  // namespace scenes
