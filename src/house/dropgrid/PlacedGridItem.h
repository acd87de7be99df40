#pragma once
// A piece placed on the drop-grid prototype: a secondary-button click removes
// it. Its cells stay marked on the grid area, and the grid area does not add
// this component to what it places; a scene may.
#include <string>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace Tovrin {

class GridArea;

class PlacedGridItem : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    int startX = 0;
    int startY = 0;
    int width = 0;
    int height = 0;
    std::string itemName;
    engine::Ref<GridArea> gridArea;

    void onPointerClick(engine::PointerEventData& eventData) override;
    void RemoveFromGrid();
};

}  // namespace Tovrin
