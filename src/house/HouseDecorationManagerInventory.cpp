// The house's stock of each catalogue item: filling it, the inventory bar's
// refresh, returning a removed item, the change list a save carries and its
// application at a load, the reset of the house, save-and-exit and the guided
// first decoration that rides on every save.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "foundation/SaveStore.h"
#include "house/EditorText.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseManager.h"
#include "house/InventoryItem.h"
#include "house/InventoryTracker.h"
#include "story/DialogueSystem.h"

using engine::GameObject;
using engine::Log;

namespace {
using namespace editor_text;
// Takes the first of an item's names and gives an empty string for an item without one, so the log
// lines below can use it unchecked.
std::string name0(const DecoItemDataMng::Item& it) {
    return it.Name.empty() ? std::string() : it.Name[0];
}
// A missing bar yields an empty list, so the callers' loops simply don't run. Callers treat a
// position in this list as a position in the catalogue: entry 2 shows DecoItems[2], so the order
// of the bar's entries has to match the catalogue's.
std::vector<Tovrin::InventoryItem*> barEntries(GameObject* bar) {
    return bar ? bar->getComponentsInChildren<Tovrin::InventoryItem>()
               : std::vector<Tovrin::InventoryItem*>{};
}
}  // namespace

// Rebuilds both lists from the catalogue: full stock, nothing marked as placed. Each list ends
// with one element per catalogue entry, the equal size RestoreItemToInventory insists on. Counts
// lowered by placing are lost here, so saved changes have to be applied after this call.
void HouseDecorationManager::FixInventoryCountsNow() {
    Log::info("🔧 Fixing inventory counts from DecoItemDataMng...");
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    if (!cat) {
        Log::warning("⚠️ DecoItemDataMng.DecoItems is null, cannot fix inventory");
        return;
    }
    // Cleared only once the catalogue is known to exist; without it the old lists stay as they
    // were.
    decoItemCounts.clear();
    decoItemPlaces.clear();
    for (size_t i = 0; i < cat->DecoItems.size(); ++i) {
        const auto& it = cat->DecoItems[i];
        decoItemCounts.push_back(it.count);
        decoItemPlaces.push_back(false);
        Log::info("🔧 Item[" + n(static_cast<int>(i)) + "]: Index=" + n(it.Index) + ", Name=" + name0(it) +
                  ", Count=" + n(it.count));
    }
    Log::info("✅ Inventory initialized: " + n(static_cast<int>(cat->DecoItems.size())) + " items");
}

// Gives existing bar entries their item data and count, pairing them by position, and creates no
// entries. The shorter side sets the limit: with 5 entries and 3 catalogue items, entries 3 and 4
// are left untouched.
void HouseDecorationManager::InitializeInventory() {
    Log::info("🎮 InitializeInventory called");
    GameObject* bar = inventoryGrid.get();
    if (!bar) return;
    std::vector<Tovrin::InventoryItem*> entries = barEntries(bar);
    Log::info("📦 Found " + n(static_cast<int>(entries.size())) + " existing inventory UI items");
    int len = GetDecoItemsCount();
    for (int i = 0; i < static_cast<int>(entries.size()) && i < len; ++i) {
        Tovrin::InventoryItem* e = entries[static_cast<size_t>(i)];
        if (!e) {
            Log::warning("⚠️ existingItems[" + n(i) + "] is null");
            continue;
        }
        // Caught per entry, so one that throws is logged and the loop still reaches the rest.
        try {
            const DecoItemDataMng::Item* it = GetDecoItem(i);
            e->SetItemData(ConvertDecoItemToItemData(it));
            // The live count wins over the catalogue's: an item with a stock of 3 and one piece
            // placed shows 2. The catalogue's number is used only while decoItemCounts has no
            // element for this position.
            e->UpdateCount(i < static_cast<int>(decoItemCounts.size())
                               ? decoItemCounts[static_cast<size_t>(i)]
                               : it->count);
            Log::info("📦 Initialized inventory item[" + n(i) + "]: Index=" + n(it->Index) +
                      ", Name=" + name0(*it) + ", count: " + n(it->count));
        } catch (const std::exception& ex) {
            Log::error("❌ Error initializing inventory item[" + n(i) + "]: " + ex.what());
        }
    }
}

