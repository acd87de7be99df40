/*
 * Lays the saved ownership and novelty flags over the authored entries, then answers lookups and
 * sale tests from the same lists. The overlay runs in the late update, is retried on later frames
 * while it throws, and stays off behind isLoaded once it has succeeded. Lookups go by an entry's
 * Index, not its place in the list, and report a miss by a sentinel instead of throwing.
 */
#include "hub/DecoItemDataMng.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/Persistent.h"
#include "foundation/SaveStore.h"
#include "hub/MainManager.h"

namespace {

// Scans from the front, so among duplicates the first wins: with Index values 5, 9, 9, id 9 gives
// position 1.
template <class Entry>
int firstPosition(const std::vector<Entry>& list, int id) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Index == id) return static_cast<int>(i);
    return -1;
}

// Copies the saved flags of one list into its entries and returns how many are for sale.
template <class Entry>
int overlay(std::vector<Entry>& list, const char* typeKey, const char* newKey) {
    int forSale = 0;
    for (Entry& e : list) {
        // Index 12 in the furniture list reads "DecoItemInFurniture12_Type" and
        // "isNewItemInFurniture12".
        std::string index = std::to_string(e.Index);
        e.Type = SaveStore::fetchInt(std::string(typeKey) + index + "_Type", 0);
        // The saved flag is inverted: a missing key or 0 means the entry is still new.
        e.isNew = SaveStore::fetchInt(std::string(newKey) + index, 0) == 0;
        // Must come after Type is set above, because the sale test reads it.
        if (DecoItemDataMng::isForSale(e)) ++forSale;
    }
    return forSale;
}

}  // namespace

DecoItemDataMng* DecoItemDataMng::instance() {
    return foundation::persistentInstance(registered_);
}

void DecoItemDataMng::awake() {
    // The first catalogue keeps its overlaid flags; a later copy goes.
    if (!foundation::registerPersistent(registered_, this)) return;
    isLoaded = false;
}

void DecoItemDataMng::lateUpdate() {
    if (isLoaded) return;
    try {
        LoadItemsData();
    } catch (const std::exception& e) {
        // Counts stay 0 and the overlay is tried again after the next frame.
        engine::Log::error(std::string("LoadItemsData Failed (") + e.what() + ")");
        return;
    }
    isLoaded = true;
    if (MainManager* hub = MainManager::Instance.get()) {
        // The shop countdowns use slots 0 and 1; a list that already has slots keeps its handles.
        if (hub->m_workingTimer.empty()) hub->m_workingTimer.resize(2);
    }
}

void DecoItemDataMng::LoadItemsData() {
    PickableItemCountFurniture = 0;
    PickableItemCountWall = 0;
    PickableItemCountRoof = 0;
    int furniture = overlay(DecoItems, "DecoItemInFurniture", "isNewItemInFurniture");
    int walls = overlay(WallItems, "DecoItemInWall", "isNewItemInWall");
    int roofs = overlay(RoofItems, "DecoItemInRoof", "isNewItemInRoof");
    // Published only after all three overlays return, so a throw in the last one still leaves
    // every count at 0.
    PickableItemCountFurniture = furniture;
    PickableItemCountWall = walls;
    PickableItemCountRoof = roofs;
}

bool DecoItemDataMng::isForSale(const Item& item) {
    // Either currency is enough: Price 0 with JewelPrice 5 counts while the entry is unlocked and
    // its Type is 0.
    return (item.Price > 0 || item.JewelPrice > 0) && !item.isLock && item.Type == 0;
}

bool DecoItemDataMng::isForSale(const Roof& roof) {
    return (roof.Price > 0 || roof.JewelPrice > 0) && !roof.isLock && roof.Type == 0;
}

int DecoItemDataMng::GetDecoItemArrayNum(int id) const {
    return firstPosition(DecoItems, id);
}
int DecoItemDataMng::GetWallItemArrayNum(int id) const {
    return firstPosition(WallItems, id);
}
int DecoItemDataMng::GetRoofItemArrayNum(int id) const {
    return firstPosition(RoofItems, id);
}

int DecoItemDataMng::GetDecoItemCategory(int id) const {
    int i = firstPosition(DecoItems, id);
    // Category 0 is a real furniture category, so a miss has to be -1 here.
    return i < 0 ? -1 : DecoItems[static_cast<size_t>(i)].Category;
}

int DecoItemDataMng::GetDecoItemGridWidth(int id) const {
    int i = firstPosition(DecoItems, id);
    return i < 0 ? 0 : DecoItems[static_cast<size_t>(i)].gridWidth;
}

int DecoItemDataMng::GetDecoItemGridHeight(int id) const {
    int i = firstPosition(DecoItems, id);
    return i < 0 ? 0 : DecoItems[static_cast<size_t>(i)].gridHeight;
}
