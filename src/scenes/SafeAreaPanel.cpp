/*
 * Makes a canvas child that covers its parent and carries the SafeArea component.
 */
#include "scenes/SafeAreaPanel.h"

#include "foundation/SafeArea.h"

namespace scenes {

UiNode safeAreaPanel(const UiNode& canvas) {
    UiNode panel = UiNode::make(canvas, "SafeArea").stretch();
    panel.go()->addComponent<SafeArea>();
    return panel;
}

}  // namespace scenes
