/*
 * Gives the engine a builder for each scene name. The lambdas only store the call, so registering
 * builds no scene; the loading screen's prefab, by contrast, is made on the spot.
 */
#include "scenes/Scenes.h"

#include "scenes/BattleScene.h"
#include "scenes/DevScenes.h"
#include "scenes/HouseScene.h"
#include "scenes/IntroScene.h"
#include "scenes/MainLeftScene.h"
#include "scenes/MainScene.h"

namespace scenes {

void registerScenes(engine::Engine& engine) {
    // This name must stay equal to kStartScene in the header, which holds the same text
    // separately.
    engine.registerScene("Intro", [] { buildIntroScene(); });
    engine.registerScene("Main", [] { buildMainScene(); });
    engine.registerScene("MainLeft", [] { buildMainLeftScene(); });
    engine.registerScene("MainRight", [] { buildMainRightScene(); });
    engine.registerScene("House", [] { buildHouseScene(); });
    engine.registerScene("Battle", [] { buildBattleScene(); });
    engine.registerScene("Battle2", [] { buildBattle2Scene(); });
    engine.registerScene(kDevToolsScene, [] { buildDevToolsScene(); });
    engine.registerScene(kDevCameraScene, [] { buildDevCameraScene(); });
    engine.registerScene(kDevDropGridScene, [] { buildDevDropGridScene(); });
    engine.registerPrefab(loadingScreenPrefab());
}

}  // namespace scenes
