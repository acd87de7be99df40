#pragma once
// One placed item of a saved layout: its catalogue Index, start cell, floor
// (from 1) and the village position the village display draws it at.
#include "engine/Json.h"
#include "engine/Math.h"
#include "house/GridCell.h"

class PlacedItemSaveData {
  public:
    int itemIndex = 0;
    int gridX = 0;
    int gridY = 0;
    int floor = 1;
    float worldPosX = 0;
    float worldPosY = 0;

    PlacedItemSaveData() = default;
    PlacedItemSaveData(int index, GridCell start, int floor_)
        : itemIndex(index), gridX(start.x), gridY(start.y), floor(floor_) {}
    PlacedItemSaveData(int index, GridCell start, engine::Vec2 world, int floor_)
        : itemIndex(index),
          gridX(start.x),
          gridY(start.y),
          floor(floor_),
          worldPosX(world.x),
          worldPosY(world.y) {}

    void SetWorldPosition(engine::Vec3 p) {
        worldPosX = p.x;
        worldPosY = p.y;
    }
    engine::Vec3 GetWorldPosition() const { return {worldPosX, worldPosY, 0}; }

    engine::Json toJson() const;
    static PlacedItemSaveData fromJson(const nlohmann::json& j);
};
