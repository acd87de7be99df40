// A press or release that the UI took is no world tap: the buttons of "Main"
// that leave UI mode in the same frame must not also tap what lies behind
// their popup.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "story/DialogueSystem.h"
#include "support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vec2;

class WorldTapRule : public testing_support::EngineTest {
  protected:
    void load() {
        store().setInt("StoryProgress", 3);
        store().setInt("DialogIndex", 1);
        scenes::registerScenes(engine());
        engine().loadSceneNow("Main");
        step();
        hub = MainManager::Instance.get();
        ASSERT_NE(hub, nullptr);
        // The story's lines are not what this test plays.
        DialogueSystem::instance()->PanelDialog->setActive(false);
        hub->UiModeDisable();
    }
    Vec2 screenCentre(GameObject* ui) {
        engine::Canvas::forceUpdateCanvases();
        auto* rt = static_cast<engine::RectTransform*>(ui->transform());
        engine::Vec3 s = engine::Canvas::nearest(rt)->worldToScreenPoint(rt->worldCenter());
        return {s.x, s.y};
    }
    // The scaffold's hurry target (it acts at every story step), nearest the
    // camera right behind a screen point.
    GameObject* decoyBehind(Vec2 screen) {
        engine::Camera* cam = engine::Camera::main();
        engine::Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 5});
        GameObject* go = GameObject::create("btnReduceConstruction");
        go->transform()->setPosition({w.x, w.y, cam->transform()->position().z + 5});
        go->addComponent<engine::BoxCollider2D>()->setSize({3, 3});
        return go;
    }
    MainManager* hub = nullptr;
};

TEST_F(WorldTapRule, AButtonThatLeavesUiModeAtOnceTapsNothingBehindIt) {
    struct Case {
        engine::Ref<GameObject> MainManager::*popup;
        const char* button;
    };
    const Case cases[] = {
        {&MainManager::popupHouseRepair, "Box/btnRepairHouse"},           // "Repair for Free"
        {&MainManager::PopupReduceConstruction, "Box/btnReduceCancel"},  // "Later"
        {&MainManager::PopupReduceConstruction, "Box/btnReduceOK"},      // "Finish"
        {&MainManager::QuestPanel, "Box/btnClose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        load();
        GameObject* popup = (hub->*c.popup).get();
        ASSERT_NE(popup, nullptr);
        popup->setActive(true);
        hub->UiModeEnable();
        GameObject* button = popup->findChild(c.button);
        ASSERT_NE(button, nullptr);
        Vec2 at = screenCentre(button);
        decoyBehind(at);
        log().clear();
        tapAt(at);
        EXPECT_FALSE(hub->isUImode);  // the button did leave UI mode in this frame
        EXPECT_FALSE(log().contains("hit.collider.name")) << log().texts().back();
        EXPECT_FALSE(hub->PopupReduceConstruction->activeSelf());
        // The same spot with nothing of the UI over it is a world tap.
        hub->PopupReduceConstruction->setActive(false);
        popup->setActive(false);
        runFor(0.3);
        tapAt(at);
        EXPECT_TRUE(log().contains("hit.collider.name: btnReduceConstruction"));
        EXPECT_TRUE(hub->PopupReduceConstruction->activeSelf());
    }
}

}  // namespace
