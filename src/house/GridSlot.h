#pragma once
// One cell of a floor's grid. Its image's colour shows the cell's state; an
// occupied cell ignores every state but Occupied until it is freed, so a
// drag's highlight never paints over a placed item.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "house/GridCell.h"

class ItemData;

class GridSlot : public engine::Behaviour {
  public:
    enum class SlotState { Normal = 0, Available = 1, Unavailable = 2, Occupied = 3 };

    engine::Ref<engine::Image> slotImage;
    SlotState currentState = SlotState::Normal;
    GridCell gridPosition;
    bool isOccupied = false;

    void awake() override;

    // Stores the cell and names the object "GridSlot_" + x + "_" + y.
    void SetGridPosition(int x, int y);
    void SetOccupied(bool occupied);
    void SetSlotState(SlotState state);
    bool IsOccupied() const { return isOccupied; }
    SlotState GetCurrentState() const { return currentState; }
    GridCell GetGridPosition() const { return gridPosition; }
    bool CanPlaceItem(const ItemData* item) const;

    static engine::Color colorOf(SlotState state);
    static engine::Color HexToColor(const std::string& hex, float alpha);

  private:
    // The image is taken when the component is added; a cell made under an
    // inactive container is awoken later, so the lookup also runs on first use.
    void takeImage();
};
