#pragma once
// What both head-up bars share: the hit-point fraction and the bar's fill image.
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace battle {

// now / full in single precision; 0 for a combatant without hit points.
inline float fraction(int now, int full) {
    return full > 0 ? static_cast<float>(now) / static_cast<float>(full) : 0.0f;
}

// The image of the bar's child "Fill Area" / "Fill", or null.
inline engine::Image* barFill(engine::GameObject* bar) {
    for (engine::Transform* area : bar->transform()->children())
        if (area->gameObject()->name() == "Fill Area")
            for (engine::Transform* fill : area->children())
                if (fill->gameObject()->name() == "Fill")
                    return fill->gameObject()->getComponent<engine::Image>();
    return nullptr;
}

}  // namespace battle
