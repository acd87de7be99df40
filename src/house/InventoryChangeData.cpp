/*
 * Turns one changed count into a two-member JSON object and back, with HouseSaveData's reader
 * requiring both members to be 32-bit integers.
 */
#include "house/InventoryChangeData.h"

#include "house/HouseSaveData.h"

engine::Json InventoryChangeData::toJson() const {
    engine::Json j;
    j["itemIndex"] = itemIndex;
    j["newCount"] = newCount;
    return j;
}

InventoryChangeData InventoryChangeData::fromJson(const nlohmann::json& j) {
    InventoryChangeData c;
    c.itemIndex = HouseSaveData::readInt(j, "itemIndex");
    c.newCount = HouseSaveData::readInt(j, "newCount");
    return c;
}
