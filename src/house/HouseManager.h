#pragma once
// The layout controller of the grid editor: which house is being edited, the
// save of its layout (placed items and item counts) as one JSON text under
// "HouseData_" + house number after every change, on a house switch and at
// once when the application is paused or loses focus, and the load of it when
// the scene opens or the house changes. Saves are skipped while a load runs and
// before the scene's first load has ended; a record that cannot be read is
// kept as it is until the player changes that house's layout.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "house/ItemData.h"
#include "house/PlacedItemSaveData.h"
#include "hub/DecoItemDataMng.h"

namespace engine {
class Button;
}
class HouseDecorationManager;
class InventoryTracker;

namespace Tovrin {

class HouseManager : public engine::Behaviour {
  public:
    static constexpr const char* kKeyPrefix = "HouseData_";

    // The first live manager; a later copy destroys its own object.
    static inline engine::Ref<HouseManager> Instance;

    int currentHouseNumber = 0;
    engine::Ref<HouseDecorationManager> decorationManager;
    engine::Ref<InventoryTracker> inventoryTracker;
    bool isSavingBlocked = false;
    engine::Ref<engine::GameObject> houseButtonContainer;
    std::vector<engine::Ref<engine::Button>> houseButtons;
    engine::Ref<engine::Button> moreButton;
    engine::Ref<engine::GameObject> DragGuide;
    int currentProgressNum = 0;

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool hasFocus) override;

    // After a change of the layout: saves it (and lets a refused record be replaced).
    void SaveCurrentHouseData();
    void SwitchToHouse(int house);
    void SelectHouse(int house);
    void LoadHouseData(int house);
    void BackToMain();
    void RefreshHouseButtons();
    void OpenMoreMenu();
    void ConfirmAction();
    void SetupHouseButtons();
    void InitializeUI();
    void ClearCurrentPlacements();
    ItemDataPtr FindItemDataByIndex(int index) const;
    ItemDataPtr ConvertToItemData(const DecoItemDataMng::Item* item) const;
    std::vector<ItemDataPtr> GetDecoItemsAsItemData() const;
    void ResetToDefaultInventory();

    // Whether the scene's first load has ended (saves wait for it).
    bool firstLoadEnded() const { return firstLoadEnded_; }
    static std::string keyOf(int house) { return kKeyPrefix + std::to_string(house); }

  private:
    engine::Routine WaitAndLoadInitialData();
    engine::Routine DelayedInventoryUIUpdate();
    void LoadHouseDataInternal(int house);
    void RestorePlacedItems(const std::vector<PlacedItemSaveData>& items);
    // A save that is not a change of the layout (switch, pause, focus).
    void saveUnchanged(const char* why);
    void write();
    bool firstLoadEnded_ = false;
    bool keepRecord_ = false;  // the shown house's record was refused and nothing changed since
};

}  // namespace Tovrin
