/*
 * Rebuilds the placed items of a house as plain scene objects from its saved record. Each load
 * clears the earlier display, works out how many floors are built, reads the record and handles
 * its items in saved order. An item is shown only if the catalogue knows it and it passes a replay
 * of the placement rules on floor, bounds, owned count and free cells. The occupied cells and
 * shown counts live in members that belong to one load and are reset with the displayed objects.
 */
#include "house/MainSceneItemDisplayManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/SaveStore.h"
#include "house/EditorText.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseSaveData.h"
#include "house/PlacedItemSaveData.h"

using editor_text::n;
using engine::Log;

namespace {

// Searches the catalogue in order and returns the first match, or null when there is no catalogue
// or no such Index. The pointer refers into the catalogue's own list.
const DecoItemDataMng::Item* catalogueEntry(int index) {
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    if (!cat) return nullptr;
    for (const DecoItemDataMng::Item& it : cat->DecoItems)
        if (it.Index == index) return &it;
    return nullptr;
}

// Whether the saved text is a record with a list of placed items at all; a
// record that is not JSON, or whose members are damaged, is a failure of the
// read itself (thrown by the reader).
bool holdsPlacedItems(const std::string& text) {
    // This parse throws on text that is not JSON, and the caller's catch logs it. An empty list
    // passes; so does a member of another type, such as 5, which the full reader then refuses.
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) return false;
    auto it = j.find("placedItems");
    return it != j.end() && !it->is_null();
}

// Items left out are named up to this many; the rest are counted in one line.
constexpr int kLeftOutLines = 10;

}  // namespace

void MainSceneItemDisplayManager::debugLog(const std::string& line) const {
    if (showDebugInfo) Log::info(line);
}

void MainSceneItemDisplayManager::start() {
    LoadAndDisplayAllHouseItems();
}

void MainSceneItemDisplayManager::LoadAndDisplayAllHouseItems() {
    Log::info("🏠 Loading and displaying all house items...");
    LoadAndDisplayHouseItems(0);
}

void MainSceneItemDisplayManager::RefreshAllItems() {
    LoadAndDisplayAllHouseItems();
}

void MainSceneItemDisplayManager::LoadAndDisplayHouseItems(int houseNumber) {
    debugLog("🏠 Loading items for house " + n(houseNumber) + "...");
    // Clearing comes before the lookup, so a house without a record ends up showing nothing rather
    // than the previous items.
    ClearAllItems();
    const std::string key = "HouseData_" + n(houseNumber);
    if (!SaveStore::contains(key)) {
        debugLog("📂 No saved data found for house " + n(houseNumber));
        return;
    }
    // As the editor, which offers the floors of the house's level (kept to its built floors).
    builtFloors_ = std::clamp(std::max(SaveStore::fetchInt("House_" + n(houseNumber) + "_Level", 1),
                                       SaveStore::fetchInt("House" + n(houseNumber) + "_nowFloor", 1)),
                              1, HouseDecorationManager::kDefaultMaxFloors);
    try {
        const std::string text = SaveStore::fetchText(key, "");
        if (!holdsPlacedItems(text)) {
            Log::warning("⚠️ Invalid save data for house " + n(houseNumber));
            return;
        }
        // The whole record is read before the first item goes up, so a damaged member anywhere
        // means that no item is shown.
        HouseSaveData data = HouseSaveData::fromJsonText(text);
        for (const PlacedItemSaveData& element : data.placedItems)
            DisplayItem(element, houseNumber);
        // With 13 items left out, DisplayItem has named 10 and this line reports the other 3.
        if (leftOut_ > kLeftOutLines)
            Log::warning("⚠️ " + n(leftOut_ - kLeftOutLines) + " more saved items of house " +
                         n(houseNumber) + " could not have been placed; not shown");
        debugLog("✅ Displayed " + n(static_cast<int>(data.placedItems.size())) + " items for house " +
                 n(houseNumber));
    } catch (const std::exception& e) {
        // What was already put up stays.
        Log::error("❌ Failed to load house " + n(houseNumber) + " items: " + e.what());
    }
}

// The bookkeeping must be reset together with the objects: with old cells still marked, a reload
// would find its own items' places taken and leave them out. References whose object is already
// gone are skipped.
void MainSceneItemDisplayManager::ClearAllItems() {
    for (const engine::Ref<engine::GameObject>& o : displayedItems)
        if (o) engine::destroy(o.get());
    displayedItems.clear();
    taken_.clear();
    shownOf_.clear();
    leftOut_ = 0;
    debugLog("🗑️ Cleared all displayed items");
}

void MainSceneItemDisplayManager::DisplayItem(const PlacedItemSaveData& element, int /*houseNumber*/) {
    Log::info("🔍 Loading item with Index: " + n(element.itemIndex));
    ItemDataPtr item = FindItemDataByIndex(element.itemIndex);
    if (!item) {
        Log::warning("⚠️ ItemData not found for index " + n(element.itemIndex));
        return;
    }
    Log::info("🔍 Found ItemData: " + item->name0() + " (Index: " + n(item->Index) + ")");
    // A true result has already reserved the cells and counted the copy, so this is asked once per
    // saved element.
    if (!placeable(element, *item)) {
        if (++leftOut_ <= kLeftOutLines)
            Log::warning("⚠️ " + item->name0() + " at (" + n(element.gridX) + ", " + n(element.gridY) +
                         ") on floor " + n(element.floor) + " could not have been placed; not shown");
        return;
    }
    // The saved world position is used as it stands; the grid cell only decides whether the item
    // is shown.
    engine::Vec3 p{element.worldPosX, element.worldPosY, 0};
    engine::GameObject* o = CreateItemObject(*item, p);
    if (!o) return;
    displayedItems.emplace_back(o);
    debugLog("📦 Displayed " + item->name0() + " at " + editor_text::vec3(p));
}

