#pragma once
// How the developer diagnostics write a box in their log lines.
#include <string>

#include "engine/Math.h"

namespace foundation {

// "Center: (x, y, z), Extents: (x, y, z)".
inline std::string boundsText(const engine::Bounds& b) {
    return "Center: " + engine::toText(b.center) + ", Extents: " + engine::toText(b.extents());
}

}  // namespace foundation
