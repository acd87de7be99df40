// The drag-and-place pipeline: the screen-to-cell rule, the live highlight of
// the cells under a dragged item, the placement test, occupying cells, the
// placed item's picture and record, and the drop from the inventory bar.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "house/CoordinateConverter.h"
#include "house/EditorText.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseManager.h"
#include "house/InventoryItem.h"
#include "house/InventoryTracker.h"
#include "house/PlacedItem.h"

using engine::GameObject;
using engine::Log;
using engine::Rect;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {
using namespace editor_text;
// Drag updates can arrive many times a second, so dragRect and overlapsGrid log only on frames
// whose number divides by 60. The other frames do the same work silently.
constexpr uint64_t kDiagnosticEveryFrames = 60;
float screenHeight() {
    return static_cast<float>(engine::Engine::current().device().screenHeight());
}
float screenWidth() {
    return static_cast<float>(engine::Engine::current().device().screenWidth());
}
}  // namespace

// The stored item steers the whole drag: dragRect takes its size for the fallback rectangle and
// ScreenToGridPosition shifts the point by half its footprint. A null item, a missing container or
// empty slots are only logged here, because OnItemDragUpdate tests for all three again and returns
// early.
void HouseDecorationManager::OnItemDragStart(const ItemDataPtr& item) {
    currentDragItem = item;
    HideRemoveButton();
    Log::info("Drag started: " + (item ? item->name0() : std::string()));
    if (Tovrin::HouseManager* h = Tovrin::HouseManager::Instance.get())
        if (GameObject* guide = h->DragGuide.get()) guide->setActive(false);
    if (!at(gridContainers, currentFloor - 1))
        Log::error("GridContainer for floor " + n(currentFloor) + " is null in OnItemDragStart!");
    if (gridSlots.empty()) Log::error("GridSlots array is null!");
}

// Turns the lower-left and upper-right corners, measured upwards from the bottom of the screen,
// into a rectangle measured downwards from the top. On a screen 1080 high, corners (100, 200) and
// (300, 500) give x 100, y 1080 - 500 = 580, width 200 and height 300. A null transform returns
// false and leaves out untouched.
bool HouseDecorationManager::screenRectOf(const RectTransform* r, Rect& out) const {
    if (!r) return false;
    Vec3 corners[4];
    r->getWorldCorners(corners);
    Vec2 ll = toScreen(corners[0]), ur = toScreen(corners[2]);
    out = {ll.x, screenHeight() - ur.y, ur.x - ll.x, ur.y - ll.y};
    return true;
}

// Prefers the real on-screen rectangle of the dragged picture, taken as the last child of the
// floor's drag container. Without a container, a child, a camera or a RectTransform on that child,
// it works the rectangle out from the pointer and the item's size in cells. With no current item
// either, the result is an empty rectangle at the origin.
Rect HouseDecorationManager::dragRect(Vec2 point, int floor) {
    GameObject* container = at(DragObjects, floor - 1);
    bool fallback = false;
    if (!container || container->childCount() == 0) {
        Log::warning("DragObjects[" + n(floor - 1) + "] not found or empty, using fallback calculation");
        fallback = true;
    } else if (!uiCamera) {
        Log::warning("No camera found, using fallback");
        fallback = true;
    }
    if (!fallback) {
        Transform* last = container->transform()->lastChild();
        auto* rt = dynamic_cast<RectTransform*>(last);
        if (!rt) {
            Log::warning("The last child of DragObjects[" + n(floor - 1) +
                         "] has no RectTransform, using fallback");
        } else {
            Rect r;
            screenRectOf(rt, r);
            if (engine::Time::frameCount() % kDiagnosticEveryFrames == 0)
                Log::info("Drag UI Rect: " + rect(r) + " (from " + last->gameObject()->name() + ")");
            return r;
        }
    }
    if (!currentDragItem) return {0, 0, 0, 0};
    RectTransform* grid = at(gridContainers, floor - 1);
    // Slot sizes are in the grid's own units, so the grid's overall scale is needed to get a size
    // comparable with screen pixels. A floor with no grid container counts as scale 1.
    float s = grid ? grid->lossyScale().x : 1;
    float w = slotSize * static_cast<float>(currentDragItem->gridWidth) * s;
    float h = slotSize * static_cast<float>(currentDragItem->gridHeight) * s;
    // Centred on the pointer, with y flipped to match screenRectOf. With slotSize 50, scale 1, a
    // 2x1 item and the pointer at (400, 300) on a screen 1080 high, the result is x 350, y 780 -
    // 25 = 755, width 100, height 50.
    return {point.x - w / 2, (screenHeight() - point.y) - h / 2, w, h};
}

