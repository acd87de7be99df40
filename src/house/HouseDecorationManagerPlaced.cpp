// Placed items: selection, the single remove button, moving a placed item to
// other free cells (or back where it was) and removing it into the inventory.
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "house/EditorText.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseManager.h"
#include "house/PlacedItem.h"

using engine::GameObject;
using engine::Log;
using engine::RectTransform;
using engine::Vec2;

namespace {
using namespace editor_text;
// Name for the log, empty when the record has no item data.
std::string nameOf(const HouseDecorationManager::PlacedItemInfo& info) {
    return info.itemData ? info.itemData->name0() : std::string();
}
}  // namespace

// Remembers the dragged piece's data in currentDragItem, which the updates rely on and
// OnPlacedItemDragEnd clears after a move or a refused drop. The remove button goes because its
// position was computed once from the picture and wouldn't follow the drag.
void HouseDecorationManager::OnPlacedItemDragStart(PlacedItem* item) {
    if (!item) return;
    currentDragItem = item->itemData;
    HideRemoveButton();
    Log::info("🎯 Placed item drag started: " + item->gameObject()->name());
    Log::info("🔧 currentDragItem set to: " + (currentDragItem ? currentDragItem->name0() : std::string()));
    // The same object ShowEditorNote writes to, so a note still showing disappears when the drag
    // begins.
    if (Tovrin::HouseManager* h = Tovrin::HouseManager::Instance.get())
        if (GameObject* guide = h->DragGuide.get()) guide->setActive(false);
}

void HouseDecorationManager::OnPlacedItemDragUpdate(PlacedItem* item, Vec2 point) {
    if (!item || !item->itemData) return;
    // Only the point is passed on below, so the item data is filled in here if an update arrives
    // without a recorded start.
    if (!currentDragItem) {
        Log::error("❌ currentDragItem is null, setting it now");
        currentDragItem = item->itemData;
    }
    OnItemDragUpdate(point);
}

// Tries to move the piece to the cell under the point on the current floor. True means that slots,
// record and picture all moved and the house was saved; false means that the record and the
// picture's position were not changed here.
bool HouseDecorationManager::OnPlacedItemDragEnd(PlacedItem* item, Vec2 point) {
    // Comes before every return, so a refused drop gets it too. Floors count from 1 and the slot
    // lists from 0, hence the minus one.
    ResetFloorGridSlots(currentFloor - 1);
    if (!item || !item->itemData) {
        Log::error("❌ PlacedItem has no ItemData");
        return false;
    }
    const ItemData* data = item->itemData.get();
    // This cell is the footprint's lowest x and y: a 2 by 3 item dropped at (4, 1) covers x 4 to 5
    // and y 1 to 3.
    GridCell start = ScreenToGridPosition(point, currentFloor);
    Log::info("🔧 Screen: " + vec(point) + " → Grid: " + start.str() + " → StartGrid: " + start.str());
    bool placeable = CanPlaceItemAt(start, data, currentFloor);
    Log::info("🔧 CanPlace at " + start.str() + ": " + (placeable ? "True" : "False"));
    if (!placeable) {
        Log::info("🔧 Cannot place reasons:");
        // Goes through the whole footprint and logs each cell that stands in the way. The bounds
        // are tested first, so a cell off the grid is reported as such and its slot is never
        // looked up.
        for (int i = 0; i < data->gridWidth; ++i)
            for (int j = 0; j < data->gridHeight; ++j) {
                GridCell c{start.x + i, start.y + j};
                if (!onGrid(c.x, c.y))
                    Log::info("   - Out of bounds: " + c.str());
                else if (GridSlot* s = slotAt(currentFloor - 1, c.x, c.y); s && s->IsOccupied())
                    Log::info("   - Occupied slot: " + c.str());
            }
        Log::info("❌ Cannot move item to " + start.str());
        currentDragItem = nullptr;
        return false;
    }
    PlaceItemAt(start, data, currentFloor);
    item->UpdateGridPosition(start.x, start.y, GetSlotsForItem(start, data, currentFloor), -1);
    // Finds the record by its visual object. Its gridPosition must follow the move, because
    // RemovePlacedItem later frees the cells counted from there.
    for (auto& info : placedItemInfos) {
        if (info && info->visualObject.get() == item->gameObject()) {
            info->gridPosition = start;
            Log::info("📋 Updated PlacedItemInfo for " + nameOf(*info) + " to position " + start.str());
            break;
        }
    }
    // The picture sits at the middle of its footprint, not at the start cell.
    Vec2 pos = footprintCentre(start, data, currentFloor);
    item->transform()->setLocalPosition({pos.x, pos.y, 0});
    Log::info("🎨 Updated visual position for " + item->gameObject()->name() + " to " + vec(pos));
    Log::info("✅ Placed item moved to: " + start.str());
    // Saved only after the record holds the new cell.
    if (Tovrin::HouseManager* h = Tovrin::HouseManager::Instance.get()) h->SaveCurrentHouseData();
    currentDragItem = nullptr;
    return true;
}

