#pragma once
// The scene "Main" is built in three parts: the hub's HUD and popups
// (MainScene.cpp), the village world (MainSceneVillage.cpp) and the story's
// panel and managers (MainSceneStory.cpp).
#include "engine/Engine.h"

class MainManager;

namespace scenes {

struct MainSceneParts {
    engine::GameObject* root = nullptr;      // scene root object
    engine::GameObject* hudCanvas = nullptr; // screen-space canvas of the HUD and popups
    engine::GameObject* world = nullptr;     // parent of the village's world objects
    MainManager* hub = nullptr;
};

void buildMainVillage(MainSceneParts& parts);
void buildMainStory(MainSceneParts& parts);

}  // namespace scenes