// Sends just the numbers to the bar; the item data must already have come from
// InitializeInventory. The tracker is left alone, which is the difference from UpdateInventoryUI.
void HouseDecorationManager::UpdateInventoryUIWithoutSave() {
    GameObject* bar = inventoryGrid.get();
    if (!bar) return;
    std::vector<Tovrin::InventoryItem*> entries = barEntries(bar);
    Log::info("📦 Updating " + n(static_cast<int>(entries.size())) + " inventory UI items");
    // The smallest of the three sizes keeps i valid in every list: 6 entries, 5 catalogue items
    // and 4 counts refresh positions 0 to 3.
    int len = std::min(
        {static_cast<int>(entries.size()), GetDecoItemsCount(), static_cast<int>(decoItemCounts.size())});
    for (int i = 0; i < len; ++i) {
        Tovrin::InventoryItem* e = entries[static_cast<size_t>(i)];
        if (!e) {
            Log::warning("⚠️ inventoryItems[" + n(i) + "] is null");
            continue;
        }
        try {
            e->UpdateCount(decoItemCounts[static_cast<size_t>(i)]);
            Log::info("📦 Updated inventory UI for item " + n(i) +
                      ": count = " + n(decoItemCounts[static_cast<size_t>(i)]));
        } catch (const std::exception& ex) {
            Log::error("❌ Error updating inventory item[" + n(i) + "]: " + ex.what());
        }
    }
    // The bar's entries are shown by now: the guide's pointer can sit on its entry.
    GuideBarEntry();
}

// The tracker is addressed by an item's catalogue Index while decoItemCounts goes by position, so
// each position is translated through GetDecoItem. Without a tracker the bar is still refreshed.
void HouseDecorationManager::UpdateInventoryUI() {
    UpdateInventoryUIWithoutSave();
    InventoryTracker* t = InventoryTracker::Instance.get();
    if (!t) return;
    for (int i = 0; i < GetDecoItemsCount() && i < static_cast<int>(decoItemCounts.size()); ++i)
        t->UpdateItemCount(GetDecoItem(i)->Index, decoItemCounts[static_cast<size_t>(i)]);
}

// Puts one unit back into stock, then passes the new count to the bar and the tracker. Call it
// once per removed piece, since every call adds one, and before the save, so that the change list
// carries the raised count.
void HouseDecorationManager::RestoreItemToInventory(const ItemData* d) {
    if (!d) {
        Log::error("❌ itemData is null in RestoreItemToInventory");
        return;
    }
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    if (!cat) {
        Log::error("❌ decoItems or decoItemCounts is null in RestoreItemToInventory");
        return;
    }
    // The position found in the catalogue is used directly on decoItemCounts below, so lists of
    // different length are refused before any count changes.
    if (cat->DecoItems.size() != decoItemCounts.size()) {
        Log::error("❌ Mismatch in RestoreItemToInventory: decoItems.Count=" +
                   n(static_cast<int>(cat->DecoItems.size())) +
                   ", decoItemCounts.Count=" + n(static_cast<int>(decoItemCounts.size())));
        return;
    }
    int i = cat->GetDecoItemArrayNum(d->Index);
    if (i < 0) {
        Log::error("❌ Could not find item with Index " + n(d->Index) + " in DecoItems for restoration");
        return;
    }
    Log::info("🔍 Found item at index " + n(i) + ": " + name0(cat->DecoItems[static_cast<size_t>(i)]));
    int old = decoItemCounts[static_cast<size_t>(i)];
    int now = old + 1;
    decoItemCounts[static_cast<size_t>(i)] = now;
    Log::info("📦 Restored " + d->name0() + " to inventory. Count: " + n(old) + " → " + n(now));
    UpdateSpecificInventoryItem(i, now);
    if (InventoryTracker* t = InventoryTracker::Instance.get()) {
        t->UpdateItemCount(d->Index, now);
        Log::info("🔄 InventoryTracker updated on restore: Item " + n(d->Index) + " → " + n(now));
    }
    startRoutine(ForceUpdateInventoryUI(i, now));
}

// Lists each item whose count differs from the catalogue stock, with the new count itself and not
// the difference: a stock of 3 with two placed gives (Index, 1). Items at full stock are left out,
// which works because ApplyLoadedInventoryData starts from full stock.
std::vector<InventoryChangeData> HouseDecorationManager::GetCurrentInventoryChanges() {
    Log::info("🔍 Calculating inventory changes directly from current state...");
    std::vector<InventoryChangeData> out;
    if (DecoItemDataMng* cat = DecoItemDataMng::instance()) {
        for (size_t i = 0; i < cat->DecoItems.size() && i < decoItemCounts.size(); ++i) {
            const auto& it = cat->DecoItems[i];
            int c = it.count, v = decoItemCounts[i];
            if (v != c) {
                out.emplace_back(it.Index, v);
                Log::info("📦 DIRECT CHANGE: Item " + n(it.Index) + " (" + name0(it) + ") " + n(c) + " → " +
                          n(v));
            }
        }
    }
    // Makes this more than a read: each call may mark pieces as placed, move the guide's pointer
    // and, once, start the story's next line. The list is already built by then, and the check
    // doesn't alter the counts.
    CheckGuidedDecoration();
    Log::info("📦 Total direct changes found: " + n(static_cast<int>(out.size())));
    return out;
}

