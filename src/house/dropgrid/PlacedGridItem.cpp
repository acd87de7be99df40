/*
 * Destroys its own game object on a right-button click or when RemoveFromGrid is called directly;
 * clicks with other buttons are ignored.
 */
#include "house/dropgrid/PlacedGridItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/PointerEventData.h"

namespace Tovrin {

void PlacedGridItem::onPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button == engine::PointerEventData::InputButton::Right) RemoveFromGrid();
}

void PlacedGridItem::RemoveFromGrid() {
    engine::Log::info("Removing item from grid: " + itemName);
    engine::destroy(gameObject());
}

}  // namespace Tovrin
