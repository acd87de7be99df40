/*
 * Writes a placed item to JSON and reads it back under the same six keys, which must stay alike in
 * both methods. Reading overwrites every field, so the default floor of 1 gives way to whatever
 * readInt returns.
 */
#include "house/PlacedItemSaveData.h"

#include "house/HouseSaveData.h"

engine::Json PlacedItemSaveData::toJson() const {
    engine::Json j;
    j["itemIndex"] = itemIndex;
    j["gridX"] = gridX;
    j["gridY"] = gridY;
    j["floor"] = floor;
    j["worldPosX"] = worldPosX;
    j["worldPosY"] = worldPosY;
    return j;
}

PlacedItemSaveData PlacedItemSaveData::fromJson(const nlohmann::json& j) {
    PlacedItemSaveData p;
    p.itemIndex = HouseSaveData::readInt(j, "itemIndex");
    p.gridX = HouseSaveData::readInt(j, "gridX");
    p.gridY = HouseSaveData::readInt(j, "gridY");
    p.floor = HouseSaveData::readInt(j, "floor");
    p.worldPosX = HouseSaveData::readFloat(j, "worldPosX");
    p.worldPosY = HouseSaveData::readFloat(j, "worldPosY");
    return p;
}
