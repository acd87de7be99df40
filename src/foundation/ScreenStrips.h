#pragma once
// The strips along the screen edges where panels sit: the stand-alone camera
// controllers leave pointers there to the user interface.
#include "engine/Engine.h"
#include "engine/Math.h"

namespace foundation {

inline bool inScreenStrip(engine::Vec2 p, float left, float right, float top, float bottom) {
    const engine::Device& d = engine::Engine::current().device();
    float w = static_cast<float>(d.screenWidth()), h = static_cast<float>(d.screenHeight());
    return p.x < left || p.x > w - right || p.y > h - top || p.y < bottom;
}

}  // namespace foundation
