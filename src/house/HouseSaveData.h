#pragma once
// The saved layout of one house: its placed items and the items whose count
// differs from the catalogue, stored as pretty-printed JSON under
// "HouseData_" + house number with the members in this order.
#include <string>
#include <vector>

#include "engine/Json.h"
#include "house/InventoryChangeData.h"
#include "house/PlacedItemSaveData.h"

class HouseSaveData {
  public:
    struct FloorItemCount {
        int floor = 0;
        int itemCount = 0;
        FloorItemCount() = default;
        FloorItemCount(int f, int n) : floor(f), itemCount(n) {}
    };

    int houseNumber = 0;
    int houseLevel = 0;  // always 0
    std::vector<PlacedItemSaveData> placedItems;
    std::vector<InventoryChangeData> inventoryChanges;
    std::vector<FloorItemCount> floorItemCounts;  // always empty
    std::string saveTime;                         // local "yyyy-MM-dd HH:mm:ss", read by nothing

    // saveTime is the device's local time now.
    HouseSaveData();

    std::string toJsonText() const;
    // Reads a record written by toJsonText (any spacing). A text that is not
    // JSON, or a record with a member missing or of the wrong type, throws
    // std::runtime_error saying which, so nothing of it is applied.
    static HouseSaveData fromJsonText(const std::string& text);

    static int readInt(const nlohmann::json& j, const char* member);
    static float readFloat(const nlohmann::json& j, const char* member);
};
