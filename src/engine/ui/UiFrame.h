#pragma once
namespace engine {
class Engine;
// Step 3 of a frame: turns this frame's pointer events into UI events.
void deliverUiEvents(Engine& engine);
}  // namespace engine