// Expects a rectangle with y measured from the top, as dragRect returns it. A missing grid or
// camera counts as no overlap, so OnItemDragUpdate paints nothing in that case.
bool HouseDecorationManager::overlapsGrid(const Rect& drag, int floor) {
    RectTransform* grid = at(gridContainers, floor - 1);
    if (!grid) {
        Log::warning("GridContainer for floor " + n(floor) + " is null in overlap check!");
        return false;
    }
    if (!uiCamera) {
        Log::warning("No camera found for grid overlap check!");
        return false;
    }
    Rect g;
    screenRectOf(grid, g);
    // The comparisons are strict, so rectangles that merely touch do not overlap: a drag spanning
    // x 100 to 200 beside a grid starting at 200 fails on 200 < 200.
    bool overlap = drag.x < g.x + g.width && g.x < drag.x + drag.width && drag.y < g.y + g.height &&
                   g.y < drag.y + drag.height;
    if (engine::Time::frameCount() % kDiagnosticEveryFrames == 0)
        Log::info("Overlap Check - Drag UI: " + rect(drag) + ", Grid: " + rect(g) +
                  ", Overlapping: " + (overlap ? "True" : "False"));
    return overlap;
}

// Finds the cell under the top-left corner of the dragged item, not the one under the pointer. The
// result may lie partly off the grid, with negative numbers too, so callers have to test each
// covered cell themselves. A missing container, a grid with no area or an item wholly outside
// gives GridCell::refused().
GridCell HouseDecorationManager::ScreenToGridPosition(Vec2 p, int floor) {
    int fi = floor - 1;
    RectTransform* c = fi >= 0 && fi < maxFloors ? at(gridContainers, fi) : nullptr;
    if (!c) {
        Log::error("❌ Invalid floor or GridContainer for floor " + n(floor));
        return GridCell::refused();
    }
    float sw = screenWidth(), sh = screenHeight();
    // A point up to one full screen beyond any edge is still accepted; on a screen 1920 wide that
    // is x from -1920 to 3840. Anything further out is replaced by the current pointer position
    // rather than refused.
    if (p.x < -sw || p.x > 2 * sw || p.y < -sh || p.y > 2 * sh) {
        Log::warning("Invalid screen position: " + vec(p));
        p = engine::Engine::current().input().pointerPosition();
    }
    Vec3 scale = c->lossyScale();
    // With no drag item both sizes are 0, so the point is not shifted and the bounds test further
    // down is skipped. The result is then simply the cell under the point, which can be off the
    // grid.
    int w = currentDragItem ? currentDragItem->gridWidth : 0;
    int h = currentDragItem ? currentDragItem->gridHeight : 0;
    if (currentDragItem) {
        // Moves from the item's centre to its top-left corner; y is added because screen y grows
        // upwards. With slotSize 50 and scale 1, a 2x2 item held at (400, 300) is looked up at
        // (350, 350).
        p.x -= slotSize * static_cast<float>(w) * scale.x / 2;
        p.y += slotSize * static_cast<float>(h) * scale.y / 2;
    }
    Vec3 corners[4];
    c->getWorldCorners(corners);
    // On the house canvas world units are screen pixels; taking the corners
    // through the canvas keeps that true for any canvas.
    Vec2 lb = toScreen(corners[0]), rt = toScreen(corners[2]);
    float L = lb.x, B = lb.y, R = rt.x, T = rt.y;
    // A grid with no width or height would make the divisions below divide by zero, and converting
    // such a result to int is undefined.
    if (R - L == 0 || T - B == 0) return GridCell::refused();
    // floor is needed because a plain cast rounds towards zero and would pull a point just left of
    // the grid into column 0. With L 100, R 600 and 10 columns, x 350 gives column 5, while x 80
    // gives -0.4 and so column -1.
    int gx = static_cast<int>(std::floor((p.x - L) / (R - L) * static_cast<float>(gridWidth)));
    // Measured down from the top edge, so row 0 is the top row although screen y grows upwards.
    int gy = static_cast<int>(std::floor((T - p.y) / (T - B) * static_cast<float>(gridHeight)));
    // Passes as long as one column and one row of the item can still touch the grid. For an item 3
    // wide, column -2 is accepted because its last column lands on column 0, while -3 is refused.
    // Items hanging over an edge thus still get a highlight.
    if (currentDragItem && (gx < 1 - w || gx > gridWidth - 1 || gy < 1 - h || gy > gridHeight - 1)) {
        Log::info("🚫 Position outside bounds on floor " + n(floor) + ": (" + n(gx) + ", " + n(gy) + ")");
        return GridCell::refused();
    }
    Log::info("🎯 Floor " + n(floor) + " - Screen: " + vec(p) + " → Grid: (" + n(gx) + ", " + n(gy) + ")");
    return {gx, gy};
}

