#pragma once
// The component on every placed item's picture. A tap selects it (the editor
// then shows the remove button by it); a drag lifts it off its cells, shows a
// see-through image under the pointer while the editor highlights the cells,
// and on release either moves it or puts it back exactly where it was.
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "house/GridCell.h"
#include "house/ItemData.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

class GridSlot;
class HouseDecorationManager;

class PlacedItem : public engine::Behaviour,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
  public:
    int floor = 1;
    ItemDataPtr itemData;
    engine::Ref<engine::Image> itemImage;
    int gridX = 0;
    int gridY = 0;
    std::vector<engine::Ref<GridSlot>> occupiedSlots;
    engine::Ref<HouseDecorationManager> decorationManager;
    bool isSelected = false;
    engine::Ref<engine::GameObject> selectionBorder;
    engine::Color selectionColor{1, 0.92156863f, 0.015686275f, 1};
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> uiRect;
    bool isDragging = false;
    engine::Ref<engine::GameObject> dragInstance;

    void awake() override;

    void Initialize(const ItemDataPtr& item, int x, int y, const std::vector<GridSlot*>& cells, int floor_);
    void SetSelected(bool selected) { isSelected = selected; }
    void UpdateGridPosition(int x, int y, const std::vector<GridSlot*>& cells, int floor_);
    void RestoreToOriginalPosition();
    void RemoveFromGrid();

    int GetFloor() const { return floor; }
    const ItemDataPtr& GetItemData() const { return itemData; }
    GridCell GetGridPosition() const { return {gridX, gridY}; }
    std::vector<engine::Ref<GridSlot>> GetOccupiedSlots() const { return occupiedSlots; }
    bool IsSelected() const { return isSelected; }
    bool IsDragging() const { return isDragging; }

    void onPointerClick(engine::PointerEventData& eventData) override;
    void onBeginDrag(engine::PointerEventData& eventData) override;
    void onDrag(engine::PointerEventData& eventData) override;
    void onEndDrag(engine::PointerEventData& eventData) override;

  private:
    // What awake does; a picture made under a hidden floor is awoken later, so
    // Initialize runs it first.
    void setUp();
    void makeDragImage();
    engine::Vec2 dragImageScreenPoint() const;
    void renameFor(int x, int y);
    bool setUp_ = false;
    engine::Vec2 heldPosition_;
    GridCell heldCell_;
    std::vector<engine::Ref<GridSlot>> heldSlots_;
};
