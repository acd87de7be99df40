// Set-up of the grid editor: the deferred initialisation, each floor's grid of
// cells and lines, the catalogue look-ups and the forced cell colouring.
#include "house/HouseDecorationManager.h"

#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "foundation/SaveStore.h"
#include "house/EditorText.h"
#include "house/HouseManager.h"
#include "hub/HouseBuildingManager.h"

using engine::Log;
using engine::RectTransform;
using engine::Vec2;

namespace {
using namespace editor_text;
// Shortest form of a size for the log: a width of 1208 prints as "1208", without the decimals f2
// would add.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
constexpr double kWaitStep = 0.1;
const engine::Color kLineColor{1, 1, 1, 0.45f};
}  // namespace

// The set-up goes on over later frames, so returning from here does not mean the editor is ready;
// isInitialized does.
void HouseDecorationManager::start() {
    Log::info("HouseDecorationManager Start called!");
    startRoutine(initialize());
    Log::info("HouseDecorationManager initialization complete!");
}

// Fills in only what is still missing, so the waiting loops of initialize can call it again and
// again.
void HouseDecorationManager::findCanvasAndCamera() {
    if (!canvas) {
        canvas = engine::Canvas::nearest(transform());
        if (!canvas) canvas = engine::findObjectOfType<engine::Canvas>();
    }
    // An overlay canvas has no camera of its own: the main camera stands in,
    // and screen points of the canvas are taken through the canvas itself.
    if (canvas && !uiCamera) uiCamera = canvas->worldCamera();
    if (!uiCamera) uiCamera = engine::Camera::main();
}

// Waits for canvas, camera and catalogue in turn, builds the grids and the floor UI, then opens a
// floor. The waits have no time limit: as long as one of the three is missing, nothing below is
// built and isInitialized stays false.
engine::Routine HouseDecorationManager::initialize() {
    co_await engine::endOfFrame();
    co_await engine::endOfFrame();
    while (!canvas) {
        findCanvasAndCamera();
        co_await engine::seconds(kWaitStep);
    }
    while (!uiCamera) {
        findCanvasAndCamera();
        co_await engine::seconds(kWaitStep);
    }
    Log::info("Canvas and Camera ready, proceeding with initialization");
    if (!DecoItemDataMng::instance()) {
        Log::error("❌ DecoItemDataMng.instance is null! Waiting for initialization...");
        while (!DecoItemDataMng::instance())
            co_await engine::seconds(kWaitStep);
        Log::info("✅ DecoItemDataMng.instance is now available");
    }
    // The catalogue object can exist before its entries do, so an empty list is waited out as
    // well.
    while (DecoItemDataMng::instance()->DecoItems.empty()) {
        Log::info("⏳ Waiting for DecoItems to load...");
        co_await engine::seconds(kWaitStep);
    }
    Log::info("✅ DecoItems loaded: " + n(GetDecoItemsCount()) + " items");
    FixInventoryCountsNow();
    // Sizes gridSlots; before this call slotAt gives null for every cell.
    InitializeMultiFloorGrids();
    SetupMultiFloorUI();
    CreateOrFindOverlays();
    SetupUI();
    UpdateFloorAvailability();
    UpdateFloorButtonAvailability();
    // f is a floor number from 1, its entry sits at f - 1, and the shorter of maxFloors and the
    // list ends the loop.
    for (int f = 1; f <= maxFloors && f <= static_cast<int>(DragObjects.size()); ++f) {
        engine::GameObject* d = DragObjects[f - 1].get();
        if (!d) continue;
        if (auto* g = d->getComponent<engine::CanvasGroup>()) {
            engine::destroy(g);
            Log::info("Removed CanvasGroup from DragObjects of floor " + n(f) + " on initialization");
        }
    }
    int selectedFloor = SaveStore::fetchInt("SelectedFloor", -1);
    int house = SaveStore::fetchInt("SelectedHouseNumber", 0);
    Log::info("🏠 Loaded from Main scene - House: " + n(house) + ", Floor: " + n(selectedFloor));
    // The saved floor counts only if the house has reached it: at level 2 a saved 2 opens floor 2,
    // while a saved 3 or the default -1 opens floor 1.
    int target = 1;
    if (selectedFloor >= 1 && selectedFloor <= GetCurrentBuildingLevel()) {
        target = selectedFloor;
        Log::info("🎯 Switching to selected floor: " + n(target));
    }
    SwitchToFloor(target);
    co_await engine::endOfFrame();
    UpdateAllFloorOverlays(target);
    Log::info("✅ Final check - Floor " + n(target) + " overlay states updated");
    if (IsGuidedDecorationStep()) StartForceColorMode(guideCellsA());
    // Set only after the floor is open and any forced colouring has begun, so IsInitialized()
    // covers all of that.
    isInitialized = true;
    GuideBarEntry();
}

