/*
 * Builds a centred grid of square cells and turns inventory entries dropped on it into placed
 * pictures. start finds the canvas and calls SetupGrid, which sizes occupiedCells; onDrop turns
 * the pointer position into a cell, asks CanPlace, marks the footprint and uses up one of the
 * entry. The array is indexed by gridWidth and gridHeight, so SetupGrid must run again after
 * either changes and before the next drop.
 */
#include "house/dropgrid/GridArea.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "house/InventoryItem.h"

namespace Tovrin {

namespace {
constexpr engine::Color kCellColor{0.8f, 0.8f, 0.8f, 0.3f};
constexpr float kCellGap = 2;

engine::RectTransform* rectOf(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}
}  // namespace

void GridArea::start() {
    canvas = gameObject()->getComponentInParent<engine::Canvas>();
    SetupGrid();
}

void GridArea::SetupGrid() {
    // Negative sizes count as zero, as a cast to size_t would make them huge.
    const int w = std::max(gridWidth, 0), h = std::max(gridHeight, 0);
    occupiedCells.assign(static_cast<size_t>(w), std::vector<bool>(static_cast<size_t>(h), false));
    engine::RectTransform* container = gridContainer.get();
    if (!container) return;
    container->setSizeDelta({static_cast<float>(w) * cellSize, static_cast<float>(h) * cellSize});
    const float halfW = static_cast<float>(w) / 2, halfH = static_cast<float>(h) / 2;
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            auto* cell = engine::GameObject::create<engine::RectTransform>("Cell", container);
            engine::RectTransform* rt = rectOf(cell);
            rt->setSizeDelta({cellSize - kCellGap, cellSize - kCellGap});
            // Positions are measured from the container's centre, and the half puts each cell on
            // its own centre: with 4 columns of 50, column 0 lies at (0 - 2 + 0.5) * 50 = -75.
            rt->setAnchoredPosition({(static_cast<float>(i) - halfW + 0.5f) * cellSize,
                                     (static_cast<float>(j) - halfH + 0.5f) * cellSize});
            cell->addComponent<engine::Image>()->setColor(kCellColor);
        }
}

bool GridArea::CanPlace(int x, int y, int w, int h) const {
    // The far edges are tested first, so the loop never indexes past the array: in a grid 5 wide,
    // a 2-wide item at x = 4 would need 6 columns and is refused.
    if (x + w > gridWidth || y + h > gridHeight) return false;
    for (int i = x; i < x + w; ++i)
        for (int j = y; j < y + h; ++j)
            if (i < 0 || j < 0 || occupiedCells[static_cast<size_t>(i)][static_cast<size_t>(j)]) return false;
    return true;
}

void GridArea::onDrop(engine::PointerEventData& eventData) {
    engine::GameObject* dragged = eventData.pointerDrag.get();
    InventoryItem* entry = dragged ? dragged->getComponent<InventoryItem>() : nullptr;
    if (!entry || !entry->GetItemData()) return;
    engine::RectTransform* container = gridContainer.get();
    // Written as a negated comparison, the cell size test also refuses NaN, which would spoil the
    // divisions below.
    if (!container || gridWidth <= 0 || gridHeight <= 0 || !(cellSize > 0)) return;
    ItemDataPtr item = entry->GetItemData();

    engine::Canvas* c = canvas.get();
    engine::Vec2 local;
    if (!engine::RectTransformUtility::screenPointToLocalPointInRectangle(
            container, eventData.position, c ? c->rootCanvas()->screenCamera() : nullptr, local))
        return;
    const float gw = static_cast<float>(gridWidth), gh = static_cast<float>(gridHeight);
    // Shifts the centre-based point to the left edge, then counts whole cells: with 4 columns of
    // 50, local x -30 gives (-30 + 100) / 50 = 1.4, so column 1.
    int x = static_cast<int>(std::floor((local.x + cellSize * gw / 2) / cellSize));
    int y = static_cast<int>(std::floor((local.y + cellSize * gh / 2) / cellSize));
    // A point on the right edge gives x = gridWidth, one too many, and is brought back to the last
    // column.
    x = engine::mathf::clamp(x, 0, gridWidth - 1);
    y = engine::mathf::clamp(y, 0, gridHeight - 1);
    const int w = item->gridWidth, h = item->gridHeight;
    if (w <= 0 || h <= 0 || !CanPlace(x, y, w, h)) return;

    const std::string name = item->name0();
    auto* placed = engine::GameObject::create<engine::RectTransform>("Placed_" + name, container);
    engine::RectTransform* rt = rectOf(placed);
    rt->setSizeDelta({cellSize * static_cast<float>(w), cellSize * static_cast<float>(h)});
    // Centres the picture on its footprint: 2 cells wide from column 1 of 4 gives 1 - 2 + 1 = 0,
    // the middle of the container.
    rt->setAnchoredPosition({cellSize * (static_cast<float>(x) - gw / 2 + static_cast<float>(w) / 2),
                             cellSize * (static_cast<float>(y) - gh / 2 + static_cast<float>(h) / 2)});
    auto* image = placed->addComponent<engine::Image>();
    image->setSprite(item->Thumb.get());
    image->setColor(engine::Color::white());
    for (int i = x; i < x + w; ++i)
        for (int j = y; j < y + h; ++j)
            occupiedCells[static_cast<size_t>(i)][static_cast<size_t>(j)] = true;
    if (entry->GetCount() > 1)
        entry->UpdateCount(entry->GetCount() - 1);
    else {
        // The entry goes before its drag ends, so its drag image would stay behind.
        engine::destroy(entry->dragInstance);
        engine::destroy(entry->gameObject());
    }
    engine::Log::info("Placed " + name + " at (" + std::to_string(x) + "," + std::to_string(y) + ") size " +
                      std::to_string(w) + "x" + std::to_string(h));
}

}  // namespace Tovrin
