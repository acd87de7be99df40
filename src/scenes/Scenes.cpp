#include "scenes/Scenes.h"

namespace scenes {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("Intro", [] {});
}

}  // namespace scenes