// Gives level 1 when a manager or the house's record is missing, so that the first floor can still
// be built.
int HouseDecorationManager::GetCurrentBuildingLevel() const {
    HouseBuildingManager* levels = HouseBuildingManager::Instance.get();
    Tovrin::HouseManager* house = Tovrin::HouseManager::Instance.get();
    if (levels && house)
        if (const HouseBuildingManager::HouseData* d = levels->GetHouse(house->currentHouseNumber))
            return d->currentLevel;
    return 1;
}

GridSlot* HouseDecorationManager::slotAt(int fi, int x, int y) const {
    // The onGrid test is needed besides the size test: in a grid 5 high, (0, 5) would otherwise
    // land on index 5, which belongs to (1, 0).
    if (fi < 0 || fi >= static_cast<int>(gridSlots.size()) || !onGrid(x, y)) return nullptr;
    const auto& floor = gridSlots[fi];
    // Cells are stored column by column: with a height of 5, (3, 2) is at 3 * 5 + 2 = 17.
    size_t i = static_cast<size_t>(x) * static_cast<size_t>(gridHeight) + static_cast<size_t>(y);
    return i < floor.size() ? floor[i].get() : nullptr;
}

// Gives each floor a full list of empty cell references but builds only the floors the house has
// reached. At level 1 with two floors, both lists hold 70 entries and just the first is filled, so
// slotAt gives null on the second.
void HouseDecorationManager::InitializeMultiFloorGrids() {
    Log::info("🏢 Initializing multi-floor grids for " + n(maxFloors) + " floors");
    int level = GetCurrentBuildingLevel();
    int floors = maxFloors;
    // Fewer containers than maxFloors lower the count. An empty container list does not, and
    // CreateFloorGrid then logs an error for each floor it is asked to build.
    if (!gridContainers.empty() && static_cast<int>(gridContainers.size()) < floors)
        floors = static_cast<int>(gridContainers.size());
    gridSlots.assign(static_cast<size_t>(floors < 0 ? 0 : floors),
                     std::vector<engine::Ref<GridSlot>>(static_cast<size_t>(gridWidth * gridHeight)));
    for (int i = 0; i < std::min(level, floors); ++i)
        CreateFloorGrid(i);
}

