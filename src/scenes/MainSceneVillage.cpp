#include "scenes/MainScene.h"

namespace scenes {
void buildMainVillage(MainSceneParts&) {}
}  // namespace scenes
