/*
 * Measures the active RectTransform children and places them again on every late update, so a tile
 * that was shown, hidden or resized needs no call to re-centre the row.
 */
#include "scenes/RowLayout.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

void RowLayout::lateUpdate() {
    std::vector<engine::RectTransform*> row;
    for (engine::Transform* c : transform()->children())
        if (c->gameObject()->activeSelf())
            if (auto* r = dynamic_cast<engine::RectTransform*>(c)) row.push_back(r);
    // Leaves before row.size() - 1, which is unsigned and would wrap around on an empty row.
    if (row.empty()) return;
    float width = spacing * static_cast<float>(row.size() - 1);
    for (auto* r : row)
        width += r->rect().width;
    // Two tiles 100 wide with spacing 16 make a width of 216, so the left edges fall at -108 and
    // 8.
    float x = -width / 2;
    for (auto* r : row) {
        float w = r->rect().width;
        r->setAnchorMin({0.5f, 0.5f});
        r->setAnchorMax({0.5f, 0.5f});
        r->setAnchoredPosition({x + w * r->pivot().x, 0});
        x += w + spacing;
    }
}

}  // namespace scenes
