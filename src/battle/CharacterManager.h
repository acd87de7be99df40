#pragma once
// The authored combatant statistics: one table for party members (Index = the
// member's roster number), one for enemies (Index = the enemy id, each entry
// at the position equal to its Index), with the pictures the battle's panels
// use. One shared instance, made from scene data, survives scene changes.
// Lookups scan from position 0; an unknown id gives -1, 0 or nothing.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
class SpriteLibraryAsset;
}  // namespace engine

class CharacterManager : public engine::Behaviour {
  public:
    enum class TargetType { Normal = 0, Random = 1, Aggressive = 2, LowHp = 3, Front = 4, Weak = 5 };

    using Picture = engine::Ref<engine::Sprite>;

    // One combatant; the same record serves members and enemies.
    struct Character {
        int Index = 0;
        std::vector<std::string> name;  // per language number
        std::vector<Picture> sprite;    // not read
        std::vector<Picture> uiImg;     // members: [0] panel thumbnail, [1] the same with the skill ready
        Picture turnImg;                // icon in the battle's turn bar
        Picture thumbImg;               // enemies: icon in the hub's stage view
        std::vector<engine::Ref<engine::SpriteLibraryAsset>>
            sprLib;     // members: [0] the battle figure's pictures
        int Alive = 0;  // not read
        int Hp = 0;
        int Attack = 0;
        int Defense = 0;
        int Speed = 0;
        int Skill = 0;    // not read
        int Attack2 = 0;  // carried, never used in damage
        TargetType Type = TargetType::Normal;
        engine::Prefab EmenyPref;  // enemies: the battle figure
    };

    std::vector<Character> Characters;
    std::vector<Character> Enemys;
    bool isLoaded = false;  // not read
    int langNum = 0;        // 1 before the first frame; no text reads it

    static CharacterManager* instance();

    void awake() override;
    void start() override;
    void LoadCharacterInfo() {}

    int GetCharIndex(int id) const;
    int GetEnemyIndex(int id) const;
    // Null when no member has the id.
    const std::vector<std::string>* getCharName(int id) const;
    int getCharHp(int id) const;
    int getCharAttack(int id) const;
    int getCharDefense(int id) const;
    int getCharSpeed(int id) const;
    int getCharAttack2(int id) const;
    const std::vector<std::string>* getEnemyName(int id) const;
    int getEnemyHp(int id) const;
    int getEnemyAttack(int id) const;
    int getEnemyDefense(int id) const;
    int getEnemySpeed(int id) const;
    int getEnemyAttack2(int id) const;
    // Null when no enemy has the id.
    const engine::Prefab* getEnemyPref(int id) const;

    const Character* charEntry(int id) const;
    const Character* enemyEntry(int id) const;

  private:
    static inline engine::Ref<CharacterManager> _instance;
};
