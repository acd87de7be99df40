#pragma once
// House levels: which decorative objects a house shows and which pictures its
// side walls wear, by the saved level "House_{0}_Level". One copy lives in
// "Main" (the village's sprites) and one in "House" (the house scene's
// pictures), told apart by isHouseScene.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}

class HouseBuildingManager : public engine::Behaviour {
  public:
    struct HouseData {
        int houseNumber = 0;
        std::string houseName;                                      // not read
        std::vector<engine::Ref<engine::GameObject>> initObject;    // hidden whenever a level is applied
        std::vector<engine::Ref<engine::GameObject>> level1Object;  // shown at level 1
        std::vector<engine::Ref<engine::GameObject>> level2Object;  // shown at level 2
        engine::Ref<engine::GameObject> LeftSildeWall;
        engine::Ref<engine::GameObject> RighttSildeWall;
        std::vector<engine::Ref<engine::Sprite>> level1Sprites;  // [0] left wall, [1] right wall
        std::vector<engine::Ref<engine::Sprite>> level2Sprites;
        int currentLevel = 1;
        int maxLevel = 1;
        int selectedFloor = -1;  // stored, not read

        // Applies a level to the house's world sprites.
        void SetLevel(int level);
        // Stores the floor, then applies a level to the house's pictures.
        void SetLevelWithFloorSelection(int level, int floor);

      private:
        void apply(int level);
    };

    // The first live manager registered; a later copy is not registered and stays.
    static inline engine::Ref<HouseBuildingManager> Instance;

    std::vector<HouseData> houses;
    bool isHouseScene = false;

    void awake() override;
    void start() override;

    // Raises house n one level and saves it; false when no record has n or it is at its top.
    bool UpgradeHouse(int n);
    // The first record with that house number, or nullptr.
    HouseData* GetHouse(int n);
    // Applies a level to house n and saves the level passed in.
    void SetHouseLevel(int n, int level);
    // currentLevel, 1 when no record has n.
    int GetHouseLevel(int n);
    // Applies a level with a floor to house n's pictures; nothing saved.
    void SetHouseLevelWithFloor(int n, int level, int floor);
    // Re-applies the current level with a floor and saves the floor.
    void SelectFloor(int n, int floor);

    static std::string levelKey(int n);
    static std::string selectedFloorKey(int n);
};
