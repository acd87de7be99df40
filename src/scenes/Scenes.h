#pragma once
// Registers every scene builder and object template of the game with the engine.
#include "engine/Engine.h"

namespace scenes {
inline constexpr const char* kStartScene = "Intro";
void registerScenes(engine::Engine& engine);
}  // namespace scenes