// Rebuilds one floor from nothing: whatever the container holds is destroyed, then it is sized and
// given new cells and lines. The floor's list in gridSlots must exist beforehand for the new cells
// to be recorded.
void HouseDecorationManager::CreateFloorGrid(int i) {
    RectTransform* c =
        i >= 0 && i < static_cast<int>(gridContainers.size()) ? gridContainers[i].get() : nullptr;
    if (!c) {
        Log::error("❌ GridContainer for floor " + n(i + 1) + " not assigned!");
        return;
    }
    const std::string& name = c->gameObject()->name();
    Log::info("🗿 Creating grid for floor " + n(i + 1) + " using: " + name);
    int cleared = c->childCount();
    // Relies on destroy taking the child out of the container at once; if the removal were
    // deferred, the count would not fall and the loop would not end.
    while (c->childCount() > 0)
        engine::destroy(c->getChild(0)->gameObject());
    Log::info("Cleared " + n(cleared) + " existing grid objects from " + name);
    float W = static_cast<float>(gridWidth), H = static_cast<float>(gridHeight);
    // Each direction has one line more than it has cells: 14 cells of 82 with 15 lines of 4 make
    // 1208, and 5 cells with 6 lines make 434.
    Vec2 size{W * slotSize + (W + 1) * lineThickness, H * slotSize + (H + 1) * lineThickness};
    c->setSizeDelta(size);
    Log::info("Grid background size set to: " + num(size.x) + " x " + num(size.y) + " for " + name);
    CreateFloorGridSlots(i, c);
    // Made after the cells, so the lines come later among the container's children.
    CreateGridLines(c);
    Log::info("✅ Floor " + n(i + 1) + " grid created successfully");
}

void HouseDecorationManager::CreateFloorGridSlots(int i, RectTransform* c) {
    Log::info("🏗️ Creating GridSlots for floor " + n(i + 1));
    float s = slotSize, t = lineThickness, W = static_cast<float>(gridWidth),
          H = static_cast<float>(gridHeight);
    int ok = 0, failed = 0;
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            try {
                auto* go = engine::GameObject::create<RectTransform>(
                    "GridSlot_F" + n(i + 1) + "_" + n(x) + "_" + n(y), c);
                auto* rt = static_cast<RectTransform*>(go->transform());
                // Offsets are taken from the container's centre to the cell's centre, in steps of
                // s + t. With the default sizes the columns run from -559 to 559, 86 apart.
                float px = s / 2 + (s + t) * static_cast<float>(x) - (W * s + (W - 1) * t) / 2;
                // Row 0 is the top one, so py falls as y grows: from 172 for row 0 to -172 for row
                // 4.
                float py = (H * s + (H - 1) * t) / 2 - (s + t) * static_cast<float>(y) - s / 2;
                rt->setCentered({s, s}, {px, py});
                // The image is added before GridSlot, so that the slot finds this one instead of
                // adding its own.
                go->addComponent<engine::Image>()->setColor(engine::Color::clear());
                GridSlot* slot = go->addComponent<GridSlot>();
                // This also renames the object, so the floor number in the name given at creation
                // does not last.
                slot->SetGridPosition(x, y);
                if (i < static_cast<int>(gridSlots.size()))
                    gridSlots[i][static_cast<size_t>(x * gridHeight + y)] = slot;
                // Reading the cell back through slotAt checks the stored entry, not just the
                // object: a floor without a list in gridSlots counts its cells as failed.
                if (slotAt(i, x, y))
                    ++ok;
                else
                    ++failed;
            } catch (const std::exception& e) {
                // One failing cell is logged and counted, and the loops carry on with the next.
                Log::error("❌ Exception creating GridSlot at Floor " + n(i + 1) + ", (" + n(x) + ", " + n(y) +
                           "): " + e.what());
                ++failed;
            }
        }
    }
    Log::info("📊 Floor " + n(i + 1) + " GridSlot creation result: " + n(ok) + " success, " + n(failed) +
              " failed");
}

