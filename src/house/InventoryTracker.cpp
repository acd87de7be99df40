/*
 * Keeps three maps of counts keyed by item Index: the baseline, the present counts and the pending
 * ones. Setting a baseline fills all three alike, updates write the present and pending maps, and
 * a commit copies pending counts into the baseline. Changes are found by comparing pending with
 * baseline, so a baseline has to be set before updates for the comparison to mean anything.
 * Progress is written to the log throughout.
 */
#include "house/InventoryTracker.h"
#include "house/EditorText.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

using engine::Log;

namespace {
using namespace editor_text;
}  // namespace

void InventoryTracker::awake() {
    if (Instance && Instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    Instance = this;
}

void InventoryTracker::SetOriginalInventoryState(const std::vector<ItemDataPtr>& items,
                                                 const std::vector<int>& counts) {
    originalInventoryCounts.clear();
    currentInventoryCounts.clear();
    pendingChanges.clear();
    // Items and counts are paired by position up to the shorter list: 3 items with 2 counts use
    // the first 2. Null items are skipped, yet they are part of the number logged below.
    size_t len = std::min(items.size(), counts.size());
    for (size_t i = 0; i < len; ++i) {
        if (!items[i]) continue;
        int k = items[i]->Index;
        // Pending starts as a full copy, not empty, so GetChangedItems finds no difference until a
        // count is updated. If two items share an Index, the later one's count stands.
        originalInventoryCounts[k] = currentInventoryCounts[k] = pendingChanges[k] = counts[i];
    }
    hasUnsavedChanges = false;
    Log::info("📦 Original inventory state set: " + n(static_cast<int>(len)) + " items");
    LogInventoryState("INITIAL");
}

void InventoryTracker::UpdateItemCount(int index, int newCount) {
    Log::info("🔍 InventoryTracker.UpdateItemCount called: Index=" + n(index) + ", NewCount=" + n(newCount));
    // The old count is looked up before the write so that the log line can show both values.
    auto it = currentInventoryCounts.find(index);
    if (it != currentInventoryCounts.end())
        Log::info("📦 Current state updated: Item " + n(index) + " (" + n(it->second) + " → " + n(newCount) +
                  ")");
    else
        Log::info("📦 New item added to current state: Item " + n(index) + " = " + n(newCount));
    currentInventoryCounts[index] = newCount;
    pendingChanges[index] = newCount;
    // The flag says that an update arrived, not that a count differs: setting an item back to its
    // baseline leaves it true while GetChangedItems returns nothing for that item.
    hasUnsavedChanges = true;
    Log::info("📦 Pending change recorded: Item " + n(index) + " = " + n(newCount));
    LogCurrentChanges();
}

void InventoryTracker::CommitChanges() {
    Log::info("🔄 InventoryTracker.CommitChanges() - Updating original state");
    // Pending entries are not erased. After the commit they equal the baseline, so they no longer
    // show up as changes. An old value of -1 in the log means the item had no baseline.
    for (const auto& [k, v] : pendingChanges) {
        auto it = originalInventoryCounts.find(k);
        int old = it != originalInventoryCounts.end() ? it->second : -1;
        originalInventoryCounts[k] = currentInventoryCounts[k] = v;
        Log::info("🔄 Committed: Item " + n(k) + " (" + n(old) + " → " + n(v) + ")");
    }
    hasUnsavedChanges = false;
    Log::info("📦 All pending changes committed to original state");
    Log::info("=== POST-COMMIT VERIFICATION ===");
    for (const auto& [k, v] : originalInventoryCounts)
        Log::info("  Original Item " + n(k) + ": " + n(v));
}

void InventoryTracker::LoadHouseInventoryState(const std::vector<InventoryChangeData>& changes,
                                               const std::vector<ItemDataPtr>& items,
                                               const std::vector<int>& counts) {
    Log::info("📂 Loading house inventory state with " + n(static_cast<int>(changes.size())) + " changes");
    // The order matters: the given counts become the baseline, the saved changes go on top, and
    // the commit makes the result the new baseline. With item 7 given as 3 and a saved change to
    // 1, the baseline ends at 1 and GetChangedItems returns nothing.
    SetOriginalInventoryState(items, counts);
    for (const auto& c : changes) {
        Log::info("📂 Applying loaded change: Item " + n(c.itemIndex) + " → " + n(c.newCount));
        UpdateItemCount(c.itemIndex, c.newCount);
    }
    CommitChanges();
    Log::info("📂 House inventory state loaded with " + n(static_cast<int>(changes.size())) + " changes");
}

void InventoryTracker::ForceSyncWithCurrentState(const std::vector<ItemDataPtr>& items,
                                                 const std::vector<int>& counts) {
    Log::info("🔄 Force syncing with current decoration manager state...");
    // The baseline is left alone, so differences from it can still be found. Items absent from the
    // lists drop out of pending but keep their entry in the present counts. The flag is set even
    // when no item was updated.
    pendingChanges.clear();
    size_t len = std::min(items.size(), counts.size());
    int updated = 0;
    for (size_t i = 0; i < len; ++i) {
        if (!items[i]) continue;
        currentInventoryCounts[items[i]->Index] = pendingChanges[items[i]->Index] = counts[i];
        ++updated;
    }
    hasUnsavedChanges = true;
    Log::info("🔄 Force sync completed: " + n(updated) + " items updated");
    LogCurrentChanges();
}

std::vector<InventoryChangeData> InventoryTracker::GetChangedItems() const {
    Log::info("=== INVENTORY TRACKER: Checking Changes ===");
    std::vector<InventoryChangeData> out;
    // An item without a baseline is reported whatever its count. With baseline {4: 2, 9: 1} and
    // pending {4: 2, 9: 0, 12: 1}, the result is 9 → 0 and 12 → 1, in rising Index order because
    // the map is sorted.
    for (const auto& [k, v] : pendingChanges) {
        auto it = originalInventoryCounts.find(k);
        if (it == originalInventoryCounts.end()) {
            Log::info("📦 NEW ITEM: Index " + n(k) + ", Count=" + n(v));
            out.emplace_back(k, v);
            continue;
        }
        Log::info("📊 Item " + n(k) + ": Original=" + n(it->second) + ", Current=" + n(v));
        if (it->second != v) {
            Log::info("📦 CHANGE DETECTED: Index " + n(k) + ", " + n(it->second) + " → " + n(v));
            out.emplace_back(k, v);
        }
    }
    Log::info("📦 Total changes found: " + n(static_cast<int>(out.size())));
    for (size_t i = 0; i < out.size(); ++i)
        Log::info("  [" + n(static_cast<int>(i)) + "] ItemIndex:" + n(out[i].itemIndex) +
                  ", NewCount:" + n(out[i].newCount));
    return out;
}

// Makes the same comparison as GetChangedItems but only logs it, leaving out entries equal to
// their baseline.
void InventoryTracker::LogCurrentChanges() const {
    Log::info("=== CURRENT PENDING CHANGES ===");
    for (const auto& [k, v] : pendingChanges) {
        auto it = originalInventoryCounts.find(k);
        if (it == originalInventoryCounts.end())
            Log::info("📝 PENDING NEW: Item " + n(k) + ": → " + n(v));
        else if (it->second != v)
            Log::info("📝 PENDING: Item " + n(k) + ": " + n(it->second) + " → " + n(v));
    }
    Log::info("=== END PENDING CHANGES ===");
}

void InventoryTracker::LogInventoryState(const std::string& context) const {
    Log::info("=== INVENTORY STATE (" + context + ") ===");
    Log::info("Original:");
    Log::info("Current:");
    Log::info("Pending:");
    Log::info("=== END STATE ===");
}

void InventoryTracker::LogCurrentState() const {
    LogInventoryState("MANUAL_CHECK");
    std::vector<InventoryChangeData> changes = GetChangedItems();
    Log::info("📊 Current changes: " + n(static_cast<int>(changes.size())));
    for (const auto& c : changes)
        Log::info("  - Item " + n(c.itemIndex) + ": " + n(c.newCount));
}

// With the baseline gone, each item updated afterwards is reported as new until
// SetOriginalInventoryState runs again.
void InventoryTracker::ResetTracker() {
    originalInventoryCounts.clear();
    currentInventoryCounts.clear();
    pendingChanges.clear();
    hasUnsavedChanges = false;
    Log::info("🔄 Inventory tracker reset");
}