// Repaints the highlight from scratch on each update: reset the floor's slots, find the start
// cell, then colour the cells under the item. It changes no stock and creates no record; that
// happens in OnItemDragEnd.
void HouseDecorationManager::OnItemDragUpdate(Vec2 point) {
    if (!currentDragItem) {
        Log::warning("currentDragItem is null in OnItemDragUpdate!");
        return;
    }
    if (!at(gridContainers, currentFloor - 1)) {
        Log::warning("gridContainer for floor " + n(currentFloor) + " is null in OnItemDragUpdate!");
        return;
    }
    if (gridSlots.empty()) {
        Log::warning("gridSlots is null in OnItemDragUpdate!");
        return;
    }
    Rect drag = dragRect(point, currentFloor);
    bool overlap = overlapsGrid(drag, currentFloor);
    // The reset comes before the two returns below, so a drag that has left the grid passes
    // through it as well and nothing new is painted afterwards.
    ResetFloorGridSlots(currentFloor - 1);
    if (!overlap) {
        Log::info("Item is outside grid on floor " + n(currentFloor));
        return;
    }
    GridCell start = ScreenToGridPosition(point, currentFloor);
    // This can happen although the rectangles overlap: the overlap test may use the size of the
    // drawn picture, while the cell is computed from the item's size in cells.
    if (start == GridCell::refused()) {
        Log::info("Invalid grid position: " + start.str() + " - item completely outside extended bounds");
        return;
    }
    UpdateGridSlotsForItem(start, currentDragItem.get(), currentFloor);
    Log::info("Grid updated - Screen: " + vec(point) + ", Grid: " + start.str() +
              ", Floor: " + n(currentFloor));
}

// Works in two passes because the colour belongs to the whole footprint: one blocked cell turns
// all its cells Unavailable, and that is known only once each cell has been looked at.
void HouseDecorationManager::UpdateGridSlotsForItem(GridCell start, const ItemData* item, int floor) {
    if (!item) {
        Log::warning("ItemData is null in UpdateGridSlotsForItem!");
        return;
    }
    if (gridSlots.empty() || floor > maxFloors) {
        Log::warning("GridSlots is null or invalid floor " + n(floor) + "!");
        return;
    }
    bool fits = true;
    std::vector<GridSlot*> listed;
    for (int i = 0; i < item->gridWidth; ++i) {
        for (int j = 0; j < item->gridHeight; ++j) {
            int x = start.x + i, y = start.y + j;
            if (!onGrid(x, y)) {
                // A cell off the grid spoils the fit but does not end the search, so the part
                // still on the grid is shown as Unavailable. A 2x1 item starting at column -1
                // paints just column 0.
                fits = false;
                continue;
            }
            GridSlot* s = slotAt(floor - 1, x, y);
            if (s && s->IsOccupied()) fits = false;
            if (s) listed.push_back(s);
        }
    }
    if (listed.empty()) {
        Log::info("No valid slots affected on floor " + n(floor));
        return;
    }
    for (GridSlot* s : listed)
        s->SetSlotState(fits ? GridSlot::SlotState::Available : GridSlot::SlotState::Unavailable);
    Log::info("UpdateGridSlotsForItem - Floor: " + n(floor) + ", StartPos: " + start.str() + ", CanPlace: " +
              (fits ? "True" : "False") + ", SlotsUpdated: " + n(static_cast<int>(listed.size())));
}

