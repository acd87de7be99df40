// Where the game's scenes put the user-interface adjustments: the fixed hit
// test on every canvas, safe-area panels on the HUDs that keep their top bars
// clear of a notch, and the developer scenes opened by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SafeArea.h"
#include "foundation/UIRaycasterFixed.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

namespace {

class SceneUiTest : public testing_support::EngineTest {
  protected:
    void open(const std::string& scene) {
        newGame();
        scenes::registerScenes(engine());
        engine().loadSceneNow(scene);
        step();
    }
};

TEST_F(SceneUiTest, EveryCanvasWithAHitTestUsesTheFixedOne) {
    for (const char* scene : {"Intro", "Main", "MainLeft", "House", "Battle", "Battle2", "DevTools"}) {
        open(scene);
        int raycasters = 0;
        for (engine::GraphicRaycaster* r : engine::findObjectsOfType<engine::GraphicRaycaster>(true)) {
            if (r->gameObject()->sceneId() == engine::kPersistentScene) continue;  // the ad stand-in's own
            EXPECT_NE(dynamic_cast<UIRaycasterFixed*>(r), nullptr)
                << scene << ": " << r->gameObject()->name();
            ++raycasters;
        }
        EXPECT_GT(raycasters, 0) << scene;
    }
}

TEST_F(SceneUiTest, ANotchedScreenMovesTheHudTopBarsDownByItsInset) {
    struct Case {
        const char* scene;
        const char* bar;
    };
    for (Case c : {Case{"Main", "CanvasHUD/SafeArea/moneyState"},
                   Case{"MainLeft", "CanvasHUD/SafeArea/moneyState"}, Case{"Battle", "SafeArea/TopBar"}}) {
        SCOPED_TRACE(c.scene);
        newGame();
        engine().device().setSafeArea({0, 40, 720, 1160});  // 80 pixels off the top, 40 off the bottom
        scenes::registerScenes(engine());
        engine().loadSceneNow(c.scene);
        step();
        engine::GameObject* bar = engine::findObject(c.bar);
        ASSERT_NE(bar, nullptr);
        engine::Canvas::forceUpdateCanvases();
        engine::Vec3 corners[4];
        static_cast<engine::RectTransform*>(bar->transform())->getWorldCorners(corners);
        EXPECT_FLOAT_EQ(corners[1].y, 1200);  // top left
        EXPECT_TRUE(log().contains("New safe area applied to SafeArea: x=0, y=40, w=720, h=1160"));
    }
}

TEST_F(SceneUiTest, TheDeveloperScenesOpenByNameWithoutErrors) {
    for (const char* dev : {"DevTools", "DevCamera", "DevDropGrid"}) {
        open(dev);
        EXPECT_EQ(engine().activeSceneName(), dev);
        EXPECT_TRUE(engine().sceneBuildError().empty()) << dev;
    }
}

}  // namespace
