// "MainRight", the east road placeholder, leads back to the village however
// it was reached: straight from the command line (--scene), by a direct scene
// load from a script (load-scene), or behind the loading screen from the hub.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "foundation/LoadingSceneController.h"
#include "scenes/Scenes.h"
#include "story/DialogueSystem.h"
#include "support/GameTest.h"

namespace {

class EastRoad : public testing_support::EngineTest {
  protected:
    // A save well into the story (the east road is open), its line read.
    static void villageInTheStory(engine::Engine& e) {
        engine::PreferenceStore& p = e.prefs();
        p.setInt("GameStarted", 1);
        p.setInt("StoryProgress", 17);
        p.setInt("DialogIndex", 5);
        p.setInt("currentDialogIndex", 3);
        e.loadSceneNow("Main");
        e.step(1.0 / 60);
        e.step(1.0 / 60);
        if (DialogueSystem* story = DialogueSystem::instance()) story->PanelDialog->setActive(false);
    }
};

TEST_F(EastRoad, BackToTheVillageWorksHoweverTheRoadWasReached) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> reach;
    };
    const Case cases[] = {
        {"--scene MainRight", [](engine::Engine& e) { e.loadSceneNow("MainRight"); }},
        {"load-scene MainRight from the village",
         [](engine::Engine& e) {
             villageInTheStory(e);
             engine::SceneManager::loadScene("MainRight");
         }},
        {"behind the loading screen",
         [](engine::Engine& e) {
             villageInTheStory(e);
             LoadingSceneController::Instance()->LoadScnee("MainRight");
             for (int i = 0; i < 240; ++i)
                 e.step(1.0 / 60);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newGame();
        scenes::registerScenes(engine());
        c.reach(engine());
        step(2);
        ASSERT_EQ(engine::SceneManager::activeSceneName(), "MainRight");
        engine::GameObject* back = engine::findObject("btnBack");
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(engine::EventSystem::click(back));
        runFor(4);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
        EXPECT_EQ(engine::findObject("btnBack"), nullptr);
    }
}

}  // namespace
