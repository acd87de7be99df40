#pragma once
// The battle scenes: "Battle" (one stage fought wave by wave) and the small
// "Battle2" that follows a victory, and the shared chapter and statistics
// tables that the hub's stage list reads too.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "content/BattleData.h"

namespace scenes {

void buildBattleScene();
void buildBattle2Scene();

// The ChapterMng and CharacterManager holders with their pictures, sprite
// libraries and enemy templates. Built by "Main" and "Battle" so either can
// start on its own; a later copy removes itself.
void buildBattleTables(const content::BattleContent& content);

// A head-up bar: a slider with the child "Fill Area" / "Fill" in `fill`.
engine::Prefab hpBarPrefab(const char* name, engine::Vec2 size, engine::Color fill);

}  // namespace scenes
