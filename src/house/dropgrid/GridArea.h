#pragma once
// The drop-grid prototype: a simpler, self-contained grid of square cells in
// a screen rectangle that takes inventory entries dropped on it. Rows count
// upward from the container's bottom: cell (0, 0) is the bottom-left one, and
// an item of w x h cells dropped on a cell covers it and the cells to its
// right and above. The game's house editor is HouseDecorationManager.
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Tovrin {

class GridArea : public engine::Behaviour, public engine::IDropHandler {
  public:
    int gridWidth = 0;
    int gridHeight = 0;
    float cellSize = 0;
    engine::Ref<engine::RectTransform> gridContainer;
    std::vector<std::vector<bool>> occupiedCells;  // [column][row]
    engine::Ref<engine::Canvas> canvas;

    void start() override;
    // A fresh, empty cell array and, with a container, its cells.
    void SetupGrid();
    void onDrop(engine::PointerEventData& eventData) override;

    // Whether a w x h footprint starting at (x, y) lies inside and on free cells.
    bool CanPlace(int x, int y, int w, int h) const;
};

}  // namespace Tovrin
