/*
 * Keeps a cell's taken flag and tints its image to match. start looks the image up without
 * colouring it, so until cellImage is set, SetOccupied changes the flag alone.
 */
#include "house/dropgrid/GridCell.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace Tovrin {

namespace {
constexpr engine::Color kOccupied{1, 0, 0, 1};
constexpr engine::Color kFree{0.5f, 0.5f, 0.5f, 0.3f};
}  // namespace

void GridCell::start() {
    cellImage = gameObject()->getComponent<engine::Image>();
}

void GridCell::SetOccupied(bool occupied) {
    isOccupied = occupied;
    if (engine::Image* img = cellImage.get()) img->setColor(occupied ? kOccupied : kFree);
}

}  // namespace Tovrin
