#pragma once
// Where a cell of house 0's grid shows in the village: the village display
// draws the saved layout at these points. The constants fit the village's
// house 0 and the default 14 x 5 grid; they do not follow the grid settings.
#include "engine/Math.h"
#include "house/GridCell.h"

class ItemData;

class CoordinateConverter {
  public:
    // The village point (X, Y, 0) of an item of w x h cells whose start cell
    // is `cell`. The house number does not change the result.
    static engine::Vec3 GridToWorldPosition(GridCell cell, const ItemData* item, int houseNumber);
};
