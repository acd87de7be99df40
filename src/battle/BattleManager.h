#pragma once
// The manager of the scene "Battle": a party of one to three members fights
// the waves of one stage turn by turn. It sets up each wave from the hub's
// hand-over keys and the shared tables, orders the turns by speed, runs the
// attacks and skills, carries hit and skill points from wave to wave, and ends
// the stage with a reward or a defeat popup. Popups pause the game through the
// time scale; the speed button doubles it. It reaches the hub only through the
// saved keys. One instance lives with each load of "Battle".
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class BlockTransition;
class Image;
class RectTransform;
class Slider;
class Sprite;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

class BattleManager : public engine::Behaviour {
  public:
    enum class TargetType { Normal = 0, Random = 1, Aggressive = 2, LowHp = 3, Front = 4, Weak = 5 };

    // One combatant of the current wave.
    struct Character {
        int entryNumber = 0;  // party position, or the enemy's position in the wave's id list
        int Index = 0;        // member id or enemy id
        int objArrayNum = 0;
        std::vector<std::string> name;
        std::vector<engine::Ref<engine::Sprite>> sprite;  // not filled
        int Alive = 0;                                    // not read
        int Hp = 0;  // members: the hit points the wave starts with; enemies: the maximum
        int Attack = 0;
        int Defense = 0;
        int Speed = 0;
        int Skill = 0;  // members: skill points at the start of the wave
        int Attack2 = 0;
        TargetType Type = TargetType::Normal;
        engine::Prefab EmenyPref;
    };

    // One entry of the wave's turn order, shared by firstTurnSet and nowTurnSet.
    class Turn {
      public:
        bool isEnemy = false;
        int entryNumber = 0;
        int ID = 0;
        int objArrayNum = 0;
        int FullHp = 0;
        int NowHp = 0;
        int Sp = 0;
        bool isSkillTime = false;
        bool isAlive = true;
        int AttackTurnNum = 0, TargetTurnNum = 0;
        int Speed = 0, Att = 0, Def = 0, Att2 = 0;
        TargetType Type = TargetType::Normal;
        int BuffCount = 0, BuffAttack = 0, BuffDefense = 0, DebuffCount = 0, DebuffAttack = 0,
            DebuffDefense = 0;
    };
    using TurnRef = std::shared_ptr<Turn>;

    static constexpr int ChargeRateA = 20;  // skill points a plain attack gains
    static constexpr int ChargeRateB = 5;   // not used

    // ---- wave set-up and turn queue ----
    std::vector<Character> Characters;
    std::vector<Character> Enemys;
    int chapterNum = 0, stageNum = 0, waveNum = -1;
    engine::Ref<engine::SpriteRenderer> Bg;
    std::vector<engine::Vec3> CharStartPos = std::vector<engine::Vec3>(3);
    std::vector<engine::Ref<engine::GameObject>> CharObjects;   // 3 party slots
    std::vector<engine::Ref<engine::GameObject>> EnemyObjects;  // 3 enemy slots
    int CharCnt = 0, EnemyCnt = 0;
    std::vector<int> CharID, EnemyID, CharObjArrayNum, EnemyObjArrayNum;
    std::vector<int> CharFullHp, EnemyFullHp, CharNowHp, EnemyNowHp;
    std::vector<int> CharSp = std::vector<int>(3, 0);
    std::vector<bool> isSkillTime = std::vector<bool>(3, false);
    bool isPlayable = false;
    std::vector<bool> CharIsAlive, EnemyIsAlive;
    int CharAttackObjNum = 0, EnemyAttackObjNum = 0, CharTargetObjNum = 0, EnemyTargetObjNum = 0;
    std::vector<int> CharSpeed, EnemySpeed, CharAtt, EnemyAtt, CharDef, EnemyDef;
    engine::Vec3 startPos;
    int original_order = 0;
    engine::Ref<engine::GameObject> fromObj, toObj;
    engine::Ref<engine::Animator> charAnim, enemyAnim;  // not read
    engine::Ref<engine::Text> txtWaveInfo;
    std::vector<engine::Ref<engine::Image>> turnThumbs;     // the turn bar, at least six
    std::vector<engine::Ref<engine::GameObject>> turnMark;  // per party slot; entries may be missing
    std::vector<TurnRef> firstTurnSet, nowTurnSet, enemyTargetOrder, charTargetOrder, tmpTargetOrder;
    std::vector<engine::Ref<engine::GameObject>> charState;  // party panel entries
    std::vector<engine::Ref<engine::Image>> charUiThumbs;
    std::vector<engine::Ref<engine::Sprite>> imgThumbSkillOff, imgThumbSkillOn;
    std::vector<engine::Ref<engine::GameObject>> skillBtns;
    std::vector<engine::Ref<engine::Slider>> charHpGauge, charSpGauge;
    std::vector<engine::Ref<engine::GameObject>> charHeadUpGauge, enemyHeadUpGauge;

