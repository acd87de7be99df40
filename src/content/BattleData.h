#pragma once
// The battle's content: the chapter tables (assets/data/chapters.json) and the
// combatant statistics (assets/data/combatants.json). A damaged or
// inconsistent file (a wave with no enemy or more than three, an enemy id that
// does not exist, a negative statistic, a combat member of the roster without
// statistics) is refused with file, record and field.
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "story/DialogueSystem.h"

namespace content {

struct Combatant {
    int index = 0;
    std::vector<std::string> name;  // per language number
    int hp = 0, attack = 0, defense = 0, speed = 0, attack2 = 0;
    engine::Color color;
};

struct StageSpec {
    int index = 0;
    std::string name;
    int rewardCoin = 0, rewardPowerStone = 0, rewardReputation = 0;
    std::vector<std::vector<int>> waves;  // enemy ids by entry number
};

struct ChapterSpec {
    int index = 0;
    std::string name;
    engine::Color background;
    std::vector<StageSpec> stages;
};

struct BattleContent {
    std::vector<Combatant> members;  // Index = roster number
    std::vector<Combatant> enemies;  // entry i has Index i
    std::vector<ChapterSpec> chapters;
};

// The member the battle fights with when the hand-over keys are absent.
inline constexpr int kDefaultBattleMember = 2;

BattleContent loadBattleContent(const std::vector<DialogueSystem::Character>& roster,
                                const std::string& combatantsFile = "combatants.json",
                                const std::string& chaptersFile = "chapters.json");
// The same from parsed documents (tests).
BattleContent parseBattleContent(const engine::Json& combatants, const std::string& combatantsFile,
                                 const engine::Json& chapters, const std::string& chaptersFile,
                                 const std::vector<DialogueSystem::Character>& roster);

}  // namespace content