// Searches every floor's container, so a selection on another floor is dropped as well. The kept
// item is merely skipped, not selected; with null, all are deselected.
void HouseDecorationManager::DeselectAllItemsExcept(PlacedItem* keep) {
    for (auto& d : DragObjects)
        if (GameObject* c = d.get())
            for (PlacedItem* p : c->getComponentsInChildren<PlacedItem>(true))
                if (p != keep) p->SetSelected(false);
    Log::info("🔄 All items deselected except " + (keep ? keep->gameObject()->name() : std::string()));
}

// Clears the selection only; a remove button on show stays until HideRemoveButton.
void HouseDecorationManager::DeselectAllItems() {
    for (auto& d : DragObjects)
        if (GameObject* c = d.get())
            for (PlacedItem* p : c->getComponentsInChildren<PlacedItem>(true))
                p->SetSelected(false);
    Log::info("🔄 All items deselected");
}

void HouseDecorationManager::OnPlacedItemClicked(const PlacedItemInfoPtr& info) {
    if (!info) return;
    GameObject* go = info->visualObject.get();
    Log::info("Placed item clicked: " + (go ? go->name() : std::string()));
    ShowRemoveButton(info);
}

// Keeps at most one button alive by destroying the previous one first, so a null record or a
// missing container leaves none on show. The new button is created in the container of the
// record's own floor: floor 2 uses DragObjects[1].
void HouseDecorationManager::ShowRemoveButton(const PlacedItemInfoPtr& info) {
    HideRemoveButton();
    if (!info) return;
    int fi = info->floor - 1;
    GameObject* container =
        fi >= 0 && fi < static_cast<int>(DragObjects.size()) ? DragObjects[fi].get() : nullptr;
    if (!container) {
        Log::error("❌ DragObjects[" + n(fi) + "] is null for remove button");
        return;
    }
    if (!removeButtonTemplate) return;
    GameObject* b = engine::instantiate(removeButtonTemplate, container->transform());
    if (!b) return;
    currentRemoveButton = b;
    b->setActive(true);
    auto* rt = dynamic_cast<RectTransform*>(b->transform());
    GameObject* picture = info->visualObject.get();
    auto* prt = picture ? dynamic_cast<RectTransform*>(picture->transform()) : nullptr;
    if (rt && prt) {
        // If the rect has no width, sizeDelta supplies both dimensions instead.
        Vec2 size = prt->rect().width > 0 ? Vec2{prt->rect().width, prt->rect().height} : prt->sizeDelta();
        // Anchored alike under the same container, so the picture's local position places the button.
        Vec2 p = prt->localPosition();
        // Half the size is added to the picture's centre to reach its corner: centre (100, 50),
        // size 80 by 40 and no offset give (140, 70).
        rt->setLocalPosition(
            {p.x + removeButtonOffset.x + size.x / 2, p.y + size.y / 2 + removeButtonOffset.y, 0});
    }
    if (auto* button = b->getComponent<engine::Button>()) {
        // Drops whatever the template's button brought along, so that a click runs just the
        // listener added below.
        button->onClick.removeAllListeners();
        button->onClick.clearBindings();
        engine::Ref<HouseDecorationManager> self(this);
        // A weak pointer, so the button doesn't keep a removed record alive, and a click after the
        // record is gone does nothing.
        std::weak_ptr<PlacedItemInfo> weak = info;
        button->onClick.addListener([self, weak] {
            HouseDecorationManager* m = self.get();
            if (auto rec = weak.lock(); m && rec) m->RemovePlacedItem(rec);
        });
    }
    Log::info("Remove button shown for item: " + (picture ? picture->name() : std::string()));
}

// Can be called with no button on show. Setting the reference to null keeps the next call from
// destroying the same button again.
void HouseDecorationManager::HideRemoveButton() {
    if (currentRemoveButton) engine::destroy(currentRemoveButton);
    currentRemoveButton = nullptr;
}

// Undoes a placement: frees the cells, destroys the picture, drops the record, returns one unit to
// stock and saves last, so the save sees both the shorter list and the raised count.
void HouseDecorationManager::RemovePlacedItem(const PlacedItemInfoPtr& info) {
    if (!info) return;
    PlacedItemInfoPtr keep = info;  // the caller's copy may live in the list
    GameObject* go = keep->visualObject.get();
    std::string name = go ? go->name() : nameOf(*keep);
    Log::info("Removing item: " + name + " from floor " + n(keep->floor) + " position " +
              keep->gridPosition.str());
    // Uses the record's own floor and position, not the floor on view: a 2 by 1 item at (3, 0)
    // frees (3, 0) and (4, 0). Without this the cells would go on counting as occupied.
    if (const ItemData* d = keep->itemData.get())
        for (int i = 0; i < d->gridWidth; ++i)
            for (int j = 0; j < d->gridHeight; ++j)
                if (GridSlot* s =
                        slotAt(keep->floor - 1, keep->gridPosition.x + i, keep->gridPosition.y + j)) {
                    s->isOccupied = false;
                    s->SetSlotState(GridSlot::SlotState::Normal);
                }
    engine::destroy(keep->visualObject);
    std::erase(placedItemInfos, keep);
    // The item data is still valid after the erase because keep holds the record.
    RestoreItemToInventory(keep->itemData.get());
    HideRemoveButton();
    if (Tovrin::HouseManager* h = Tovrin::HouseManager::Instance.get()) h->SaveCurrentHouseData();
    Log::info("Item " + name + " successfully removed and returned to inventory");
}