// Applies the placement rules to one saved element and, on success, records it as placed. Elements
// are judged in saved order, so of two that overlap the first is shown and the second left out. A
// refusal changes neither the cells nor the number of copies shown.
bool MainSceneItemDisplayManager::placeable(const PlacedItemSaveData& element, const ItemData& item) {
    constexpr int w = HouseDecorationManager::kDefaultGridWidth;
    constexpr int h = HouseDecorationManager::kDefaultGridHeight;
    constexpr int floors = HouseDecorationManager::kDefaultMaxFloors;
    // As the editor's load: a floor below 1 counts as floor 1.
    const int floor = std::max(element.floor, 1);
    if (floor > builtFloors_) return false;
    // A size below 1 counts as one cell, so such an item still occupies a place.
    const int iw = std::max(item.gridWidth, 1), ih = std::max(item.gridHeight, 1);
    // In 64 bits: a saved cell may be anywhere in the 32-bit range.
    const int64_t x0 = element.gridX, y0 = element.gridY;
    // The far edge may touch the grid's limit but not pass it: an item 2 wide fits at x = w - 2
    // and is refused at w - 1.
    if (x0 < 0 || y0 < 0 || x0 + iw > w || y0 + ih > h) return false;
    const DecoItemDataMng::Item* entry = catalogueEntry(item.Index);
    // No more copies are shown than the catalogue count: at a count of 2 the third is refused. An
    // Index not seen before starts at 0.
    if (!entry || shownOf_[item.Index] >= entry->count) return false;
    // The cells are allocated at the first item to get this far after a clear, one flat list per
    // floor.
    if (taken_.empty()) taken_.assign(floors, std::vector<bool>(w * h, false));
    std::vector<bool>& cells = taken_[static_cast<size_t>(floor - 1)];
    // Cells are numbered column by column: if h were 10, cell (2, 3) would be 2 * 10 + 3 = 23.
    auto at = [&](int64_t x, int64_t y) { return static_cast<size_t>(x * h + y); };
    // The whole footprint is checked before any cell is marked, so a refused item leaves no
    // partial marks to block later ones.
    for (int64_t x = x0; x < x0 + iw; ++x)
        for (int64_t y = y0; y < y0 + ih; ++y)
            if (cells[at(x, y)]) return false;
    for (int64_t x = x0; x < x0 + iw; ++x)
        for (int64_t y = y0; y < y0 + ih; ++y)
            cells[at(x, y)] = true;
    ++shownOf_[item.Index];
    return true;
}

ItemDataPtr MainSceneItemDisplayManager::FindItemDataByIndex(int index) const {
    const DecoItemDataMng::Item* entry = catalogueEntry(index);
    return entry ? ConvertToItemData(*entry) : nullptr;
}

ItemDataPtr MainSceneItemDisplayManager::ConvertToItemData(const DecoItemDataMng::Item& entry) const {
    return HouseDecorationManager::itemDataOf(entry);
}

engine::GameObject* MainSceneItemDisplayManager::CreateItemObject(const ItemData& item,
                                                                  engine::Vec3 position) {
    engine::GameObject* o = nullptr;
    if (displayItemTemplate) {
        o = engine::instantiate(displayItemTemplate);
        if (!o) return nullptr;
        o->transform()->setPosition(position);
        o->transform()->setRotation(engine::Quat::identity());
    } else {
        o = engine::GameObject::create("Item_" + item.name0());
        o->transform()->setPosition(position);
        o->addComponent<engine::SpriteRenderer>();
    }
    if (engine::GameObject* parent = itemContainer.get())
        o->transform()->setParent(parent->transform(), true);
    auto* picture = o->getComponent<engine::SpriteRenderer>();
    // An instance of the template may carry no SpriteRenderer; it is then returned as it is, with
    // no picture or sorting order set.
    if (!picture) return o;
    if (engine::Sprite* s = GetItemSprite(item)) {
        picture->setSprite(s);
    } else {
        // The tint makes an item without a picture stand out in the scene instead of going
        // unnoticed.
        picture->setColor(engine::Color::magenta());
        Log::warning("⚠️ No sprite found for " + item.name0());
    }
    picture->setSortingOrder(kDisplayOrder);
    return o;
}

// Prefers the item's own picture, then the catalogue's, then the catalogue thumbnail; null means
// that none of them exists.
engine::Sprite* MainSceneItemDisplayManager::GetItemSprite(const ItemData& item) const {
    if (item.Image) return item.Image.get();
    const DecoItemDataMng::Item* entry = catalogueEntry(item.Index);
    if (!entry) return nullptr;
    return entry->Image ? entry->Image.get() : entry->Thumb.get();
}
