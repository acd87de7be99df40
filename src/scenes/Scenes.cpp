/*
 * Gives the engine a builder for each scene name, run when the engine calls it, and the loading
 * screen's template.
 */
#include "scenes/Scenes.h"

#include "scenes/IntroScene.h"
#include "scenes/MainScene.h"

namespace scenes {

void registerScenes(engine::Engine& engine) {
    engine.registerScene("Intro", [] { buildIntroScene(); });
    engine.registerScene("Main", [] { buildMainScene(); });
    engine.registerPrefab(loadingScreenPrefab());
}

}  // namespace scenes