// The drop's yes-or-no test: one cell off the grid or occupied refuses the whole item.
// OnItemDragEnd passes its start cell in without comparing it with GridCell::refused(), so this
// test has to turn such a cell down.
bool HouseDecorationManager::CanPlaceItemAt(GridCell start, const ItemData* item, int floor) const {
    if (!item || floor - 1 < 0 || floor - 1 >= maxFloors || gridSlots.empty()) return false;
    for (int i = 0; i < item->gridWidth; ++i)
        for (int j = 0; j < item->gridHeight; ++j) {
            int x = start.x + i, y = start.y + j;
            if (!onGrid(x, y)) return false;
            if (GridSlot* s = slotAt(floor - 1, x, y); s && s->IsOccupied()) return false;
        }
    return true;
}

// Marks the cells without testing whether they are free, so the caller must have run a placement
// check first. A null item marks nothing.
void HouseDecorationManager::PlaceItemAt(GridCell start, const ItemData* item, int floor) {
    if (floor - 1 < 0 || floor - 1 >= maxFloors || gridSlots.empty()) {
        Log::error("❌ Cannot place item - invalid floor " + n(floor));
        return;
    }
    if (item)
        for (GridSlot* s : GetSlotsForItem(start, item, floor)) {
            // The occupied flag and the displayed state are set separately. Code that frees a cell
            // has to put both back, as ResetAllGridSlotsToNormal does.
            s->isOccupied = true;
            s->SetSlotState(GridSlot::SlotState::Occupied);
        }
    Log::info("✅ Item placed on floor " + n(floor) + " at " + start.str());
}

// Lists the footprint column by column, top to bottom. Cells without a slot are left out, so the
// list can be shorter than width times height and an entry's position does not tell its cell.
std::vector<GridSlot*> HouseDecorationManager::GetSlotsForItem(GridCell start, const ItemData* item,
                                                               int floor) const {
    std::vector<GridSlot*> out;
    if (floor - 1 < 0 || floor - 1 >= maxFloors) {
        Log::warning("⚠️ Invalid floor " + n(floor) + " for GetSlotsForItem");
        return out;
    }
    if (!item) return out;
    for (int i = 0; i < item->gridWidth; ++i)
        for (int j = 0; j < item->gridHeight; ++j)
            if (GridSlot* s = slotAt(floor - 1, start.x + i, start.y + j)) out.push_back(s);
    return out;
}

// Differs from CanPlaceItemAt in logging the reason for each refusal, so a piece missing after a
// load can be traced. It also checks the floor against the number of floors held in gridSlots.
bool HouseDecorationManager::CanPlaceItemAtForLoad(GridCell start, const ItemData* item, int floor) const {
    if (!item) {
        Log::warning("❌ ItemData is null in CanPlaceItemAtForLoad");
        return false;
    }
    if (floor - 1 < 0 || floor - 1 >= maxFloors || floor - 1 >= static_cast<int>(gridSlots.size())) {
        Log::warning("❌ Invalid floor " + n(floor) + " for load placement check");
        return false;
    }
    if (item->gridWidth <= 0) return true;
    for (int i = 0; i < item->gridWidth; ++i)
        for (int j = 0; j < item->gridHeight; ++j) {
            GridCell c{start.x + i, start.y + j};
            if (!onGrid(c.x, c.y)) {
                Log::warning("❌ Load failed: position " + c.str() + " out of bounds for item " +
                             item->name0());
                return false;
            }
            // A floor the house has not built has no cells, and a missing cell is
            // no free one: every piece saved there would stack up unseen.
            GridSlot* s = slotAt(floor - 1, c.x, c.y);
            if (!s) {
                Log::warning("❌ Load failed: floor " + n(floor) + " has no cell " + c.str() + " for item " +
                             item->name0());
                return false;
            }
            if (s->IsOccupied()) {
                Log::warning("❌ Load failed: slot " + c.str() + " already occupied for item " +
                             item->name0());
                return false;
            }
        }
    return true;
}

