/*
 * Handles one placed item from its creation through tapping, dragging and removal. Initialize
 * attaches the item to its cells and marks them taken; onBeginDrag remembers that place, frees the
 * cells and puts up a separate drag image. onDrag moves the image and passes its screen point to
 * the decoration manager, which decides on release whether the item moved. If it did not,
 * RestoreToOriginalPosition takes back the remembered cells and position. The held values are
 * therefore valid only once a drag has begun.
 */
#include "house/PlacedItem.h"

#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "house/DragImage.h"
#include "house/EditorText.h"
#include "house/GridSlot.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseManager.h"

using engine::Log;
using engine::Vec2;

namespace {
using namespace editor_text;
// Without a manager these stand for its cell size and line thickness.
constexpr float kFallbackCell = 80;
constexpr float kFallbackLine = 2;
}  // namespace

void PlacedItem::awake() {
    setUp();
}

// Runs its body once, whichever of awake and Initialize comes first; a second run would add
// another border. A manager, image or canvas that is already set is kept.
void PlacedItem::setUp() {
    if (setUp_) return;
    setUp_ = true;
    if (!decorationManager) decorationManager = engine::findObjectOfType<HouseDecorationManager>();
    if (!itemImage) itemImage = getComponent<engine::Image>();
    // The cast gives null when the transform is not a RectTransform, which is why later uses of
    // uiRect check it.
    uiRect = dynamic_cast<engine::RectTransform*>(transform());
    canvasGroup = getComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->addComponent<engine::CanvasGroup>();
    if (!canvas) canvas = engine::Canvas::nearest(transform());
    // The border is there for a highlight; selecting does not show it.
    // Hidden before its image is added, so the image costs nothing until shown.
    auto* border = engine::GameObject::create<engine::RectTransform>("SelectionBorder", transform());
    border->setActive(false);
    static_cast<engine::RectTransform*>(border->transform())->setStretch({-2, -2}, {2, 2});
    auto* img = border->addComponent<engine::Image>();
    img->setColor(selectionColor);
    // The border must not catch the pointer events meant for the item.
    img->setRaycastTarget(false);
    selectionBorder = border;
}

// The name carries item, cell and floor so log lines can be told apart, as in
// PlacedItem_Chair_2_3_F1; without item data the name part is empty.
void PlacedItem::renameFor(int x, int y) {
    gameObject()->setName("PlacedItem_" + (itemData ? itemData->name0() : std::string()) + "_" + n(x) + "_" +
                          n(y) + "_F" + n(floor));
}

void PlacedItem::Initialize(const ItemDataPtr& item, int x, int y, const std::vector<GridSlot*>& cells,
                            int floor_) {
    setUp();
    itemData = item;
    gridX = x;
    gridY = y;
    floor = floor_;
    occupiedSlots.assign(cells.begin(), cells.end());
    if (engine::Image* img = itemImage.get(); img && item)
        img->setSprite(item->Image ? item->Image.get() : item->Thumb.get());
    // Null entries are skipped here but stay in occupiedSlots, so later loops test each slot
    // again.
    for (GridSlot* s : cells)
        if (s) s->SetOccupied(true);
    renameFor(x, y);
}

// Records the new cells but does not mark them taken, unlike Initialize; the caller has to see to
// that.
void PlacedItem::UpdateGridPosition(int x, int y, const std::vector<GridSlot*>& cells, int /*floor*/) {
    gridX = x;
    gridY = y;
    occupiedSlots.assign(cells.begin(), cells.end());
    renameFor(x, y);
    Log::info("📍 " + gameObject()->name() + " position updated to (" + n(x) + "," + n(y) + ") on floor " +
              n(floor));
}

void PlacedItem::onPointerClick(engine::PointerEventData&) {
    Log::info("📱 Pure click detected on " + gameObject()->name());
    // A tap on an item that is already selected changes nothing, so tapping again does not
    // deselect it.
    if (isSelected) return;
    if (HouseDecorationManager* m = decorationManager.get()) m->DeselectAllItemsExcept(this);
    SetSelected(true);
}

void PlacedItem::onBeginDrag(engine::PointerEventData&) {
    if (!itemData) return;
    Log::info("🎯 Starting drag for: " + gameObject()->name() + " on floor " + n(floor));
    isDragging = true;
    // The place is saved before anything changes, because a refused drop is undone from these
    // three values alone.
    if (engine::RectTransform* rt = uiRect.get()) heldPosition_ = rt->anchoredPosition();
    heldCell_ = {gridX, gridY};
    heldSlots_ = occupiedSlots;
    if (engine::CanvasGroup* g = canvasGroup.get()) {
        // The picture is made invisible instead of inactive, so its object stays active during the
        // drag; with raycasts off, what lies beneath can be hit.
        g->setAlpha(0);
        g->setBlocksRaycasts(false);
    }
    // The item's own cells are freed for the drag. A two-cell-wide item moved one cell sideways
    // overlaps a cell it held, which would otherwise still read as taken.
    for (auto& s : occupiedSlots)
        if (GridSlot* slot = s.get()) slot->SetOccupied(false);
    Log::info("🗑️ Released grid slots for " + gameObject()->name() + " at (" + n(gridX) + "," +
              n(gridY) + ") on floor " + n(floor));
    makeDragImage();
    HouseDecorationManager* m = decorationManager.get();
    if (m && floor != m->currentFloor)
        Log::warning("⚠️ Dragging item from floor " + n(floor) + " but current floor is " +
                     n(m->currentFloor));
    // The manager is told last, when the cells are already free and the drag image, if one could
    // be made, exists.
    if (m) m->OnPlacedItemDragStart(this);
}