// Draws one line more than there are columns and rows, so the grid is closed on all sides. With
// the default sizes the first vertical line is centred at -602 and 4 wide, ending at -600, exactly
// where the first cell begins.
void HouseDecorationManager::CreateGridLines(RectTransform* c) {
    float s = slotSize, t = lineThickness, W = static_cast<float>(gridWidth),
          H = static_cast<float>(gridHeight);
    auto line = [c](const std::string& name, Vec2 size, Vec2 pos) {
        auto* go = engine::GameObject::create<RectTransform>(name, c);
        static_cast<RectTransform*>(go->transform())->setCentered(size, pos);
        auto* img = go->addComponent<engine::Image>();
        img->setColor(kLineColor);
        // Lines only frame the cells; taps and drops go to what lies under them.
        img->setRaycastTarget(false);
    };
    for (int k = 0; k <= gridWidth; ++k)
        line("VerticalLine_" + n(k), {t, H * s + (H + 1) * t},
             {t / 2 + (s + t) * static_cast<float>(k) - (W * s + (W + 1) * t) / 2, 0});
    // Horizontal lines are 1200 wide against the grid's 1208, so they stop at the inner edges of
    // the two outer vertical lines.
    for (int k = 0; k <= gridHeight; ++k)
        line("HorizontalLine_" + n(k), {W * s + (W - 1) * t, t},
             {0, (H * s + (H + 1) * t) / 2 - (s + t) * static_cast<float>(k) - t / 2});
}

// Clears highlights only: SetSlotState refuses Normal on an occupied cell, so cells under placed
// items keep their state. Cells that are not built are passed over.
void HouseDecorationManager::ResetFloorGridSlots(int i) {
    if (i < 0 || i >= maxFloors || gridSlots.empty()) {
        Log::warning("⚠️ Invalid floor index for reset: " + n(i));
        return;
    }
    for (int x = 0; x < gridWidth; ++x)
        for (int y = 0; y < gridHeight; ++y)
            if (GridSlot* s = slotAt(i, x, y)) s->SetSlotState(GridSlot::SlotState::Normal);
    Log::info("🧹 Reset floor " + n(i + 1) + " grid slots to Normal state");
}

void HouseDecorationManager::ResetCurrentFloorGridSlots() {
    // Floors are numbered from 1, their grids from 0.
    ResetFloorGridSlots(currentFloor - 1);
}

// Reads six hexadecimal digits, with or without a leading '#', in either case of letter. Any other
// input is logged and gives plain white, and the alpha argument is then not used.
engine::Color HouseDecorationManager::HexToColor(const std::string& text, float alpha) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6) {
        Log::error("Invalid hex color format: " + hex);
        return engine::Color::white();
    }
    int rgb[3];
    for (int k = 0; k < 3; ++k) {
        int v = 0;
        for (int d = 0; d < 2; ++d) {
            char ch = hex[static_cast<size_t>(k * 2 + d)];
            int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
            if (digit < 0) {
                Log::error("Failed to parse hex color " + hex + ": '" + std::string(1, ch) +
                           "' is not a hexadecimal digit");
                return engine::Color::white();
            }
            // Two digits make one channel: "80" gives 8 * 16 + 0 = 128, which becomes about 0.5
            // after the division by 255.
            v = v * 16 + digit;
        }
        rgb[k] = v;
    }
    return {static_cast<float>(rgb[0]) / 255.0f, static_cast<float>(rgb[1]) / 255.0f,
            static_cast<float>(rgb[2]) / 255.0f, alpha};
}

int HouseDecorationManager::GetDecoItemsCount() const {
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    return cat ? static_cast<int>(cat->DecoItems.size()) : 0;
}

// Takes the place in the list, not the entry's Index. The pointer leads into the catalogue's own
// vector, so it should not be kept across a change of that list.
const DecoItemDataMng::Item* HouseDecorationManager::GetDecoItem(int position) const {
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    if (!cat || position < 0 || position >= static_cast<int>(cat->DecoItems.size())) return nullptr;
    return &cat->DecoItems[static_cast<size_t>(position)];
}

ItemDataPtr HouseDecorationManager::ConvertDecoItemToItemData(const DecoItemDataMng::Item* item) const {
    if (!item) {
        Log::error("❌ ConvertDecoItemToItemData: decoItem is null");
        return nullptr;
    }
    return itemDataOf(*item);
}

