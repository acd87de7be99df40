#pragma once
// House 0's furniture in the village: before the first frame of "Main" it
// reads house 0's saved layout and puts a picture at the village point stored
// with each placed item (computed when the layout was saved), drawn behind
// the village's buildings (order -4). Every display first removes the
// pictures of the previous one. No other house is shown; a damaged record
// shows nothing more and logs why. Only what the editor could have placed is
// shown: an item whose cells leave the editor's default grid or the floors
// the house has built, or overlap an earlier item's on the same floor, or beyond the house's stock
// of it (the catalogue count), is left out with a warning, so a record grown
// by hand to thousands of entries puts up no more than the grid holds.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "house/ItemData.h"
#include "hub/DecoItemDataMng.h"

namespace engine {
class Sprite;
}  // namespace engine

class PlacedItemSaveData;

class MainSceneItemDisplayManager : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> itemContainer;
    engine::Prefab displayItemTemplate;
    bool showDebugInfo = true;
    std::vector<engine::Ref<engine::GameObject>> displayedItems;

    void start() override;

    void LoadAndDisplayAllHouseItems();
    void LoadAndDisplayHouseItems(int houseNumber);
    void RefreshAllItems();
    void ClearAllItems();
    void DisplayItem(const PlacedItemSaveData& element, int houseNumber);
    ItemDataPtr FindItemDataByIndex(int index) const;
    engine::GameObject* CreateItemObject(const ItemData& item, engine::Vec3 position);
    engine::Sprite* GetItemSprite(const ItemData& item) const;
    ItemDataPtr ConvertToItemData(const DecoItemDataMng::Item& entry) const;

    // The drawing order of every displayed picture: behind the village's buildings.
    static constexpr int kDisplayOrder = -4;

  private:
    void debugLog(const std::string& line) const;
    // Whether the editor could have placed the element, given what this
    // display put up before it; takes its cells and one of its stock if so.
    bool placeable(const PlacedItemSaveData& element, const ItemData& item);

    // What the current display has put up: the taken cells per floor, and
    // how many of each catalogue Index.
    std::vector<std::vector<bool>> taken_;
    std::unordered_map<int, int> shownOf_;
    int leftOut_ = 0;
    // Floors the house shown has built (its level, or its floors when an older save lacks the level).
    int builtFloors_ = 1;
};
