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
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

namespace {

// Loads the game's real scenes through registerScenes and inspects the canvases, bars and buttons
// they contain. open() starts a new game, registers, loads and steps once, in that order. The
// notch tests spell out the same sequence themselves, because the device's safe area has to be set
// after newGame() and before the scene loads. They then force a canvas update and compare world
// corners with the inset.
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
        // Counted so that a scene without any hit test of its own fails, instead of passing
        // because the loop had nothing to check.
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
        // The bar's top on the whole screen, then with a notch 80 pixels off
        // the top and 40 off the bottom of the 1920 x 1080 screen.
        auto barTop = [&](engine::Rect safe) {
            newGame();
            engine().device().setSafeArea(safe);
            scenes::registerScenes(engine());
            engine().loadSceneNow(c.scene);
            step();
            engine::GameObject* bar = engine::findObject(c.bar);
            // An ASSERT cannot be used in a lambda that returns a value, so a missing bar is
            // recorded here and the lambda leaves with 0.
            EXPECT_NE(bar, nullptr);
            if (!bar) return 0.f;
            engine::Canvas::forceUpdateCanvases();
            engine::Vec3 corners[4];
            static_cast<engine::RectTransform*>(bar->transform())->getWorldCorners(corners);
            return corners[1].y;  // top left
        };
        const float full = barTop({0, 0, 1920, 1080});
        // The safe area runs from y 40 to 40 + 960 = 1000, which is 80 below the screen's top at
        // 1080. The 40 cut off the bottom must not move the bar.
        EXPECT_FLOAT_EQ(barTop({0, 40, 1920, 960}), full - 80);
        EXPECT_TRUE(log().contains("New safe area applied to SafeArea: x=0, y=40, w=1920, h=960"));
    }
}

TEST_F(SceneUiTest, TheVillageEndsKeepClearOfANotchOnEitherSide) {
    struct Case {
        const char* what;
        engine::Rect safe;
        // A pointer to member lets one body check either end's button on the hub found after
        // loading.
        engine::Ref<engine::GameObject> MainManager::*button;
        float minLeft, maxRight;  // where the button's edges may lie
    };
    // A left notch of 120 leaves x from 120 to 1920; a right one leaves 0 to 1800. Each case
    // limits the side its notch is on, and the other limit is the screen's edge.
    for (const Case& c : {Case{"notch left", {120, 0, 1800, 1080}, &MainManager::btnLeftVillage, 120, 1920},
                          Case{"notch right", {0, 0, 1800, 1080}, &MainManager::btnRightVillage, 0, 1800}}) {
        SCOPED_TRACE(c.what);
        newGame();
        engine().device().setSafeArea(c.safe);
        scenes::registerScenes(engine());
        engine().loadSceneNow("Main");
        step();
        MainManager* hub = MainManager::Instance.get();
        ASSERT_NE(hub, nullptr);
        engine::GameObject* button = (hub->*c.button).get();
        ASSERT_NE(button, nullptr);
        // Shown by force, so that its place is measured whatever the village's state made of it.
        button->setActive(true);
        engine::Canvas::forceUpdateCanvases();
        engine::Vec3 corners[4];
        static_cast<engine::RectTransform*>(button->transform())->getWorldCorners(corners);
        // Corner 0 gives the left edge and corner 2 the right one.
        EXPECT_GE(corners[0].x, c.minLeft);
        EXPECT_LE(corners[2].x, c.maxRight);
    }
}

TEST_F(SceneUiTest, TheDeveloperScenesOpenByNameWithoutErrors) {
    for (const char* dev : {"DevTools", "DevCamera", "DevDropGrid"}) {
        open(dev);
        EXPECT_EQ(engine().activeSceneName(), dev);
        // The name alone does not prove a good load, so the build error is checked too.
        EXPECT_TRUE(engine().sceneBuildError().empty()) << dev;
    }
}

}  // namespace
