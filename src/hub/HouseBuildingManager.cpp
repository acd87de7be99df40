/*
 * Registers a manager while none is live, and answers a raise with a warning and false, changing
 * nothing.
 */
#include "hub/HouseBuildingManager.h"

#include "engine/Log.h"

void HouseBuildingManager::awake() {
    if (!Instance) Instance = this;
}

bool HouseBuildingManager::UpgradeHouse(int n) {
    engine::Log::warning("HouseBuildingManager::UpgradeHouse(" + std::to_string(n) +
                         "): house levels have not arrived yet; nothing raised");
    return false;
}
