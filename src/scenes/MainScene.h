#pragma once
// The scene "Main" is built in parts: the hub's HUD and popups
// (MainScene.cpp), the shop (MainSceneShop.cpp), the village world
// (MainSceneVillage.cpp), the story's panel and managers (MainSceneStory.cpp),
// the chapter map (MainSceneMap.cpp) and the dispatch board (MainSceneDispatch.cpp).
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "story/DialogueSystem.h"

class MainManager;
namespace content {
struct Catalogue;
struct RoomTemplate;
}  // namespace content

namespace scenes {

struct MainSceneParts {
    engine::GameObject* root = nullptr;       // scene root object
    engine::GameObject* hudCanvas = nullptr;  // screen-space canvas of the HUD and popups
    engine::GameObject* world = nullptr;      // parent of the village's world objects
    MainManager* hub = nullptr;
    // The party roster read from roster.json, for the story player's `characters`.
    std::vector<DialogueSystem::Character> roster;
};

// Builds "Main": the roster is read first, so a damaged file stops the scene
// before any object exists.
void buildMainScene();
void buildMainVillage(MainSceneParts& parts);
void buildMainStory(MainSceneParts& parts);
// The shop's panel, tile template and popups (MainSceneShop.cpp).
void buildMainShop(MainSceneParts& parts);
// The chapter map, stage list and party picker, with the battle's tables.
void buildMainMap(MainSceneParts& parts);
// The dispatch board and the missions' manager (MainSceneDispatch.cpp).
void buildMainDispatch(MainSceneParts& parts);

// The hub's reward tile template of one resource ("Coin", "Jewel", ...).
engine::Prefab rewardTilePrefab(const std::string& resource, engine::Color color);

// The shared item catalogue object with its room templates ("Main" and "House"
// both make one so either can start on its own; a later copy removes itself).
void buildItemCatalogue(const content::Catalogue& catalogue, const std::vector<content::RoomTemplate>& rooms);

}  // namespace scenes