    // ---- attacks, damage, skills ----
    engine::Ref<engine::GameObject> objHpUiParent;
    engine::Ref<engine::Transform> DamageTextParent;
    engine::Prefab DamageText;
    engine::Prefab normalEffect;
    std::vector<engine::Prefab> CharacterSkill_1, CharacterSkill_2;  // element 1 is used
    engine::Prefab nowSkill;
    int bonusPower = 0;  // set during a skill, not used in damage

    // ---- wave end, popups, rewards ----
    engine::Ref<engine::GameObject> WavePanel;
    bool isOpenPopup = false;
    engine::Ref<engine::GameObject> CurrentPopup;
    engine::Ref<engine::GameObject> popupMore, popupDefeat, popupReward;
    engine::Ref<engine::Transform> rewardParent;
    engine::Prefab rewardCoinPref, rewardPowerStonePref, rewardReputationPref, rewardJewelPref,
        rewardWoodPref;
    int RewardCoin = 0, RewardPowerStone = 0, RewardReputation = 0, RewardJewel = 0, RewardWood = 0;
    bool WaveReady = false;
    int langNum = 0;
    int GameSpeed = 1;
    engine::Ref<engine::Image> speedBtn;
    std::vector<engine::Ref<engine::Sprite>> speedBtnImgs;  // [0] at speed 1, [1] at speed 2
    // The block-transition effect between waves.
    engine::Ref<engine::BlockTransition> transition;

    // ---- who acts and who is targeted, for the player's eye ----
    engine::Ref<engine::GameObject> enemyTargetMark;  // over the enemy the party attacks
    engine::Ref<engine::GameObject> charTargetMark;   // over the member the enemies attack

    BattleManager();
    static BattleManager* instance();

    // ---- lifecycle ----
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    // ---- wave set-up and turn queue ----
    void SetBattle();
    void InitBattle();
    void SetBattleMember();
    void SortTurnOrder();
    void SetTurnThumbnail();
    void SetTurn();
    void SetTarget();
    void SetTarget2();
    void StartAttack();
    void ChangeTurn();
    void EndTurn();

    // ---- attacks, damage, skills and deaths ----
    void ActionAttack();
    void ActionAttack2();
    engine::Routine Attack();
    engine::Routine Return(engine::Ref<engine::GameObject> target);
    engine::Routine Attack2();
    engine::Routine Return2(engine::Ref<engine::GameObject> target);
    int GetPower(int attacker, int defender) const;
    int GetPower2(int attacker, int defender) const;
    engine::Transform* CreateDamageText(engine::Vec3 position, const std::string& text);
    engine::Transform* CreateDamageEffect(engine::Vec3 position, const engine::Prefab& effect);
    void ActionSkill_A();
    void ActionSkill_B();
    void ActionSkill_C();
    void ActionDefence() {}
    engine::Routine DeadObj(engine::Ref<engine::GameObject> obj);

    // ---- wave end, victory, defeat, rewards and exit ----
    engine::Routine Run(engine::Ref<engine::GameObject> obj);
    void ClearHpGauge();
    void HideHpBarUI();
    void ShowHpBarUI();
    void ShowTransition();
    void HideTransition();
    void ShowWavePanel();
    void HideWavePanel();
    void SetReward(int coin, int powerStone, int reputation, int jewel, int wood);
    void GetReward();
    void OpenPopup(engine::GameObject* popup);
    void ClosePopup();
    void OpenMenu();
    void ChangeSpeed();
    void BackToMain();
    void NextScene();

    // The damage rule both sides use: max(att - def, trunc(att * 0.1)).
    static int damage(int attack, int defense);
    // The enemy slot of an entry for a wave of `count` enemies (-1 when out of range).
    static int enemySlot(int entry, int count);
    // The enemy figure standing in a slot, or null.
    engine::GameObject* enemyFigure(int slot) const;

  private:
    static inline engine::Ref<BattleManager> _instance;
    // This is the registered manager (a later copy destroys itself unregistered).
    bool registered_ = false;
    void waveWon();
    void waveLost();
    // Takes a fallen combatant's entry out of the cycle and marks it not alive.
    void dropTurn(size_t firstTurnIdx);
    // The acting slot steps toward the target during the first part of its attack.
    engine::Routine Lunge(engine::Ref<engine::GameObject> obj, engine::Vec3 from, engine::Vec3 to,
                          double duration);
    void refreshSkillPanel(size_t j);
    // GameSpeed and the speed button's picture.
    void showSpeed(int speed);
    // Any party member still standing.
    bool anyMemberAlive() const;
};
