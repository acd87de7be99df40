/*
 * Clears the raycast target flag on the object's own graphic and, if asked, on those found below
 * it; RefreshRaycastSettings repeats the pass for graphics added since.
 */
#include "foundation/UIIgnoreRaycast.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

void UIIgnoreRaycast::start() {
    DisableRaycast();
}

void UIIgnoreRaycast::DisableRaycast() {
    if (engine::Graphic* own = gameObject()->getComponent<engine::Graphic>()) own->setRaycastTarget(false);
    if (!disableRaycastOnChildren) return;
    for (engine::Graphic* g : gameObject()->getComponentsInChildren<engine::Graphic>())
        g->setRaycastTarget(false);
}

void UIIgnoreRaycast::RefreshRaycastSettings() {
    DisableRaycast();
}
