#pragma once
// One item of a house whose count differs from the catalogue count.
#include "engine/Json.h"

class InventoryChangeData {
  public:
    int itemIndex = 0;  // catalogue Index
    int newCount = 0;   // the item's count in this house

    InventoryChangeData() = default;
    InventoryChangeData(int index, int count) : itemIndex(index), newCount(count) {}

    engine::Json toJson() const;
    // Throws std::runtime_error naming the member that is missing or of the wrong type.
    static InventoryChangeData fromJson(const nlohmann::json& j);
};
