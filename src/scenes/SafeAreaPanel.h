#pragma once
// The panel of a HUD canvas that keeps its bars clear of a phone's notch and
// rounded corners: it covers the canvas and shrinks to the device's safe area.
// Full-screen layers (popups, dims) stay on the canvas itself.
#include "scenes/UiNode.h"

namespace scenes {

// A "SafeArea" child of the canvas, stretched, carrying the SafeArea component.
UiNode safeAreaPanel(const UiNode& canvas);

}  // namespace scenes
