#include "engine/ui/UiFrame.h"

namespace engine {
void deliverUiEvents(Engine&) {}
}  // namespace engine