// Infers placement from the stock: a catalogue count of 2 with 1 left means a piece stands in the
// house, while an item with a stock of 0 is never marked. Flags are addressed by the item's Index,
// counts by position. It only sets flags; a count that goes back up doesn't clear one here.
void HouseDecorationManager::markPlacedItems() {
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    if (!cat) return;
    for (size_t i = 0; i < cat->DecoItems.size() && i < decoItemCounts.size(); ++i) {
        const auto& it = cat->DecoItems[i];
        if (it.count >= 1 && decoItemCounts[i] < it.count && it.Index >= 0 &&
            it.Index < static_cast<int>(decoItemPlaces.size()))
            decoItemPlaces[static_cast<size_t>(it.Index)] = true;
    }
}

void HouseDecorationManager::ApplyLoadedInventoryData(const std::vector<InventoryChangeData>& changes) {
    Log::info("🔄 Applying loaded inventory data with " + n(static_cast<int>(changes.size())) + " changes");
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    if (cat) {
        // Full stock first, because the list names only the items that differ. It also makes
        // applying the same list twice end in the same counts.
        for (size_t i = 0; i < cat->DecoItems.size() && i < decoItemCounts.size(); ++i)
            decoItemCounts[i] = cat->DecoItems[i].count;
        for (const auto& c : changes) {
            int i = cat->GetDecoItemArrayNum(c.itemIndex);
            // A record for an item the catalogue doesn't know is skipped and the others still
            // apply. If an item appears twice, the later record wins, as counts are assigned and
            // not added.
            if (i < 0 || i >= static_cast<int>(decoItemCounts.size())) continue;
            int old = decoItemCounts[static_cast<size_t>(i)];
            // A damaged record must not leave a negative stock.
            int count = c.newCount < 0 ? 0 : c.newCount;
            if (count != c.newCount)
                Log::warning("⚠️ Saved count " + n(c.newCount) + " of item " + n(c.itemIndex) +
                             " raised to 0");
            decoItemCounts[static_cast<size_t>(i)] = count;
            Log::info("📦 Applied change: Item " + n(c.itemIndex) + " (" + n(old) + " → " + n(count) + ")");
        }
    }
    startRoutine(refreshAfterLoad());
    // A layout saved with the guided pieces placed (the game stopped before the
    // story could move on) completes the guide here, not at the next save.
    CheckGuidedDecoration();
    Log::info("✅ Loaded inventory data applied successfully");
}

// Runs at the end of the frame and reads the counts then, so it shows whatever they have become by
// that time. InitializeInventory comes first because entries need their item data; the second call
// sends the counts again and places the guide's pointer.
engine::Routine HouseDecorationManager::refreshAfterLoad() {
    co_await engine::endOfFrame();
    InitializeInventory();
    UpdateInventoryUIWithoutSave();
    Log::info("🔄 Inventory UI updated after load");
}

// Adds a listener without removing earlier ones, so a second call on the same button would make
// one click reset twice.
void HouseDecorationManager::SetupUI() {
    engine::Button* b = resetButton.get();
    if (!b) return;
    // The listener holds a Ref and checks it at the click, so a button that outlives the manager
    // does nothing.
    engine::Ref<HouseDecorationManager> self(this);
    b->onClick.addListener([self] {
        if (HouseDecorationManager* m = self.get()) m->ResetAllPlacedItems();
    });
}

// Compares object identity, not names, so it recognises a recorded piece whatever it is called.
bool HouseDecorationManager::IsPlacedItemObject(const GameObject* go) const {
    for (const auto& info : placedItemInfos)
        if (info && info->visualObject.get() == go) return true;
    return false;
}

