#pragma once
// Displays. The engine runs on one display, the device's screen; multi-display
// information is not available, so relativeMouseAt() reports none.
#include "engine/Math.h"

namespace engine {

struct Display {
    static int count() { return 1; }
    // Size of display n in pixels (the screen for 0 or an unknown display).
    static Vec2 systemSize(int index);
    // (x, y, display number) of a pointer position, or zero without
    // multi-display information.
    static Vec3 relativeMouseAt(Vec2 position);
};

}  // namespace engine
