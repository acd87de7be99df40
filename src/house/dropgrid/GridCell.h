#pragma once
// A cell of the drop-grid prototype that shows whether it is taken: red when
// occupied, a faint grey when free. The grid area does not add it to its
// cells; a scene may.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}  // namespace engine

namespace Tovrin {

class GridCell : public engine::Behaviour {
  public:
    int gridX = 0;
    int gridY = 0;
    bool isOccupied = false;
    engine::Ref<engine::Image> cellImage;

    void start() override;
    void SetOccupied(bool occupied);
};

}  // namespace Tovrin
