#pragma once
// The grid editor of the scene "House": every floor of the house shows a grid
// of square cells over its back wall, furniture is dragged from the inventory
// bar onto free cells, placed pieces are tapped, moved and removed, and the
// house's stock of each catalogue item follows every placement. One per scene,
// found by type (there is no accessor).
//
// Definitions by concern: set-up and grids (this file's .cpp), floors and
// overlays (Floors), the drag-and-place pipeline (Drag), placed items and the
// remove button (Placed), inventory counts and the guided first decoration
// (Inventory).
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "house/GridCell.h"
#include "house/GridSlot.h"
#include "house/InventoryChangeData.h"
#include "house/ItemData.h"
#include "hub/DecoItemDataMng.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

class PlacedItem;

class HouseDecorationManager : public engine::Behaviour {
  public:
    // The record of one placed item; the list placedItemInfos is what a layout saves.
    struct PlacedItemInfo {
        ItemDataPtr itemData;
        GridCell gridPosition;
        engine::Ref<engine::GameObject> visualObject;
        int itemIndex = 0;
        int placedItemId = 0;
        engine::Ref<engine::Button> removeButton;  // always empty
        int floor = 1;
    };
    using PlacedItemInfoPtr = std::shared_ptr<PlacedItemInfo>;

    // The grid a scene gets unless it sets its own; house 0's village points are made for it.
    static constexpr int kDefaultGridWidth = 14, kDefaultGridHeight = 5, kDefaultMaxFloors = 2;

    // --- fields, in declaration order ---
    int gridWidth = kDefaultGridWidth;
    int gridHeight = kDefaultGridHeight;
    float slotSize = 82;
    float lineThickness = 4;
    int maxFloors = kDefaultMaxFloors;
    int currentFloor = 1;
    std::vector<engine::Ref<engine::RectTransform>> gridContainers;
    std::vector<engine::Ref<engine::Button>> floorButtons;
    std::vector<engine::Ref<engine::GameObject>> floorPanels;
    std::vector<engine::Ref<engine::GameObject>> backWallContainers;
    std::vector<engine::Ref<engine::GameObject>> floorOverlays;
    engine::Color overlayColor{0, 0, 0, 0.5f};
    bool blockRaycast = true;
    engine::Ref<engine::GameObject> inventoryGrid;
    std::vector<engine::Ref<engine::GameObject>> DragObjects;
    engine::Ref<engine::Button> resetButton;
    std::vector<int> decoItemCounts;
    std::vector<bool> decoItemPlaces;
    // [floor - 1][x * gridHeight + y]; a floor's entries are filled once its grid is built.
    std::vector<std::vector<engine::Ref<GridSlot>>> gridSlots;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Canvas> canvas;
    bool isInitialized = false;
    bool isCompleteFirstDeco = false;
    std::vector<GridCell> forcedPositions;
    engine::Color forcedColor = HexToColor("#ff0000", 0.3f);
    bool useForceMode = false;

    // Drag state and placed-item bookkeeping.
    ItemDataPtr currentDragItem;
    std::vector<PlacedItemInfoPtr> placedItemInfos;
    int nextPlacedItemId = 1;

    // The remove button.
    engine::Prefab removeButtonTemplate;
    engine::Vec2 removeButtonOffset{-10, -10};
    engine::Ref<engine::GameObject> currentRemoveButton;

    // Runs after the hub's managers so a catalogue made in the same frame is there.
    void start() override;
    void update() override;

    // --- set-up, grids, cells ---
    bool IsInitialized() const { return isInitialized; }
    int GetCurrentBuildingLevel() const;
    void ResetFloorGridSlots(int floorIndex);
    void ResetCurrentFloorGridSlots();
    static engine::Color HexToColor(const std::string& hex, float alpha);
    int GetDecoItemsCount() const;
    const DecoItemDataMng::Item* GetDecoItem(int position) const;
    ItemDataPtr ConvertDecoItemToItemData(const DecoItemDataMng::Item* item) const;
    // A new ItemData copied from a catalogue entry (Category and the unused fields keep their defaults).
    static ItemDataPtr itemDataOf(const DecoItemDataMng::Item& entry);
    std::vector<ItemDataPtr> GetDecoItemsAsItemData() const;
    void InitializeMultiFloorGrids();
    void CreateFloorGrid(int floorIndex);
    // The cell component of floor index fi at (x, y), or null (not built, off the grid).
    GridSlot* slotAt(int floorIndex, int x, int y) const;
    bool onGrid(int x, int y) const { return x >= 0 && x < gridWidth && y >= 0 && y < gridHeight; }

    // --- floors and overlays ---
    void SwitchToFloor(int floor);
    void SetupMultiFloorUI();
    void UpdateFloorButtonAvailability();
    void UpdateFloorAvailability();
    void UpdateAllFloorOverlays(int activeFloor);
    void CreateOrFindOverlays();
    engine::GameObject* CreateFloorOverlay(engine::GameObject* parent, int floor);
    void UpdateOverlaySettings(engine::GameObject* overlay);
    void SetOverlayColor(engine::Color c);
    void SetOverlayBlocksRaycast(bool block);
    void ToggleFloorOverlay(int floor, bool shown);
    void RemoveAllOverlays();
    void ShowAllFloors();
    void OnHouseLevelChanged(int newLevel);
    void InitializeNewFloor(int floorIndex);
    int GetEffectiveMaxFloors() const;

