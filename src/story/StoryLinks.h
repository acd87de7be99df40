#pragma once
// How the story reaches the rest of the game: the managers of other scenes
// through their registrations (a manager whose scene is gone reads as none),
// the save store with failures logged, and small scene-object helpers that
// skip missing objects, so half-built scene data never stops the story.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "house/HouseMng.h"
#include "hub/CamCtrl.h"
#include "hub/MainLeftManager.h"
#include "hub/MainManager.h"
#include "story/DialogueSystem.h"

namespace story {

// Registered managers that are still alive, else nullptr.
MainManager* hub();
HouseMng* house();
MainLeftManager* mainLeft();
// The village camera controller (the last one created).
CamCtrl* villageCamera();
// The controller on the main camera, if it has one.
CamCtrl* mainCameraController();

// The save store; a failure is logged with the key and the story goes on
// from its in-memory state.
int fetchInt(const std::string& key, int def);
void storeInt(const std::string& key, int value);
void flush();

void setActive(engine::GameObject* obj, bool on);
engine::GameObject* objectOf(engine::Component* c);
void setText(engine::Text* text, const std::string& value);
void setColor(engine::Image* img, engine::Color color);
void setSprite(engine::Image* img, const DialogueSystem::Picture& sprite);
void setAnchoredPosition(engine::GameObject* obj, engine::Vec2 pos);
engine::RectTransform* rectOf(engine::GameObject* obj);
// The centre of a screen rectangle in the local coordinates of its root canvas.
engine::Vec2 centerInRootCanvas(engine::RectTransform* rect);
void setCollidersEnabled(engine::GameObject* obj, bool on);
void playAnimation(engine::GameObject* figure, const char* state);
void playClick();
void destroyChildren(engine::Transform* parent);
// A reward tile copied from the hub's template, named, at local (0, 0, 0).
engine::GameObject* makeRewardTile(const engine::Prefab& pref, engine::Transform* parent,
                                   const std::string& name, int amount);
// Shows a menu button's usable look [0] and hides its locked look [1].
void unlockButton(const std::vector<engine::Ref<engine::GameObject>>& pair);
// A click guide over a menu button's usable look [0], placed on the hub's
// full-canvas menu root (`UImenu`) at the button's centre and kept as the
// story's current guide; false when the menu or the button is missing.
bool guideMenuButton(DialogueSystem& player, MainManager& hub,
                     const std::vector<engine::Ref<engine::GameObject>>& pair);
// Until the tutorial is over (step 19), a popup the story waits on guides the
// button that confirms it: `path` under the popup ("" for the popup itself).
// The guide is not the story's current one, and it goes away with the popup.
void guideConfirm(engine::GameObject* popup, const char* path);
// The hub's field that holds member m's village figure (Zoda, Diduzod, Duviz, Zeroze).
engine::Ref<engine::GameObject>* figureField(MainManager& hub, int member);

}  // namespace story
