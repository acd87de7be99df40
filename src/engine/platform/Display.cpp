/*
 * Answers display queries for the single screen: the size comes from the current engine's device,
 * the pointer query returns zeros.
 */
#include "engine/platform/Display.h"

#include "engine/Engine.h"

namespace engine {

Vec2 Display::systemSize(int /*index*/) {
    Engine* e = Engine::currentOrNull();
    // Without an engine there is no device to ask, so callers still get a usable non-zero size.
    if (!e) return {1920, 1080};
    return {static_cast<float>(e->device().screenWidth()), static_cast<float>(e->device().screenHeight())};
}

Vec3 Display::relativeMouseAt(Vec2 /*position*/) {
    return {};
}

}  // namespace engine
