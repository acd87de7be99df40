/*
 * Each late update anchors the active children to the container's centre and steps a falling y
 * past their heights plus the spacing, so a hidden row leaves no gap.
 */
#include "scenes/ColumnLayout.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

void ColumnLayout::lateUpdate() {
    auto* box = dynamic_cast<engine::RectTransform*>(transform());
    if (!box) return;
    float y = box->rect().height / 2;
    if (centred) {
        float stack = 0;
        int shown = 0;
        for (engine::Transform* c : transform()->children())
            if (auto* r = dynamic_cast<engine::RectTransform*>(c); r && c->gameObject()->activeSelf()) {
                stack += r->rect().height;
                ++shown;
            }
        if (shown > 1) stack += spacing * static_cast<float>(shown - 1);
        y = stack / 2;
    }
    for (engine::Transform* c : transform()->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        auto* r = dynamic_cast<engine::RectTransform*>(c);
        if (!r) continue;
        float h = r->rect().height;
        r->setAnchorMin({0.5f, 0.5f});
        r->setAnchorMax({0.5f, 0.5f});
        // The pivot shifts a row so that its top lies at y: in a 300 high box, two 100 high rows
        // with pivot 0.5 land at 100 and -12.
        r->setAnchoredPosition({0, y - h * (1 - r->pivot().y)});
        y -= h + spacing;
    }
}

}  // namespace scenes
