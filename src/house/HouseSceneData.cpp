/*
 * Copies the three selection numbers to and from SaveStore; Load overwrites all three fields, so
 * values set earlier do not survive it even when a key is absent.
 */
#include "house/HouseSceneData.h"

#include "foundation/SaveStore.h"

void HouseSceneData::Save() const {
    SaveStore::storeInt("SelectedHouseNumber", selectedHouseNumber);
    SaveStore::storeInt("SelectedFloor", selectedFloor);
    SaveStore::storeInt("SelectedHouseLevel", currentLevel);
    SaveStore::flush();
}

void HouseSceneData::Load() {
    selectedHouseNumber = SaveStore::fetchInt("SelectedHouseNumber", 0);
    selectedFloor = SaveStore::fetchInt("SelectedFloor", -1);
    currentLevel = SaveStore::fetchInt("SelectedHouseLevel", 1);
}