// Looks for a parent first in the manager's DragObjects, then by object name. When neither is
// found, dragInstance stays null: onDrag then only logs, and onEndDrag uses the pointer position.
void PlacedItem::makeDragImage() {
    if (!itemData || !canvas) return;
    HouseDecorationManager* m = decorationManager.get();
    engine::Transform* parent = nullptr;
    if (m) {
        // Floors count from 1 and the list from 0, so floor 2 uses entry 1.
        int fi = m->currentFloor - 1;
        if (fi >= 0 && fi < static_cast<int>(m->DragObjects.size())) {
            if (engine::GameObject* c = m->DragObjects[fi].get()) {
                parent = c->transform();
                Log::info("✅ Using DragObjects[" + n(fi) + "] for floor " + n(m->currentFloor));
            }
        } else {
            Log::error("❌ DragObjects array index " + n(fi) + " is out of range or null!");
        }
    }
    if (!parent) {
        // The fallback name has a suffix except on floor 1: floor 2 looks for DragObjects_F2.
        std::string name = !m || m->currentFloor == 1 ? "DragObjects" : "DragObjects_F" + n(m->currentFloor);
        engine::GameObject* found = engine::findObject(name);
        if (!found) {
            Log::error("❌ " + name + " not found!");
            return;
        }
        Log::warning("⚠️ Using fallback: found " + name);
        parent = found->transform();
    }
    auto* go = engine::GameObject::create<engine::RectTransform>("PlacedItemDragInstance", parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->setLocalPosition({0, 0, 0});
    rt->setLocalScale({1, 1, 1});
    rt->setPivot({0.5f, 0.5f});
    float cell = m ? m->slotSize : kFallbackCell, line = m ? m->lineThickness : kFallbackLine;
    // The lines between cells count towards the size, so n cells have n - 1 lines: with the
    // fallback values a 2 x 1 item is 80 * 2 + 2 = 162 wide and 80 high.
    float w =
        cell * static_cast<float>(itemData->gridWidth) + line * static_cast<float>(itemData->gridWidth - 1);
    float h =
        cell * static_cast<float>(itemData->gridHeight) + line * static_cast<float>(itemData->gridHeight - 1);
    rt->setSizeDelta({w, h});
    auto* img = go->addComponent<engine::Image>();
    img->setSprite(itemData->Image ? itemData->Image.get() : itemData->Thumb.get());
    img->setColor({1, 1, 1, 0.8f});
    img->setRaycastTarget(false);
    dragInstance = go;
    Log::info("🎨 PlacedItem DragInstance created - Size: " + n(static_cast<int>(w)) + "x" +
              n(static_cast<int>(h)));
}

Vec2 PlacedItem::dragImageScreenPoint() const {
    return drag_image::screenPoint(dragInstance.get(), canvas.get());
}

void PlacedItem::onDrag(engine::PointerEventData& eventData) {
    if (!itemData || !isDragging) return;
    engine::GameObject* img = dragInstance.get();
    if (!img) {
        Log::error("❌ dragInstance is null during drag!");
        return;
    }
    drag_image::follow(img, canvas.get(), eventData.position);
    if (HouseDecorationManager* m = decorationManager.get()) {
        Vec2 screen = dragImageScreenPoint();
        m->OnPlacedItemDragUpdate(this, screen);
        Log::info("🎯 Dragging " + gameObject()->name() + " to screen pos: " + vec(screen));
    }
}

void PlacedItem::onEndDrag(engine::PointerEventData& eventData) {
    if (!itemData) return;
    Log::info("🎯 Ending drag for: " + gameObject()->name());
    isDragging = false;
    // The drop point is read from the drag image, so this must come before the image is destroyed.
    Vec2 drop = dragInstance ? dragImageScreenPoint() : eventData.position;
    engine::destroy(dragInstance);
    dragInstance = nullptr;
    HouseDecorationManager* m = decorationManager.get();
    bool moved = m && m->OnPlacedItemDragEnd(this, drop);
    // Without a manager every drop counts as refused, and the item goes back.
    if (!moved) RestoreToOriginalPosition();
    // Undoes the hiding of onBeginDrag, whether the item moved or went back.
    if (engine::CanvasGroup* g = canvasGroup.get()) {
        g->setAlpha(1);
        g->setBlocksRaycasts(true);
    }
}

void PlacedItem::RestoreToOriginalPosition() {
    Log::info("↩️ Restoring " + gameObject()->name() + " to original position (" + n(heldCell_.x) + "," +
              n(heldCell_.y) + ") on floor " + n(floor));
    gridX = heldCell_.x;
    gridY = heldCell_.y;
    occupiedSlots = heldSlots_;
    for (auto& s : occupiedSlots)
        if (GridSlot* slot = s.get()) slot->SetOccupied(true);
    if (engine::RectTransform* rt = uiRect.get()) rt->setAnchoredPosition(heldPosition_);
}

// Frees the cells before the object goes, since the list of them is lost with it.
void PlacedItem::RemoveFromGrid() {
    for (auto& s : occupiedSlots)
        if (GridSlot* slot = s.get()) slot->SetOccupied(false);
    occupiedSlots.clear();
    engine::destroy(gameObject());
}
