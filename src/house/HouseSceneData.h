#pragma once
// The hand-over of the house scene as one record. Nothing in the game uses it.
class HouseSceneData {
  public:
    int selectedHouseNumber = 0;
    int selectedFloor = -1;
    int currentLevel = 1;

    HouseSceneData() = default;
    HouseSceneData(int house, int floor, int level)
        : selectedHouseNumber(house), selectedFloor(floor), currentLevel(level) {}

    // "SelectedHouseNumber", "SelectedFloor", "SelectedHouseLevel", then a flush.
    void Save() const;
    // The same keys with defaults 0, -1 and 1.
    void Load();
};