// The count is copied as it stands now; later changes to the catalogue's count do not reach this
// object, nor the other way round.
ItemDataPtr HouseDecorationManager::itemDataOf(const DecoItemDataMng::Item& entry) {
    auto d = std::make_shared<ItemData>();
    d->Index = entry.Index;
    d->Name = entry.Name;
    d->Image = entry.Image;
    d->Thumb = entry.Thumb;
    d->gridWidth = entry.gridWidth;
    d->gridHeight = entry.gridHeight;
    d->Type = entry.Type;
    d->count = entry.count;
    return d;
}

// Keeps the catalogue's order, so element i belongs to GetDecoItem(i). An absent catalogue gives
// an empty list.
std::vector<ItemDataPtr> HouseDecorationManager::GetDecoItemsAsItemData() const {
    std::vector<ItemDataPtr> out;
    for (int i = 0; i < GetDecoItemsCount(); ++i)
        out.push_back(ConvertDecoItemToItemData(GetDecoItem(i)));
    return out;
}

// The canvas is asked first, the camera only when there is no canvas; with neither, the world
// point's own coordinates are returned.
engine::Vec2 HouseDecorationManager::toScreen(engine::Vec3 world) const {
    if (engine::Canvas* c = canvas.get()) return c->worldToScreenPoint(world);
    if (engine::Camera* cam = uiCamera.get()) return cam->worldToScreenPoint(world);
    return world;
}

// ---- forced colouring ----

namespace {
// Every cell of columns 0-13, rows 0-4, except the gap left open in the
// bottom two rows between columns gapFrom and gapTo.
std::vector<GridCell> guideCellsWithGap(int gapFrom, int gapTo) {
    // The ranges are fixed for the default 14 x 5 grid. On a smaller one the surplus cells do no
    // harm, since applyForcedColours skips those slotAt does not find.
    std::vector<GridCell> cells;
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x <= 13; ++x)
            if (!(x >= gapFrom && x <= gapTo && y >= 3)) cells.push_back({x, y});
    return cells;
}
}  // namespace

// Leaves columns 4 to 6 of rows 3 and 4 open: 6 of the 70 cells, so 64 are returned.
std::vector<GridCell> HouseDecorationManager::guideCellsA() {
    return guideCellsWithGap(4, 6);
}

// Leaves columns 7 and 8 of rows 3 and 4 open, so 66 cells are returned.
std::vector<GridCell> HouseDecorationManager::guideCellsB() {
    return guideCellsWithGap(7, 8);
}

// Replaces any earlier set, so the guide can change cells without stopping first. Nothing is
// painted here; the next update does that.
void HouseDecorationManager::StartForceColorMode(const std::vector<GridCell>& cells) {
    forcedPositions = cells;
    useForceMode = true;
    Log::info("🔥 Force color mode started for " + n(static_cast<int>(cells.size())) + " cells");
}

// Ends the repainting only. A cell keeps the colour it has until SetSlotState next paints it.
void HouseDecorationManager::StopForceColorMode() {
    useForceMode = false;
    forcedPositions.clear();
    Log::info("🔥 Force color mode stopped");
}

void HouseDecorationManager::update() {
    applyForcedColours();
}

// Runs every frame because a drag's highlight may repaint the same cells through SetSlotState in
// between. It writes the image directly, so currentState stays as it was and the guard for
// occupied cells does not apply. Only the current floor is coloured.
void HouseDecorationManager::applyForcedColours() {
    if (!useForceMode || forcedPositions.empty()) return;
    int fi = currentFloor - 1;
    if (fi < 0 || fi >= static_cast<int>(gridSlots.size())) return;
    for (const GridCell& c : forcedPositions) {
        GridSlot* s = slotAt(fi, c.x, c.y);
        if (!s) continue;
        engine::Image* img = s->slotImage ? s->slotImage.get() : s->getComponent<engine::Image>();
        // The comparison avoids writing a colour that is already there on each frame.
        if (img && img->color() != forcedColor) img->setColor(forcedColor);
    }
}
