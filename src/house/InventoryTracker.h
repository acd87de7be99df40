#pragma once
// The house scene's mirror of item counts by catalogue Index. Nothing decides
// anything from it: it only writes what changed to the log.
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "house/InventoryChangeData.h"
#include "house/ItemData.h"

class InventoryTracker : public engine::Behaviour {
  public:
    // The first live tracker; a later copy destroys its own object.
    static inline engine::Ref<InventoryTracker> Instance;

    std::map<int, int> originalInventoryCounts;
    std::map<int, int> currentInventoryCounts;
    std::map<int, int> pendingChanges;
    bool hasUnsavedChanges = false;

    void awake() override;

    void SetOriginalInventoryState(const std::vector<ItemDataPtr>& items, const std::vector<int>& counts);
    void UpdateItemCount(int index, int newCount);
    void CommitChanges();
    void LoadHouseInventoryState(const std::vector<InventoryChangeData>& changes,
                                 const std::vector<ItemDataPtr>& items, const std::vector<int>& counts);
    void ForceSyncWithCurrentState(const std::vector<ItemDataPtr>& items, const std::vector<int>& counts);
    std::vector<InventoryChangeData> GetChangedItems() const;
    void LogCurrentChanges() const;
    void LogInventoryState(const std::string& context) const;
    void LogCurrentState() const;
    void ResetTracker();
    bool HasUnsavedChanges() const { return hasUnsavedChanges; }
};
