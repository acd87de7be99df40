#include "scenes/MainScene.h"

namespace scenes {
void buildMainStory(MainSceneParts&) {}
}  // namespace scenes
