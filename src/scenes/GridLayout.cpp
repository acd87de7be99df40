/*
 * Gathers the active children first, because their number sets the grid's size, then places them
 * by index, so a hidden tile leaves no hole.
 */
#include "scenes/GridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

void GridLayout::lateUpdate() {
    std::vector<engine::RectTransform*> cells;
    for (engine::Transform* c : transform()->children())
        if (c->gameObject()->activeSelf())
            if (auto* r = dynamic_cast<engine::RectTransform*>(c)) cells.push_back(r);
    if (cells.empty() || columns < 1) return;
    const int n = static_cast<int>(cells.size());
    const int cols = std::min(columns, n);
    // Rounds up: 5 tiles in 3 columns give (5 + 2) / 3 = 2 rows.
    const int rows = (n + columns - 1) / columns;
    const float width = cell.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1);
    const float height = cell.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1);
    for (int i = 0; i < n; ++i) {
        const int col = i % columns, row = i / columns;
        engine::RectTransform* r = cells[static_cast<size_t>(i)];
        r->setAnchorMin({0.5f, 0.5f});
        r->setAnchorMax({0.5f, 0.5f});
        r->setPivot({0.5f, 0.5f});
        // The default 200 wide cells and 16 gaps make three columns 632 wide, centred at -216, 0
        // and 216. A short last row starts at the left.
        r->setAnchoredPosition(
            {-width / 2 + cell.x * (static_cast<float>(col) + 0.5f) + spacing.x * static_cast<float>(col),
             height / 2 - cell.y * (static_cast<float>(row) + 0.5f) - spacing.y * static_cast<float>(row)});
    }
}

}  // namespace scenes
