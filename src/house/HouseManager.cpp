/*
 * Moves the placed items and stock counts of one house at a time between HouseDecorationManager
 * and a JSON record in SaveStore. start() resolves the collaborators, and a routine then waits for
 * the decoration manager before the first load; a house switch saves, clears, renumbers and loads,
 * in that order. Both kinds of save end in write(), which isSavingBlocked and firstLoadEnded_ can
 * refuse, while keepRecord_ holds back just the saves that no layout change caused. Catalogue
 * entries are turned into ItemData on the way in, and their counts serve as the default stock.
 */
#include "house/HouseManager.h"

#include <exception>
#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "foundation/SaveStore.h"
#include "house/CoordinateConverter.h"
#include "house/EditorText.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseSaveData.h"
#include "house/InventoryTracker.h"

namespace Tovrin {

using engine::Log;

namespace {
using namespace editor_text;
constexpr double kPollSeconds = 0.1;
constexpr double kFinalRefreshSeconds = 0.5;
}  // namespace

void HouseManager::awake() {
    // The comparison with this keeps the registered manager from destroying itself if awake runs
    // on it again.
    if (Instance && Instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    Instance = this;
}

// The house number is read before the routine starts, because that routine loads
// currentHouseNumber. Without a decoration manager the method returns early: no button is wired,
// no load starts, and firstLoadEnded_ stays false until LoadHouseData is called from elsewhere.
void HouseManager::start() {
    currentHouseNumber = SaveStore::fetchInt("SelectedHouseNumber", 0);
    if (!decorationManager) {
        decorationManager = engine::findObjectOfType<HouseDecorationManager>();
        if (!decorationManager) {
            Log::error("❌ HouseDecorationManager not found in scene!");
            return;
        }
        Log::info("✅ HouseDecorationManager found by the scene search");
    }
    if (!inventoryTracker) {
        inventoryTracker = engine::findObjectOfType<InventoryTracker>();
        if (!inventoryTracker) {
            Log::warning("⚠️ InventoryTracker not found, creating new one");
            inventoryTracker =
                engine::GameObject::create("InventoryTracker")->addComponent<InventoryTracker>();
        }
    }
    SetupHouseButtons();
    currentProgressNum = SaveStore::fetchInt("StoryProgress", 0);
    InitializeUI();
    // This lifts one of two barriers; write() still refuses until the routine's load has set
    // firstLoadEnded_.
    isSavingBlocked = false;
    Log::info("🔓 HouseManager initialized - saving enabled");
    startRoutine(WaitAndLoadInitialData());
}

// Polls because the load fills the manager's counts and grid, and ResetToDefaultInventory turns
// away a manager that is not initialized. The search is repeated while the reference is empty, and
// the wait has no time limit.
engine::Routine HouseManager::WaitAndLoadInitialData() {
    while (!decorationManager || !decorationManager->IsInitialized()) {
        co_await engine::seconds(kPollSeconds);
        if (!decorationManager) decorationManager = engine::findObjectOfType<HouseDecorationManager>();
    }
    Log::info("🏠 HouseDecorationManager initialized, loading house data...");
    // The number is read after the wait, so a house selected in the meantime is the one loaded.
    LoadHouseData(currentHouseNumber);
}

void HouseManager::SetupHouseButtons() {
    engine::GameObject* container = houseButtonContainer.get();
    if (!container) {
        Log::error("HouseButtonContainer is not assigned!");
        return;
    }
    int i = 0;
    for (engine::Button* b : container->getComponentsInChildren<engine::Button>()) {
        // The sibling index decides which house a button opens, so reordering the buttons in the
        // scene renumbers them. The counter i serves the log alone.
        int sibling = b->transform()->siblingIndex();
        // Clearing first lets RefreshHouseButtons run this again without one tap switching twice.
        // It also drops listeners from elsewhere, including those of InitializeUI on a button that
        // is in both lists.
        b->onClick.removeAllListeners();
        engine::Ref<HouseManager> self(this);
        b->onClick.addListener([self, sibling] {
            if (HouseManager* m = self.get()) m->SwitchToHouse(sibling);
        });
        Log::info("🏠 House button " + n(i) + " (sibling index: " + n(sibling) + ") connected to House " +
                  n(sibling));
        ++i;
    }
    Log::info("✅ Setup " + n(i) + " house buttons");
}

void HouseManager::RefreshHouseButtons() {
    Log::info("🔄 Refreshing house button connections...");
    SetupHouseButtons();
}

// Adds listeners without clearing old ones, so it is meant to run once, and after
// SetupHouseButtons, whose clearing would remove them from shared buttons.
void HouseManager::InitializeUI() {
    engine::Ref<HouseManager> self(this);
    for (size_t i = 0; i < houseButtons.size(); ++i) {
        int house = static_cast<int>(i);
        if (engine::Button* b = houseButtons[i].get())
            b->onClick.addListener([self, house] {
                if (HouseManager* m = self.get()) m->SelectHouse(house);
            });
    }
    if (engine::Button* more = moreButton.get())
        more->onClick.addListener([self] {
            if (HouseManager* m = self.get()) m->OpenMoreMenu();
        });
}

// Changes the number alone; SwitchToHouse is the method that also saves, clears and loads.
void HouseManager::SelectHouse(int house) {
    currentHouseNumber = house;
    Log::info("House Number " + n(house) + " selected!");
}

void HouseManager::OpenMoreMenu() {
    Log::info("Opening more menu...");
}

void HouseManager::ConfirmAction() {
    Log::info("Action confirmed!");
}

// The old layout is saved while currentHouseNumber still names it and its pieces still exist.
// Going from house 0 to 2 writes HouseData_0, empties the grid, sets the number to 2 and then
// reads HouseData_2; with the number changed first, the old layout would land under the new key.
void HouseManager::SwitchToHouse(int house) {
    if (house == currentHouseNumber) {
        Log::info("Already in house " + n(house));
        return;
    }
    Log::info("🏠 Switching from house " + n(currentHouseNumber) + " to house " + n(house));
    saveUnchanged("house switch");
    ClearCurrentPlacements();
    currentHouseNumber = house;
    LoadHouseData(house);
}

void HouseManager::ClearCurrentPlacements() {
    HouseDecorationManager* m = decorationManager.get();
    if (!m) return;
    // The visuals are destroyed before the list is cleared, because the entries hold the
    // references to them.
    for (auto& info : m->placedItemInfos)
        if (info) engine::destroy(info->visualObject);
    m->placedItemInfos.clear();
    m->ResetAllGridSlotsToNormal();
    m->HideRemoveButton();
    Log::info("🗑️ All current placements cleared");
}

void HouseManager::onApplicationPause(bool paused) {
    if (paused) saveUnchanged("pause");
}

void HouseManager::onApplicationFocus(bool hasFocus) {
    if (!hasFocus) saveUnchanged("focus loss");
}

void HouseManager::saveUnchanged(const char* why) {
    if (isSavingBlocked) return;
    if (!firstLoadEnded_) {
        Log::info(std::string("⏸️ Saving skipped on ") + why + " - the house's layout is not loaded yet");
        return;
    }
    // This test sets the path apart from SaveCurrentHouseData: after a failed load the layout on
    // show is not what the record holds, and a mere loss of focus must not write over it.
    if (keepRecord_) {
        Log::info(std::string("⏸️ Saving skipped on ") + why + " - the unreadable record of house " +
                  n(currentHouseNumber) + " is kept until its layout changes");
        return;
    }
    write();
}

void HouseManager::SaveCurrentHouseData() {
    // The flag drops only when write() will pass its two blocking guards. A call during a load
    // would otherwise release a refused record that nothing has replaced.
    if (!isSavingBlocked && firstLoadEnded_) keepRecord_ = false;
    write();
}

// Builds the whole record anew from the live placements, so a piece that was removed disappears
// from the store without a deletion step.
void HouseManager::write() {
    Log::info("💾 SaveCurrentHouseData called");
    if (isSavingBlocked) {
        Log::info("⏸️ Saving blocked - skipping save during load operation");
        return;
    }
    if (!firstLoadEnded_) {
        Log::info("⏸️ Saving blocked - the house's layout is not loaded yet");
        return;
    }
    HouseDecorationManager* m = decorationManager.get();
    if (!m) {
        Log::error("DecorationManager not found!");
        return;
    }
    HouseSaveData data;
    data.houseNumber = currentHouseNumber;
    for (const auto& info : m->placedItemInfos) {
        // An entry without item data has no Index to be found by on loading, so it is left out.
        if (!info || !info->itemData) continue;
        // The world position is derived from the cell for the record; RestorePlacedItems goes by
        // the cell and floor and does not read it back.
        engine::Vec3 p = CoordinateConverter::GridToWorldPosition(info->gridPosition, info->itemData.get(),
                                                                  currentHouseNumber);
        data.placedItems.emplace_back(info->itemData->Index, info->gridPosition, engine::Vec2{p.x, p.y},
                                      info->floor);
        Log::info("💾 Saved: " + info->itemData->name0() + " at Grid(" + n(info->gridPosition.x) + "," +
                  n(info->gridPosition.y) + ") Floor " + n(info->floor));
    }
    data.inventoryChanges = m->GetCurrentInventoryChanges();
    Log::info("💾 Saving " + n(static_cast<int>(data.inventoryChanges.size())) +
              " inventory changes (DIRECT)");
    std::string key = keyOf(currentHouseNumber);
    SaveStore::storeText(key, data.toJsonText());
    SaveStore::flush();
    Log::info("💾 Save completed. Data written to key: " + key);
    // The tracker commits after the flush, once the record has been handed to the store.
    if (InventoryTracker* t = inventoryTracker.get()) t->CommitChanges();
}

// The block spans the whole internal load, so a save triggered while pieces are being restored
// cannot replace the record with half a layout. firstLoadEnded_ is set even when there was no
// record or reading failed, since later edits must be savable.
void HouseManager::LoadHouseData(int house) {
    Log::info("🔄 LoadHouseData called for house " + n(house));
    isSavingBlocked = true;
    LoadHouseDataInternal(house);
    isSavingBlocked = false;
    firstLoadEnded_ = true;
}

void HouseManager::LoadHouseDataInternal(int house) {
    Log::info("🔄 Starting internal load for House " + n(house));
    std::string key = keyOf(house);
    // The flag belongs to the house being loaded, so the previous house's value must not carry
    // over.
    keepRecord_ = false;
    // For a house without a record the counts in memory may still be those of the previous house,
    // hence the reset to the catalogue's.
    if (!SaveStore::contains(key)) {
        Log::info("📂 No saved data found for house " + n(house) + " - using default state");
        ResetToDefaultInventory();
        return;
    }
    std::string text = SaveStore::fetchText(key, "");
    if (text.empty()) {
        Log::warning("⚠️ Empty JSON data for house " + n(house));
        return;
    }
    try {
        // The whole record is read before any of it is applied, so a damaged
        // one leaves the house empty rather than half restored.
        HouseSaveData data = HouseSaveData::fromJsonText(text);
        Log::info("📂 Loaded data: " + n(static_cast<int>(data.placedItems.size())) + " items, " +
                  n(static_cast<int>(data.inventoryChanges.size())) + " inventory changes");
        if (HouseDecorationManager* m = decorationManager.get()) {
            m->ApplyLoadedInventoryData(data.inventoryChanges);
            RestorePlacedItems(data.placedItems);
            startRoutine(DelayedInventoryUIUpdate());
        }
        if (InventoryTracker* t = inventoryTracker.get(); t && decorationManager)
            t->LoadHouseInventoryState(data.inventoryChanges, decorationManager->GetDecoItemsAsItemData(),
                                       decorationManager->decoItemCounts);
        Log::info("📂 House " + n(house) + " loaded successfully");
    } catch (const std::exception& e) {
        Log::error("❌ Failed to load house " + n(house) + " data: " + e.what());
        // Raised so that switch, pause and focus saves leave the refused text alone.
        keepRecord_ = true;
        ResetToDefaultInventory();
    }
    Log::info("🔓 Saving unblocked after load completion");
}

// Resumes after LoadHouseData has returned and saving is unblocked again, hence the refresh that
// does not save. The manager is resolved after the wait because it may be gone by then.
engine::Routine HouseManager::DelayedInventoryUIUpdate() {
    co_await engine::seconds(kFinalRefreshSeconds);
    if (HouseDecorationManager* m = decorationManager.get()) {
        Log::info("🔄 Final inventory UI update after load");
        m->UpdateInventoryUIWithoutSave();
    }
}

void HouseManager::RestorePlacedItems(const std::vector<PlacedItemSaveData>& items) {
    HouseDecorationManager* m = decorationManager.get();
    if (!m) {
        Log::error("❌ decorationManager is null in RestorePlacedItems");
        return;
    }
    // Pieces restored per catalogue Index: never more than the house's stock of it.
    std::unordered_map<int, int> restoredOf;
    for (const auto& saved : items) {
        ItemDataPtr item = FindItemDataByIndex(saved.itemIndex);
        if (!item) {
            Log::warning("❌ ItemData with index " + n(saved.itemIndex) + " not found!");
            continue;
        }
        // Floors count from 1, so a saved 0 or negative floor is restored on floor 1.
        int floor = saved.floor < 1 ? 1 : saved.floor;
        GridCell start{saved.gridX, saved.gridY};
        std::string at = "(" + n(start.x) + ", " + n(start.y) + ")";
        // An Index not seen yet starts at 0 here. With a count of 2 and three saved pieces that
        // fit, two are placed and the third is skipped.
        if (restoredOf[item->Index] >= item->count) {
            Log::warning("❌ Cannot place item " + item->name0() + " at " + at + " on floor " + n(floor) +
                         " during load: all " + n(item->count) + " of it are placed already");
            continue;
        }
        if (m->CanPlaceItemAtForLoad(start, item.get(), floor)) {
            // Counted only when the piece fits, so one refused for its cell leaves its stock to a
            // later one.
            ++restoredOf[item->Index];
            m->PlaceItemAt(start, item.get(), floor);
            m->CreateVisualItemAt(start, item, floor, -1);
            Log::info("✅ Restored item: " + item->name0() + " at " + at + " on floor " + n(floor));
        } else {
            Log::warning("❌ Cannot place item " + item->name0() + " at " + at + " on floor " + n(floor) +
                         " during load!");
        }
    }
}

// Searches by the catalogue's Index, not by list position, and the first match wins. Null means no
// catalogue, an empty one or no match, so callers must test the result.
ItemDataPtr HouseManager::FindItemDataByIndex(int index) const {
    Log::info("🔍 FindItemDataByIndex called with Index: " + n(index));
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    if (!cat) {
        Log::error("❌ DecoItemDataMng.instance.DecoItems is null");
        return nullptr;
    }
    if (cat->DecoItems.empty()) {
        Log::warning("⚠️ DecoItemDataMng.instance.DecoItems is empty");
        return nullptr;
    }
    for (size_t i = 0; i < cat->DecoItems.size(); ++i) {
        const auto& it = cat->DecoItems[i];
        if (it.Index != index) continue;
        Log::info("✅ Found DecoItem at list index [" + n(static_cast<int>(i)) + "] with Index " + n(index) +
                  ": " + (it.Name.empty() ? "" : it.Name[0]));
        return ConvertToItemData(&it);
    }
    Log::error("❌ No DecoItem found with Index " + n(index));
    Log::info("🔍 Available DecoItem Indices:");
    for (size_t i = 0; i < cat->DecoItems.size(); ++i) {
        const auto& it = cat->DecoItems[i];
        Log::info("  - List[" + n(static_cast<int>(i)) + "]: Index=" + n(it.Index) +
                  ", Name=" + (it.Name.empty() ? "" : it.Name[0]));
    }
    return nullptr;
}

ItemDataPtr HouseManager::ConvertToItemData(const DecoItemDataMng::Item* item) const {
    if (!item) {
        Log::error("❌ ConvertToItemData: decoItem is null");
        return nullptr;
    }
    ItemDataPtr d = HouseDecorationManager::itemDataOf(*item);
    Log::info("🔄 ConvertToItemData: Index=" + n(d->Index) + ", Name=" + d->name0() +
              ", HasImage=" + (d->Image ? "True" : "False"));
    return d;
}

// Keeps the catalogue's order, so position i here matches position i of DecoItems; without a
// catalogue the list is empty.
std::vector<ItemDataPtr> HouseManager::GetDecoItemsAsItemData() const {
    std::vector<ItemDataPtr> out;
    if (DecoItemDataMng* cat = DecoItemDataMng::instance())
        for (const auto& it : cat->DecoItems)
            out.push_back(ConvertToItemData(&it));
    return out;
}

void HouseManager::ResetToDefaultInventory() {
    HouseDecorationManager* m = decorationManager.get();
    if (!m || !m->IsInitialized()) {
        Log::warning("📦 Cannot reset inventory - DecorationManager not ready");
        return;
    }
    Log::info("📦 Resetting inventory to default state...");
    if (DecoItemDataMng* cat = DecoItemDataMng::instance()) {
        // Counts and catalogue entries are matched by position, not by Index, and the loop ends at
        // the shorter list: 5 entries with 3 counts set three.
        for (size_t i = 0; i < cat->DecoItems.size() && i < m->decoItemCounts.size(); ++i) {
            m->decoItemCounts[i] = cat->DecoItems[i].count;
            Log::info("📦 Reset item " + n(cat->DecoItems[i].Index) + ": → " + n(cat->DecoItems[i].count));
        }
    }
    m->UpdateInventoryUIWithoutSave();
    Log::info("📦 Inventory reset to default state");
}

void HouseManager::BackToMain() {
    // A DialogIndex up to 6, or a missing one, becomes 5: both 3 and 6 turn into 5, while 7 stays.
    if (SaveStore::fetchInt("DialogIndex", 0) <= 6) SaveStore::storeInt("DialogIndex", 5);
    SaveStore::storeInt("Way", 1);
    SaveStore::flush();
    engine::SceneManager::loadScene("Main");
}

}  // namespace Tovrin