// Everything that can refuse the drop is tested before the first change. An accepted drop then
// occupies the cells, creates the picture and record, lowers the stock and saves, in that order.
// The return value tells whether the item was placed.
bool HouseDecorationManager::OnItemDragEnd(Vec2 point, const ItemDataPtr& item) {
    ResetFloorGridSlots(currentFloor - 1);
    if (!currentDragItem) {
        Log::warning("❌ currentDragItem is null in OnItemDragEnd");
        return false;
    }
    if (!item) {
        Log::error("❌ itemData is null in OnItemDragEnd");
        return false;
    }
    Log::info("🔍 Trying to place item: Index=" + n(item->Index) + ", Name=" + item->name0());
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    if (!cat) {
        Log::error("❌ DecoItems or decoItemCounts is null!");
        return false;
    }
    // decoItemCounts runs parallel to the catalogue by position, so lists of different length
    // cannot be trusted to pair up. The counts are handed to FixInventoryCountsNow and this drop
    // is refused.
    if (cat->DecoItems.size() != decoItemCounts.size()) {
        Log::error("❌ Mismatch: DecoItems.Count=" + n(static_cast<int>(cat->DecoItems.size())) +
                   ", decoItemCounts.Count=" + n(static_cast<int>(decoItemCounts.size())));
        FixInventoryCountsNow();
        return false;
    }
    // Has to run while currentDragItem is still set, because the conversion shifts the point by
    // half that item's size. It is cleared only at the end of the method.
    GridCell start = ScreenToGridPosition(point, currentFloor);
    bool placeable = CanPlaceItemAt(start, item.get(), currentFloor);
    // A piece that could not be drawn would take cells and stock without a
    // record to save, and so be lost: it is refused before anything changes.
    if (placeable && !hasPicture(*item)) {
        Log::error("❌ No sprite found for item " + item->name0() + " (Index: " + n(item->Index) + ")");
        placeable = false;
    }
    if (placeable) {
        int id = nextPlacedItemId++;
        PlaceItemAt(start, item.get(), currentFloor);
        CreateVisualItemAt(start, item, currentFloor, id);
        bool lowered = false;
        // An item's Index is not its position in the catalogue. If Index 7 sits at position 3, the
        // count lowered is decoItemCounts[3] and the bar entry updated is number 3, while
        // InventoryTracker is told about 7.
        for (size_t i = 0; i < cat->DecoItems.size(); ++i) {
            if (i >= decoItemCounts.size()) {
                Log::error("❌ Index " + n(static_cast<int>(i)) +
                           " is out of range for decoItemCounts (Count: " +
                           n(static_cast<int>(decoItemCounts.size())) + ")");
                break;
            }
            const auto& entry = cat->DecoItems[i];
            if (entry.Index != item->Index) continue;
            int old = decoItemCounts[i];
            Log::info("✅ Found matching item at index " + n(static_cast<int>(i)) + ": " + item->name0() +
                      ", current count: " + n(old));
            // Keeps the count from going below zero: 1 becomes 0, while 0 stays as it is and ends
            // in the error after the loop.
            if (old >= 1) {
                decoItemCounts[i] = old - 1;
                lowered = true;
                Log::info("📦 Item count decreased: " + item->name0() + " " + n(old) + " → " + n(old - 1));
                UpdateSpecificInventoryItem(static_cast<int>(i), old - 1);
                if (InventoryTracker* t = InventoryTracker::Instance.get())
                    t->UpdateItemCount(item->Index, old - 1);
                // The bar entry was already updated above; this routine repeats it at the end of
                // the frame and refreshes the rest of the bar as well.
                startRoutine(ForceUpdateInventoryUI(static_cast<int>(i), old - 1));
            }
            break;
        }
        if (!lowered) Log::error("❌ Could not decrease count for item " + item->name0());
        // Saving comes after the cells, the record and the count have changed, so the save is not
        // taken halfway through the placement.
        if (Tovrin::HouseManager* h = Tovrin::HouseManager::Instance.get()) h->SaveCurrentHouseData();
        Log::info("✅ Item placed at grid position: " + start.str());
    } else {
        Log::info("❌ Cannot place item at " + start.str());
        ShowEditorNote(RefusalReason(start, item.get(), currentFloor));
    }
    currentDragItem = nullptr;
    return placeable;
}

