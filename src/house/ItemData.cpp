/*
 * Answers questions about an item from its own fields; an empty Name list gives an empty string.
 */
#include "house/ItemData.h"

bool ItemData::IsValid() const {
    return static_cast<bool>(Thumb) && gridWidth > 0 && gridHeight > 0;
}

int ItemData::GetTotalGridSize() const {
    return gridWidth * gridHeight;
}

std::string ItemData::name0() const {
    return Name.empty() ? std::string() : Name[0];
}
