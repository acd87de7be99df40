#pragma once
// House levels: which decorative objects a house shows and which pictures its
// side walls wear, by the saved level "House_{0}_Level". One copy lives in
// "Main" (the village's sprites) and one in "House" (the editor's images),
// told apart by isHouseScene.
//
// For now only the registration and the raise the hub calls are here; the
// level records are applied once the house levels land.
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
        std::string houseName;  // not read
        std::vector<engine::Ref<engine::GameObject>> initObject;
        std::vector<engine::Ref<engine::GameObject>> level1Object;
        std::vector<engine::Ref<engine::GameObject>> level2Object;
        engine::Ref<engine::GameObject> LeftSildeWall;
        engine::Ref<engine::GameObject> RighttSildeWall;
        std::vector<engine::Ref<engine::Sprite>> level1Sprites;
        std::vector<engine::Ref<engine::Sprite>> level2Sprites;
        int currentLevel = 1;
        int maxLevel = 1;
        int selectedFloor = -1;
    };

    // The first live manager registered; a later copy is not registered and stays.
    static inline engine::Ref<HouseBuildingManager> Instance;

    std::vector<HouseData> houses;
    bool isHouseScene = false;

    void awake() override;

    // Raises house n one level and saves it; false when it cannot.
    bool UpgradeHouse(int n);
};
