#pragma once
// The battle scenes: "Battle" (one stage fought wave by wave) and the small
// "Battle2" that follows a victory, and the shared chapter and statistics
// tables that the hub's stage list reads too.
#include "content/BattleData.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace scenes {

// The battlefield as the camera sees it (orthographic size 5.4: 100 screen
// pixels a world unit), wide enough for a 21:9 screen.
inline constexpr float kFieldW = 25.2f, kFieldH = 10.8f;
// The figures stand this much larger than their pictures' own size, with
// their head-up bars this large over them.
inline constexpr float kFigureScale = 1.6f;
inline constexpr engine::Vec2 kFigureBarSize{170, 20};

void buildBattleScene();
void buildBattle2Scene();

// The ChapterMng and CharacterManager holders with their pictures, sprite
// libraries and enemy templates. Built by "Main" and "Battle" so either can
// start on its own; a later copy removes itself.
void buildBattleTables(const content::BattleContent& content);

// A head-up bar: a slider with the child "Fill Area" / "Fill" in `fill`.
engine::Prefab hpBarPrefab(const char* name, engine::Vec2 size, engine::Color fill);

}  // namespace scenes
