#pragma once
// "Main" as the game builds it, loaded on a save at a story block and step,
// with one frame run; the hub and the story player at hand.
#include <gtest/gtest.h>

#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "story/DialogueSystem.h"
#include "support/GameTest.h"

namespace main_scene_test {

class MainSceneTest : public testing_support::EngineTest {
  protected:
    void loadMain(int dialogIndex, int progress) {
        store().setInt("DialogIndex", dialogIndex);
        store().setInt("StoryProgress", progress);
        scenes::registerScenes(engine());
        engine().loadSceneNow("Main");
        step();
        hub = MainManager::Instance.get();
        story = DialogueSystem::instance();
        ASSERT_TRUE(hub && story);
    }
    MainManager* hub = nullptr;
    DialogueSystem* story = nullptr;
};

}  // namespace main_scene_test