// Destroys the placed pieces on every floor and forgets their records. A child counts as a piece
// by its name prefix or by its record; other children of the containers stay. Stock and grid cells
// are not touched, so ResetAllPlacedItems restores those itself.
void HouseDecorationManager::ClearAllDragedItems() {
    if (DragObjects.empty()) {
        Log::error("❌ DragObjects is null!");
        return;
    }
    int total = 0;
    for (size_t f = 0; f < DragObjects.size(); ++f) {
        GameObject* c = DragObjects[f].get();
        if (!c) continue;
        int removed = 0;
        // Counts down so that a child leaving the list can't shift the ones still to be visited.
        for (int k = c->childCount() - 1; k >= 0; --k) {
            GameObject* child = c->child(k);
            if (!child) continue;
            if (child->name().rfind("PlacedItem_", 0) == 0 || IsPlacedItemObject(child)) {
                engine::destroy(child);
                ++removed;
            }
        }
        if (removed > 0)
            Log::info("🗑️ Removed " + n(removed) + " items from floor " + n(static_cast<int>(f) + 1));
        total += removed;
    }
    // Has to follow the loops, because IsPlacedItemObject looks the children up in these records.
    placedItemInfos.clear();
    Log::info("🗑️ Removed " + n(total) + " placed items from DragObjects");
}

// Changes the numbers only. The bar and the tracker keep their old values until they are updated,
// and the placed flags stay as they are.
void HouseDecorationManager::RestoreOriginalInventoryCounts() {
    Log::info("📦 Restoring original inventory counts...");
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    if (!cat) {
        Log::error("❌ decoItems or decoItemCounts is null!");
        return;
    }
    for (size_t i = 0; i < cat->DecoItems.size() && i < decoItemCounts.size(); ++i) {
        int old = decoItemCounts[i];
        decoItemCounts[i] = cat->DecoItems[i].count;
        Log::info("📦 Restored item[" + n(static_cast<int>(i)) + "] " + name0(cat->DecoItems[i]) + ": " +
                  n(old) + " → " + n(decoItemCounts[i]));
    }
    Log::info("📦 Inventory counts restored to original values");
}

// Sends every count and then hands the same counts over as the tracker's original state. Run it
// while the counts equal the full stock, as the reset does; otherwise a partly used stock would be
// passed as the original.
void HouseDecorationManager::UpdateInventoryTracker() {
    InventoryTracker* t = InventoryTracker::Instance.get();
    if (!t) {
        Log::warning("⚠️ InventoryTracker.Instance is null");
        return;
    }
    Log::info("📦 Updating InventoryTracker with restored counts...");
    for (int i = 0; i < GetDecoItemsCount() && i < static_cast<int>(decoItemCounts.size()); ++i)
        t->UpdateItemCount(GetDecoItem(i)->Index, decoItemCounts[static_cast<size_t>(i)]);
    t->SetOriginalInventoryState(GetDecoItemsAsItemData(), decoItemCounts);
    Log::info("📦 InventoryTracker updated successfully");
}

// The order matters: pieces go first, then the counts return to full stock, and only then are the
// tracker and bar updated from them. The save comes last so that it records the emptied house.
void HouseDecorationManager::ResetAllPlacedItems() {
    Log::info("🔄 Starting reset process...");
    ClearAllDragedItems();
    RestoreOriginalInventoryCounts();
    ResetAllGridSlotsToNormal();
    HideRemoveButton();
    UpdateInventoryTracker();
    UpdateInventoryUIWithoutSave();
    if (Tovrin::HouseManager* h = Tovrin::HouseManager::Instance.get()) h->SaveCurrentHouseData();
    Log::info("✅ Reset completed successfully!");
}

// Resets at once if there is at least one record; with none, nothing is changed or saved.
void HouseDecorationManager::ResetWithConfirmation() {
    Log::info("🤔 Reset confirmation requested...");
    if (!placedItemInfos.empty())
        ResetAllPlacedItems();
    else
        Log::info("📭 No items to reset");
}

void HouseDecorationManager::SavePlacedItems() {
    Log::info("Items saved!");
    Log::info("Total placed items: " + n(static_cast<int>(placedItemInfos.size())));
    for (const auto& info : placedItemInfos)
        if (info && info->itemData)
            Log::info("Saved: " + info->itemData->name0() + " at position " + info->gridPosition.str());
    // Once the guided decoration is complete, leaving also empties the house. A stored DialogIndex
    // of 6 or less becomes 5 (both 2 and 6 do), while 7 or more is kept. The values are flushed
    // before the reset and the scene change.
    if (isCompleteFirstDeco) {
        if (SaveStore::fetchInt("DialogIndex", 0) <= 6) SaveStore::storeInt("DialogIndex", 5);
        SaveStore::storeInt("Way", 0);
        SaveStore::flush();
        ResetAllPlacedItems();
    }
    engine::SceneManager::loadScene("Main");
}