// Must accept the same sources as CreateVisualItemAt: the item's own Image, then Image or Thumb of
// the first catalogue entry with the same Index. If the two drifted apart, a drop could pass here
// and still end up with no object and no record.
bool HouseDecorationManager::hasPicture(const ItemData& item) const {
    if (item.Image) return true;
    if (DecoItemDataMng* cat = DecoItemDataMng::instance())
        for (const auto& e : cat->DecoItems)
            if (e.Index == item.Index) return e.Image || e.Thumb;
    return false;
}

// Finds the middle of the footprint in the grid container's space and converts it to the space of
// the floor's DragObjects container, where the picture is placed. A missing grid or drag container
// gives (0, 0).
Vec2 HouseDecorationManager::footprintCentre(GridCell start, const ItemData* item, int floor) const {
    int fi = floor - 1;
    RectTransform* grid = fi >= 0 && fi < maxFloors ? at(gridContainers, fi) : nullptr;
    if (!grid) {
        Log::error("❌ Invalid floor " + n(floor) + " for position calculation");
        return {0, 0};
    }
    GameObject* drag = at(DragObjects, fi);
    if (!drag) {
        Log::error("❌ DragObjects for floor " + n(floor) + " is null");
        return {0, 0};
    }
    Vec2 centre{0, 0};
    int af = currentFloor - 1;
    if (!onGrid(start.x, start.y) || gridSlots.empty() || af < 0 || af >= maxFloors) {
        Log::error("❌ Invalid grid position or floor: " + start.str() + ", Floor: " + n(floor));
    } else {
        // Every floor's cells lie the same way; the item's own floor is taken
        // first so a floor whose grid is not built does not matter.
        GridSlot* s = slotAt(fi, start.x, start.y);
        if (!s) s = slotAt(af, start.x, start.y);
        if (!s) {
            Log::error("❌ GridSlot at " + start.str() + " is null!");
        } else {
            Vec2 cell = static_cast<RectTransform*>(s->transform())->anchoredPosition();
            float step = slotSize + lineThickness;
            // The start cell is the top-left one, so the centre lies half the remaining cells to
            // the right and downwards, hence the negative y. With slotSize 50 and lineThickness 2
            // the step is 52, and a 3x2 item gets the offset (52, -26). A 1x1 item gets none.
            Vec2 offset{step * static_cast<float>(item->gridWidth - 1) / 2,
                        step * static_cast<float>(1 - item->gridHeight) / 2};
            centre = cell + offset;
            if (Log::listening()) {
                Log::info("🎯 Simple position calculation:");
                Log::info("   Grid(" + n(start.x) + "," + n(start.y) + ") -> StartSlot: " + vec(cell));
                Log::info("   ItemSize: " + n(item->gridWidth) + "x" + n(item->gridHeight));
                // The literal already ends with an opening bracket, so the first character of the
                // formatted vector is dropped.
                Log::info("   CenterOffset: (" + vec(offset).substr(1));
                Log::info("   FinalCenter: " + vec(centre));
            }
        }
    }
    auto* dragRt = dynamic_cast<RectTransform*>(drag->transform());
    if (!dragRt) {
        Log::error("❌ DragObjects for floor " + n(floor) + " has no RectTransform");
        return centre;
    }
    // The grid and the drag container are separate objects that may differ in position or scale,
    // so the point goes through world space instead of being copied across.
    Vec3 world = grid->transformPoint({centre.x, centre.y, 0});
    return dragRt->inverseTransformPoint(world);
}

