/*
 * Keeps a level for each house and turns it into shown objects and side-wall pictures. At start
 * the village copy restores every house from its saved level, while the house scene's copy
 * restores just the house that was handed over, with its floor. Level and floor changes all end in
 * apply, which limits the level before anything is shown. SetHouseLevel and SelectFloor also write
 * to SaveStore and flush at once, so the other scene's copy can read the result.
 */
#include "hub/HouseBuildingManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/SaveStore.h"

using engine::Log;

namespace {

// A side wall is a world sprite in the village and may be an image on a canvas.
void dress(const engine::Ref<engine::GameObject>& wall, engine::Sprite* picture) {
    // An unset or vanished wall is skipped, and an object with neither component stays unchanged.
    engine::GameObject* go = wall.get();
    if (!go) return;
    if (auto* r = go->getComponent<engine::SpriteRenderer>()) r->setSprite(picture);
    if (auto* img = go->getComponent<engine::Image>()) img->setSprite(picture);
}

void showAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on) {
    for (const auto& o : objects)
        if (engine::GameObject* go = o.get()) go->setActive(on);
}

}  // namespace

// ---------------------------------------------------------------- one house's record

void HouseBuildingManager::HouseData::apply(int level) {
    // With maxLevel 2, a level of 5 becomes 2 and a level of 0 or -3 becomes 1.
    currentLevel = level < 1 ? 1 : std::min(level, maxLevel);
    // Hiding comes first, so an object listed both here and under the level ends up shown.
    showAll(initObject, false);
    const std::vector<engine::Ref<engine::GameObject>>* objects = nullptr;
    const std::vector<engine::Ref<engine::Sprite>>* sprites = nullptr;
    if (currentLevel == 2) {
        objects = &level2Object;
        sprites = &level2Sprites;
    } else if (currentLevel == 1) {
        objects = &level1Object;
        sprites = &level1Sprites;
    } else {
        // A level of 3 or more has no lists: initObject is hidden by now, but the walls keep their
        // pictures.
        return;
    }
    // The other level's objects stay as they are: a raised house keeps its level-1 look too.
    showAll(*objects, true);
    // A list with one picture dresses the left wall and leaves the right one as it was.
    if (sprites->size() >= 1) dress(LeftSildeWall, (*sprites)[0].get());
    if (sprites->size() >= 2) dress(RighttSildeWall, (*sprites)[1].get());
}

void HouseBuildingManager::HouseData::SetLevel(int level) {
    apply(level);
}

void HouseBuildingManager::HouseData::SetLevelWithFloorSelection(int level, int floor) {
    selectedFloor = floor;
    apply(level);
}

// ---------------------------------------------------------------- the manager

std::string HouseBuildingManager::levelKey(int n) {
    return "House_" + std::to_string(n) + "_Level";
}

std::string HouseBuildingManager::selectedFloorKey(int n) {
    return "House_" + std::to_string(n) + "_SelectedFloor";
}

void HouseBuildingManager::awake() {
    // A registration whose scene is gone reads as empty, so the new scene's copy takes over.
    if (!Instance) Instance = this;
}

void HouseBuildingManager::start() {
    if (!isHouseScene) {
        for (HouseData& house : houses) {
            int level = SaveStore::fetchInt(levelKey(house.houseNumber), 1);
            Log::info(std::to_string(house.houseNumber) + "savedLevel : " + std::to_string(level));
            house.SetLevel(level);
        }
        return;
    }
    int n = SaveStore::fetchInt("SelectedHouseNumber", 0);
    int floor = SaveStore::fetchInt("SelectedFloor", -1);
    HouseData* house = GetHouse(n);
    if (!house) return;
    int level = SaveStore::fetchInt(levelKey(house->houseNumber), 1);
    house->SetLevelWithFloorSelection(level, floor);
    Log::info("🏠 House Scene: Loaded House " + std::to_string(n) + ", Level " + std::to_string(level) +
              ", Floor " + std::to_string(floor));
}

HouseBuildingManager::HouseData* HouseBuildingManager::GetHouse(int n) {
    // The pointer leads into the vector, so it must not be held across a change to houses.
    for (HouseData& house : houses)
        if (house.houseNumber == n) return &house;
    return nullptr;
}

bool HouseBuildingManager::UpgradeHouse(int n) {
    HouseData* house = GetHouse(n);
    // currentLevel is already limited, so the level passed on is at most maxLevel: 1 of 2 saves 2,
    // and 2 of 2 is refused.
    if (!house || house->currentLevel >= house->maxLevel) return false;
    SetHouseLevel(n, house->currentLevel + 1);
    return true;
}

void HouseBuildingManager::SetHouseLevel(int n, int level) {
    HouseData* house = GetHouse(n);
    if (!house) return;
    house->SetLevel(level);
    Log::info(std::to_string(n) + "savedLevel : " + std::to_string(level));
    // The saved number may exceed maxLevel, as start passes it through apply again: a saved 5
    // loads as 2 when maxLevel is 2.
    SaveStore::storeInt(levelKey(n), level);
    SaveStore::flush();
}

int HouseBuildingManager::GetHouseLevel(int n) {
    HouseData* house = GetHouse(n);
    return house ? house->currentLevel : 1;
}

void HouseBuildingManager::SetHouseLevelWithFloor(int n, int level, int floor) {
    if (HouseData* house = GetHouse(n)) house->SetLevelWithFloorSelection(level, floor);
}

void HouseBuildingManager::SelectFloor(int n, int floor) {
    HouseData* house = GetHouse(n);
    if (!house) return;
    house->SetLevelWithFloorSelection(house->currentLevel, floor);
    SaveStore::storeInt(selectedFloorKey(n), floor);
    SaveStore::flush();
}
