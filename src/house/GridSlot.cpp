/*
 * Ties a cell's occupied flag, its state and its image colour together. SetOccupied writes the
 * flag and then goes through SetSlotState, which checks that flag before it stores the state and
 * paints the colour that colorOf gives.
 */
#include "house/GridSlot.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "house/HouseDecorationManager.h"
#include "house/ItemData.h"

void GridSlot::awake() {
    takeImage();
}

void GridSlot::takeImage() {
    if (slotImage) return;
    engine::Image* img = getComponent<engine::Image>();
    if (!img) img = gameObject()->addComponent<engine::Image>();
    img->setColor(engine::Color::clear());
    slotImage = img;
}

void GridSlot::SetGridPosition(int x, int y) {
    gridPosition = {x, y};
    gameObject()->setName("GridSlot_" + std::to_string(x) + "_" + std::to_string(y));
}

void GridSlot::SetOccupied(bool occupied) {
    // The flag changes first: when a cell is freed, the guard in SetSlotState would otherwise
    // still see it as occupied and refuse Normal.
    isOccupied = occupied;
    SetSlotState(occupied ? SlotState::Occupied : SlotState::Normal);
}

void GridSlot::SetSlotState(SlotState state) {
    if (state != SlotState::Occupied && isOccupied) return;
    currentState = state;
    if (!slotImage) slotImage = getComponent<engine::Image>();
    if (!slotImage) {
        engine::Log::error("❌ GridSlot " + gameObject()->name() + " has no Image component!");
        return;
    }
    slotImage->setColor(colorOf(state));
}

bool GridSlot::CanPlaceItem(const ItemData* item) const {
    return !isOccupied && item && item->IsValid();
}

engine::Color GridSlot::colorOf(SlotState state) {
    switch (state) {
        case SlotState::Available:
            return {0, 1, 0, 0.3f};
        case SlotState::Unavailable:
            return {1, 0, 0, 0.3f};
        case SlotState::Occupied:
            // Alpha 0 makes an occupied cell as invisible as a normal one.
            return {0.5f, 0.5f, 0.5f, 0};
        case SlotState::Normal:
        default:
            return {0, 0, 0, 0};
    }
}

engine::Color GridSlot::HexToColor(const std::string& hex, float alpha) {
    return HouseDecorationManager::HexToColor(hex, alpha);
}
