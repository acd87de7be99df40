/*
 * Handles a shop tile's button, its bought look and the owned state of the catalogue entry behind
 * it. A category picks one of three catalogue lists, with 0 and 1 sharing the furniture list, and
 * the entry is then found by its Index. Selecting a tile hands an unowned entry to the hub, while
 * an owned one only gets its bought look again. Ownership lives both in the loaded catalogue and
 * in the save, so marking an entry changes the two together.
 */
#include "hub/Mall_Item.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SaveStore.h"
#include "hub/DecoItemDataMng.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"

namespace {

// The "new" key family of an entry's category; null for an unknown category.
const char* newKey(int entryCategory) {
    switch (entryCategory) {
        case 0:
        case 1:
            return "isNewItemInFurniture";
        case 2:
            return "isNewItemInWall";
        case 3:
            return "isNewItemInRoof";
        default:
            return nullptr;
    }
}

template <class Entry>
Entry* byIndex(std::vector<Entry>& list, int id) {
    // Matches the Index field, not the position in the list; the first match wins. The pointer
    // refers into the vector and must not be kept across a change of its size.
    for (Entry& e : list)
        if (e.Index == id) return &e;
    return nullptr;
}

// Owned in memory and in the save; the kind's count of entries for sale
// drops only when the entry was counted in it.
template <class Entry>
bool own(Entry* entry, const char* typeKey, int& forSaleCount) {
    // Any Type other than 0 counts as owned. Leaving here keeps a repeated call from lowering the
    // count twice.
    if (!entry || entry->Type != 0) return false;
    // Asked before Type changes, so the answer describes the entry as it was while unowned.
    bool counted = DecoItemDataMng::isForSale(*entry);
    entry->Type = 1;
    // Index 7 of the wall list, for example, is saved under "DecoItemInWall7_Type".
    SaveStore::storeInt(std::string(typeKey) + std::to_string(entry->Index) + "_Type", 1);
    SaveStore::flush();
    if (counted && forSaleCount > 0) --forSaleCount;
    return true;
}

void setSprite(const engine::Ref<engine::Image>& img, const engine::Ref<engine::Sprite>& sprite) {
    if (engine::Image* i = img.get()) i->setSprite(sprite.get());
}

}  // namespace

void Mall_Item::SelectItem() {
    MainManager* hub = MainManager::Instance.get();
    if (!hub) return;
    // An entry owned already is not offered again.
    if (isOwned(category, index)) {
        showPurchased();
        return;
    }
    hub->selectecMallItem = dynamic_cast<engine::RectTransform*>(transform());
    hub->SelectMallItem(category, index);
    // The stored 1 means seen, despite the key's wording: category 2 with index 7 writes 1 to
    // "isNewItemInWall7". An unknown category has no key and saves nothing.
    if (const char* key = newKey(category)) {
        SaveStore::storeInt(key + std::to_string(index), 1);
        SaveStore::flush();
    }
}

void Mall_Item::showPurchased() {
    if (MainManager* hub = MainManager::Instance.get()) {
        // The bought look is element 1, so a list with fewer than two sprites leaves that
        // background as it is.
        if (hub->imgMallitemBg.size() > 1) setSprite(imgItemBg, hub->imgMallitemBg[1]);
        if (hub->imgMallitemThumbBg.size() > 1) setSprite(imgThumbBg, hub->imgMallitemThumbBg[1]);
    }
    hub::show(purchasedMarkObj, true);
    // Owned is no longer new.
    hub::show(newMarkObj, false);
}

void Mall_Item::ChangePurchased() {
    showPurchased();
    // The result is not needed: for an entry owned already the look is applied again and the save
    // stays untouched.
    markOwned(category, index);
}

bool Mall_Item::markOwned(int entryCategory, int entryIndex) {
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    if (!catalogue) return false;
    switch (entryCategory) {
        case 0:
        case 1:
            return own(byIndex(catalogue->DecoItems, entryIndex), "DecoItemInFurniture",
                       catalogue->PickableItemCountFurniture);
        case 2:
            return own(byIndex(catalogue->WallItems, entryIndex), "DecoItemInWall",
                       catalogue->PickableItemCountWall);
        case 3:
            return own(byIndex(catalogue->RoofItems, entryIndex), "DecoItemInRoof",
                       catalogue->PickableItemCountRoof);
        default:
            return false;
    }
}

bool Mall_Item::isOwned(int entryCategory, int entryIndex) {
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    if (!catalogue) return false;
    auto owned = [](const auto* entry) { return entry && entry->Type != 0; };
    switch (entryCategory) {
        case 0:
        case 1:
            return owned(byIndex(catalogue->DecoItems, entryIndex));
        case 2:
            return owned(byIndex(catalogue->WallItems, entryIndex));
        case 3:
            return owned(byIndex(catalogue->RoofItems, entryIndex));
        default:
            return false;
    }
}