    // --- drag and place ---
    void OnItemDragStart(const ItemDataPtr& item);
    void OnItemDragUpdate(engine::Vec2 screenPoint);
    bool OnItemDragEnd(engine::Vec2 screenPoint, const ItemDataPtr& item);
    GridCell ScreenToGridPosition(engine::Vec2 screenPoint, int floor);
    bool CanPlaceItemAt(GridCell start, const ItemData* item, int floor) const;
    void PlaceItemAt(GridCell start, const ItemData* item, int floor);
    void CreateVisualItemAt(GridCell start, const ItemDataPtr& item, int floor, int id);
    std::vector<GridSlot*> GetSlotsForItem(GridCell start, const ItemData* item, int floor) const;
    bool CanPlaceItemAtForLoad(GridCell start, const ItemData* item, int floor) const;
    void ResetAllGridSlotsToNormal();
    void ClearAllPlacedItems();
    void UpdateSpecificInventoryItem(int position, int count);
    engine::Routine ForceUpdateInventoryUI(int position, int count);

    // --- placed items ---
    void OnPlacedItemDragStart(PlacedItem* item);
    void OnPlacedItemDragUpdate(PlacedItem* item, engine::Vec2 screenPoint);
    bool OnPlacedItemDragEnd(PlacedItem* item, engine::Vec2 screenPoint);
    void DeselectAllItemsExcept(PlacedItem* item);
    void DeselectAllItems();
    void OnPlacedItemClicked(const PlacedItemInfoPtr& info);
    void ShowRemoveButton(const PlacedItemInfoPtr& info);
    void HideRemoveButton();
    void RemovePlacedItem(const PlacedItemInfoPtr& info);

    // --- inventory counts and the guided first decoration ---
    void FixInventoryCountsNow();
    void InitializeInventory();
    void UpdateInventoryUIWithoutSave();
    void UpdateInventoryUI();
    void RestoreItemToInventory(const ItemData* item);
    void ApplyLoadedInventoryData(const std::vector<InventoryChangeData>& changes);
    std::vector<InventoryChangeData> GetCurrentInventoryChanges();
    void ResetAllPlacedItems();
    void ResetWithConfirmation();
    void SavePlacedItems();
    // Whether the story waits on the guided first decoration now.
    static bool IsGuidedDecorationStep();
    // The catalogue Index of the piece the guide asks for now, -1 for none.
    int GuidedItemIndex() const;
    // The pointer on that piece's bar entry, with the hint towards its cells.
    void GuideBarEntry();
    // During the guide only the asked-for piece is dragged; a refusal says why.
    bool MayDrag(const ItemData* item);
    // A short line above the bar, where the player looks while dragging ("" hides it).
    void ShowEditorNote(const std::string& text);
    // Why a drop at `start` is refused ("" when it is not).
    std::string RefusalReason(GridCell start, const ItemData* item, int floor) const;
    engine::Ref<engine::GameObject> guidePointer;
    // The guide's check: the placed flags from the counts, the second item's
    // cells once the first is placed, the story moved on once both are.
    void CheckGuidedDecoration();
    void StartForceColorMode(const std::vector<GridCell>& cells);
    void StopForceColorMode();
    // The guide's cell sets: everything but the first item's 3 x 2 block (A),
    // then everything but the second item's 2 x 2 block (B).
    static std::vector<GridCell> guideCellsA();
    static std::vector<GridCell> guideCellsB();

    // The screen point of a world point on the editor's canvas (pixels, origin bottom left).
    engine::Vec2 toScreen(engine::Vec3 world) const;

  private:
    void markPlacedItems();
    engine::Routine initialize();
    void findCanvasAndCamera();
    void CreateFloorGridSlots(int floorIndex, engine::RectTransform* container);
    void CreateGridLines(engine::RectTransform* container);
    // Screen rectangle (left, top measured downward, width, height) of a rectangle.
    bool screenRectOf(const engine::RectTransform* rect, engine::Rect& out) const;
    engine::Rect dragRect(engine::Vec2 point, int floor);
    bool overlapsGrid(const engine::Rect& drag, int floor);
    void UpdateGridSlotsForItem(GridCell start, const ItemData* item, int floor);
    engine::Vec2 footprintCentre(GridCell start, const ItemData* item, int floor) const;
    // Whether a placed picture can be made for the item (its Image, else the catalogue's Image or Thumb).
    bool hasPicture(const ItemData& item) const;
    void ClearAllDragedItems();
    bool IsPlacedItemObject(const engine::GameObject* go) const;
    void RestoreOriginalInventoryCounts();
    void UpdateInventoryTracker();
    void SetupUI();
    void applyForcedColours();
    void CheckAndUpdateFloorAvailability();
    engine::Routine fixAlphasAfterSwitch(int floor);
    engine::Routine refreshAfterLoad();
};