// Creates the object and its PlacedItemInfo record, but does not occupy cells; PlaceItemAt does
// that. Passing -1 as id draws the next free number, while OnItemDragEnd passes one it has already
// taken.
void HouseDecorationManager::CreateVisualItemAt(GridCell start, const ItemDataPtr& item, int floor, int id) {
    if (!item) {
        Log::error("❌ itemData is null in CreateVisualItemAt");
        return;
    }
    GameObject* container = at(DragObjects, floor - 1);
    if (!container) {
        Log::error("❌ DragObjects for floor " + n(floor) + " is null");
        return;
    }
    if (id == -1) id = nextPlacedItemId++;
    std::string name = item->name0();
    Log::info("🎨 Creating visual item on floor " + n(floor) + ": " + name + " at " + start.str());
    engine::Sprite* picture = nullptr;
    if (item->Image) {
        picture = item->Image.get();
        Log::info("✅ Found sprite in ItemData.Image for " + name);
    } else if (DecoItemDataMng* cat = DecoItemDataMng::instance()) {
        for (const auto& e : cat->DecoItems) {
            if (e.Index != item->Index) continue;
            if (e.Image) {
                picture = e.Image.get();
                Log::info("✅ Found sprite in DecoItemDataMng.Image for " + name +
                          " (Index: " + n(item->Index) + ")");
            } else if (e.Thumb) {
                picture = e.Thumb.get();
                Log::info("⚠️ Using Thumb as fallback for " + name + " (Index: " + n(item->Index) + ")");
            }
            break;
        }
        if (!picture) {
            Log::error("❌ No sprite found for ItemData Index " + n(item->Index) + ", Name: " + name);
            Log::info("🔍 Available DecoItem Indices:");
            for (const auto& e : cat->DecoItems)
                Log::info("  - Index: " + n(e.Index) + ", Name: " + (e.Name.empty() ? "" : e.Name[0]));
        }
    }
    // Leaves before the object or the record exists, so a piece without a picture adds nothing to
    // the container or to placedItemInfos.
    if (!picture) {
        Log::error("❌ No sprite found for item " + name + " (Index: " + n(item->Index) + ")");
        return;
    }
    GameObject* go = GameObject::create<RectTransform>(
        "PlacedItem_" + name + "_" + n(start.x) + "_" + n(start.y), container->transform());
    // Built inactive and shown once complete: its parts wake up once, with the
    // manager and canvas already known, instead of searching the scene for them.
    go->setActive(false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->setAnchorMin({0.5f, 0.5f});
    rt->setAnchorMax({0.5f, 0.5f});
    rt->setLocalPosition({0, 0, 0});
    rt->setLocalScale({1, 1, 1});
    auto* img = go->addComponent<engine::Image>();
    img->setSprite(picture);
    img->setPreserveAspect(true);
    img->setColor({1, 1, 1, 1});
    img->setRendererAlpha(1);
    auto* group = go->addComponent<engine::CanvasGroup>();
    group->setAlpha(1);
    // Keeps a CanvasGroup higher up from fading the placed piece or switching off its input.
    group->setIgnoreParentGroups(true);
    float w = static_cast<float>(item->gridWidth), h = static_cast<float>(item->gridHeight);
    // An item w cells wide spans w slots and w + 1 lines, counting the lines on both outer edges.
    // With slotSize 50 and lineThickness 2, a 2x1 item measures 106 by 54.
    Vec2 size{slotSize * w + lineThickness * (w + 1), slotSize * h + lineThickness * (h + 1)};
    rt->setSizeDelta(size);
    Vec2 pos = footprintCentre(start, item.get(), floor);
    rt->setLocalPosition({pos.x, pos.y, 0});
    auto info = std::make_shared<PlacedItemInfo>();
    info->itemData = item;
    info->gridPosition = start;
    info->visualObject = go;
    info->itemIndex = item->Index;
    info->placedItemId = id;
    info->floor = floor;
    placedItemInfos.push_back(info);
    auto* button = go->addComponent<engine::Button>();
    button->setTransition(engine::Selectable::Transition::None);
    engine::Ref<HouseDecorationManager> self(this);
    // The button holds the record weakly, so it does not keep it alive once placedItemInfos has
    // dropped it. A click that finds the manager or the record gone does nothing.
    std::weak_ptr<PlacedItemInfo> weak = info;
    button->onClick.addListener([self, weak] {
        HouseDecorationManager* m = self.get();
        if (auto rec = weak.lock(); m && rec) m->OnPlacedItemClicked(rec);
    });
    auto* placed = go->addComponent<PlacedItem>();
    // What its own searches would find, without the searches.
    placed->decorationManager = this;
    if (engine::Canvas* c = engine::Canvas::nearest(container->transform())) placed->canvas = c;
    go->setActive(true);
    placed->Initialize(item, start.x, start.y, GetSlotsForItem(start, item.get(), floor), floor);
    // The texts and the village conversion below serve the log alone, so they are skipped when
    // nobody is listening. The converted position is not used to place anything.
    if (Log::listening()) {
        Log::info("✅ Visual item created: " + name + " at grid " + start.str() + ", size " + vec(size) +
                  ", position " + vec(rt->anchoredPosition()));
        Vec3 village = CoordinateConverter::GridToWorldPosition(start, item.get(), 0);
        Log::info("🧪 Test: Grid(" + start.str() + ") converted to World" + editor_text::vec3(village));
    }
}

// Frees the cells of all floors but leaves records and pictures alone. Called by itself it would
// leave drawn pieces standing on cells that count as free, which is why ClearAllPlacedItems
// removes the pieces first.
void HouseDecorationManager::ResetAllGridSlotsToNormal() {
    if (gridSlots.empty()) {
        Log::warning("GridSlots is null in ResetAllGridSlotsToNormal!");
        return;
    }
    for (int f = 0; f < maxFloors && f < static_cast<int>(gridSlots.size()); ++f)
        for (int x = 0; x < gridWidth; ++x)
            for (int y = 0; y < gridHeight; ++y)
                if (GridSlot* s = slotAt(f, x, y)) {
                    s->isOccupied = false;
                    s->SetSlotState(GridSlot::SlotState::Normal);
                }
    Log::info("All grid slots reset to normal state");
}

// The objects are destroyed before the list is cleared, because the records hold the pointers to
// them. Numbering can restart at 1 since no record with an older number remains in the list.
void HouseDecorationManager::ClearAllPlacedItems() {
    Log::info("🗑️ Clearing " + n(static_cast<int>(placedItemInfos.size())) + " placed items...");
    for (auto& info : placedItemInfos)
        if (info) engine::destroy(info->visualObject);
    placedItemInfos.clear();
    ResetAllGridSlotsToNormal();
    HideRemoveButton();
    nextPlacedItemId = 1;
    Log::info("🗑️ All placed items cleared successfully");
}

// The position counts the InventoryItem components under the bar. OnItemDragEnd passes a catalogue
// position, so the bar has to keep its entries in catalogue order. A position outside the list is
// ignored without a message.
void HouseDecorationManager::UpdateSpecificInventoryItem(int position, int count) {
    GameObject* bar = inventoryGrid.get();
    if (!bar) return;
    try {
        std::vector<Tovrin::InventoryItem*> entries = bar->getComponentsInChildren<Tovrin::InventoryItem>();
        if (position < 0 || position >= static_cast<int>(entries.size()) ||
            !entries[static_cast<size_t>(position)])
            return;
        Tovrin::InventoryItem* e = entries[static_cast<size_t>(position)];
        e->UpdateCount(count);
        Log::info("🔶 EmptyCover for item[" + n(position) + "]: " + (count == 0 ? "ACTIVE" : "INACTIVE"));
    } catch (const std::exception& ex) {
        Log::error("❌ Error updating specific inventory item[" + n(position) + "]: " + ex.what());
    }
}

// Position and count are taken by value, so the coroutine keeps its own copies across the wait.
// The refresh does not save, as OnItemDragEnd has already asked for a save.
engine::Routine HouseDecorationManager::ForceUpdateInventoryUI(int position, int count) {
    co_await engine::endOfFrame();
    UpdateSpecificInventoryItem(position, count);
    UpdateInventoryUIWithoutSave();
    Log::info("✅ Force updated inventory UI for item[" + n(position) + "] with count " + n(count));
}
