/*
 * Passes the frame's UI event step on to EventSystem.
 */
#include "engine/ui/UiFrame.h"

#include "engine/ui/EventSystem.h"

namespace engine {
void deliverUiEvents(Engine& engine) {
    EventSystem::processFrame(engine);
}
}  // namespace engine
