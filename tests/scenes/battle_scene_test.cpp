// The battle as the game builds it from the content files, with the tables
// changed per case where a case needs its own numbers: the damage rule, the
// turn order and the target rules, skill points, deaths, the carry-over
// between waves, victory, defeat, the popups' time scale and the speed
// button, the ways out, and hand-over keys that cannot make a battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleChar.h"
#include "battle/BattleEnemy.h"
#include "battle/BattleManager.h"
#include "battle/ChapterMng.h"
#include "battle/CharacterManager.h"
#include "engine/GameObject.h"
#include "engine/ui/BlockTransition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/RewardItem.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

namespace {

using engine::GameObject;

// Plays the real "Battle" scene frame by frame and reads the results from the battle's own state,
// the stored preferences and the engine's time scale. A test first writes the hand-over keys with
// party(), then load() creates the scene, lets the test overwrite the fighters' and waves' tables,
// and runs the first frame on them. That order matters: keys or tables changed later miss the
// set-up of the first wave. From there runUntil() and the helpers built on it step the game until
// something happens or a time limit passes. Tests that need several battles call restartProcess()
// between them.
struct Stat {
    int hp, att, def, spd;
};

// A foe that never falls and never hurts, acting last.
constexpr Stat kDummy{100000, 0, 0, 1};

class BattleScene : public testing_support::EngineTest {
  protected:
    // Writes only as many slot keys as there are ids. Keys of higher slots from an earlier call
    // stay in the store, and BattleMemberCnt tells the battle how many to use.
    void party(std::vector<int> ids, int chapter = 0, int stage = 0) {
        for (size_t slot = 0; slot < ids.size(); ++slot)
            store().setInt("BattleMemberID" + std::to_string(slot), ids[slot]);
        store().setInt("BattleMemberCnt", static_cast<int>(ids.size()));
        store().setInt("ChapterNum", chapter);
        store().setInt("StageNum", stage);
    }
    // Builds "Battle"; `tweak` changes the tables before the battle starts.
    void build(const std::function<void()>& tweak = {}) {
        scenes::registerScenes(engine());
        engine().loadSceneNow("Battle");
        // The tables belong to objects that exist only once the scene is loaded, and the step
        // below sets up the first wave from them, so this is the one moment when a change reaches
        // that wave.
        if (tweak) tweak();
        step();
    }
    void load(const std::function<void()>& tweak = {}) {
        build(tweak);
        battle = BattleManager::instance();
        // A fatal failure here returns from load() only; ASSERT_NO_FATAL_FAILURE around a call
        // passes it on to the test.
        ASSERT_NE(battle, nullptr);
    }
    // The id is used directly as the index into the table, so it must be one that the table holds.
    static void setMember(int id, Stat s) {
        set(CharacterManager::instance()->Characters[static_cast<size_t>(id)], s);
    }
    // Changes the table row, not a single foe: a wave such as {0, 0} gets two enemies with these
    // same numbers.
    static void setEnemy(int id, Stat s) {
        set(CharacterManager::instance()->Enemys[static_cast<size_t>(id)], s);
    }
    // Replaces every wave of a stage in chapter 0, so {{0}, {0}} makes a stage of exactly two
    // waves with one foe each. The lists do not pass through the content parser, which is why a
    // test can use a single wave although the parser asks for two.
    static void setWaves(const std::vector<std::vector<int>>& waves, int stage = 0) {
        auto& phases = ChapterMng::instance()->Chapters[0].stages[static_cast<size_t>(stage)].phases;
        phases.clear();
        for (const auto& w : waves)
            phases.push_back({0, w, false});
    }
    // Members 0 and 1 in slots 0 and 1, member 1 the faster, against one dummy foe in two waves.
    void loadSlowerMemberFirst() {
        party({0, 1});
        load([] {
            // Speeds 9, 5 and 1 give the queue m1 m0 e0, the reverse of the slots for the party.
            // Each blow takes 10 of the foe's 100000 hit points and the foe hits for 0, so the
            // wave does not end during a test.
            setMember(0, {100, 10, 0, 5});
            setMember(1, {100, 10, 0, 9});
            setEnemy(0, kDummy);
            setWaves({{0}, {0}});
        });
    }
    // Steps the game until the condition holds. It is asked before each step, so one that already
    // holds costs no frame. The limit adds up dt() per step and therefore runs out even while a
    // popup holds the time scale at 0.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += dt()) {
            if (done()) return true;
            step();
        }
        // Asked once more because the last step may have made it true just as the time ran out.
        return done();
    }
    // Runs until `done`, noting in `strikers` who struck at each hit on the first foe.
    bool recordStrikes(std::vector<std::string>& strikers, const std::function<bool()>& done,
                       double seconds) {
        // Strikes count from this moment on; hit points lost earlier are not noted.
        int hp = battle->EnemyNowHp[0];
        return runUntil(
            [&] {
                // A strike is seen as a change of hit points between two frames, and fromObj is
                // read in that same frame while it still names the attacker. A blow that takes
                // nothing leaves no trace here.
                if (battle->EnemyNowHp[0] != hp) {
                    hp = battle->EnemyNowHp[0];
                    strikers.push_back(battle->fromObj->name());
                }
                // Asked after the strike is noted, so a condition on the size of strikers sees the
                // newest one in the same frame.
                return done();
            },
            seconds);
    }
    // Stops at whichever popup opens first; a test that cares which one compares CurrentPopup
    // afterwards.
    bool runToPopup(double seconds) {
        return runUntil([this] { return battle->isOpenPopup; }, seconds);
    }
    // The result -1 stands for a key that was never written, which lets a test show that the
    // battle stored nothing.
    int pref(const std::string& key) { return store().getInt(key, -1); }
    // Party attacks so far: every party hit on an enemy of `hp` at `perHit`.
    std::string order() const {
        // Spells out the turn order of a whole cycle, m for a member and e for an enemy, each with
        // its entry number, as in "m1 m0 e0". It reads firstTurnSet, which keeps the fighters that
        // have acted or fallen, and not nowTurnSet, which shrinks during the cycle.
        std::string out;
        for (const auto& t : battle->firstTurnSet)
            out += (out.empty() ? "" : " ") + std::string(t->isEnemy ? "e" : "m") +
                   std::to_string(t->entryNumber);
        return out;
    }
    // Set by load() alone, not by build(). It points into the current scene, so it must be loaded
    // again after restartProcess() and not used once the scene has been left.
    BattleManager* battle = nullptr;

  private:
    // Overwrites the four numbers and keeps the rest of the entry, such as the turn bar's picture,
    // as the content gave it.
    static void set(CharacterManager::Character& c, Stat s) {
        c.Hp = s.hp;
        c.Attack = s.att;
        c.Defense = s.def;
        c.Speed = s.spd;
    }
};

// The tenth is a whole-number division that rounds down: 57 against 60 gives 5, and 9 against 30
// gives 0. The larger value wins, so 25 against 24 does 2 damage although the difference is only
// 1.
TEST(BattleRules, DamageIsAttackLessDefenceButNeverBelowATenthOfTheAttack) {
    struct Case {
        int att, def, damage;
    } cases[] = {{57, 20, 37}, {57, 60, 5}, {9, 30, 0}, {100, 100, 10}, {0, 5, 0}, {19, 0, 19}, {25, 24, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(BattleManager::damage(c.att, c.def), c.damage) << c.att << "/" << c.def;
}

// In a wave of three the entries 0, 1 and 2 stand in slots 2, 0 and 1, while smaller waves use the
// entry number itself. An entry outside the wave gives -1. The rows list the count first, but
// enemySlot takes the entry first.
TEST(BattleRules, EnemiesStandInSlotsByTheWavesSize) {
    struct Case {
        int count, entry, slot;
    } cases[] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 1}, {3, 0, 2}, {3, 1, 0}, {3, 2, 1}, {2, 2, -1}, {3, -1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(BattleManager::enemySlot(c.entry, c.count), c.slot) << c.count << "/" << c.entry;
}

TEST_F(BattleScene, AFullPartyWinsTheFirstStageOpensTheSecondAndIsPaidOnce) {
    party({0, 1, 2});
    store().setInt("CoinAmount", 100);
    load();
    EXPECT_EQ(battle->txtWaveInfo->text(), "WAVE 1-1");
    // The fight runs on the shipped statistics, so the limit is generous: 240 seconds of frame
    // time.
    ASSERT_TRUE(runToPopup(240));
    EXPECT_EQ(battle->CurrentPopup.get(), battle->popupReward.get());
    EXPECT_EQ(engine().timeScale(), 0);
    EXPECT_EQ(pref("Chapter0Stage1_isUnlock"), 1);
    EXPECT_EQ(pref("Chapter0Stage0WaveNum0_isClear"), 1);
    EXPECT_EQ(pref("Chapter0Stage0WaveNum1_isClear"), 1);
    // The stored wave number counts from zero, so 1 is the second and last wave, which the label
    // shows as "WAVE 1-2".
    EXPECT_EQ(pref("WaveNum"), 1);
    // 100 coins from before the battle plus the stage's 300. Reputation had no stored value and
    // starts from 0.
    EXPECT_EQ(pref("CoinAmount"), 400);
    EXPECT_EQ(pref("ReputationAmount"), 5);
    EXPECT_EQ(battle->txtWaveInfo->text(), "WAVE 1-2");
    // Two tiles: coin 300 and reputation 5 (no power stones on this stage).
    ASSERT_EQ(battle->rewardParent->children().size(), 2u);
    EXPECT_EQ(battle->rewardParent->children()[0]->gameObject()->name(), "RewardCoin");
    EXPECT_EQ(battle->rewardParent->children()[0]->gameObject()->getComponent<RewardItem>()->amount, 300);
    EXPECT_EQ(battle->rewardParent->children()[1]->gameObject()->name(), "RewardReputation");
    // The win is marked in the chapter table in memory as well as in the store.
    EXPECT_TRUE(ChapterMng::instance()->Chapters[0].stages[0].phases[1].isClear);
    // Paused under the popup: nothing more is paid.
    step(120);
    EXPECT_EQ(pref("CoinAmount"), 400);
}

// In the first case m1, m2 and e0 share speed 9: the members come first, in entry order, then the
// enemy. After them follow m0 with 5 and e1 with 3.
TEST_F(BattleScene, TurnsGoBySpeedAndTiesKeepMembersFirstThenEntryOrder) {
    struct Case {
        std::vector<int> memberSpeeds, enemySpeeds;
        const char* order;
    } cases[] = {
        {{5, 9, 9}, {9, 3}, "m1 m2 e0 m0 e1"},
        {{4, 4}, {4, 4, 4}, "m0 m1 e0 e1 e2"},
        {{1}, {7, 7}, "e0 e1 m0"},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (size_t i = 0; i < c.memberSpeeds.size(); ++i)
            ids.push_back(static_cast<int>(i));
        party(ids);
        load([&] {
            for (size_t i = 0; i < c.memberSpeeds.size(); ++i)
                setMember(static_cast<int>(i), {100, 10, 0, c.memberSpeeds[i]});
            std::vector<int> wave;
            // Entry k uses table row k, so each enemy of the wave can have a speed of its own.
            for (size_t k = 0; k < c.enemySpeeds.size(); ++k) {
                setEnemy(static_cast<int>(k), {100, 0, 0, c.enemySpeeds[k]});
                wave.push_back(static_cast<int>(k));
            }
            setWaves({wave, wave});
        });
        EXPECT_EQ(order(), c.order);
        // Nobody has acted after the first frame, so the queue still holds everyone.
        EXPECT_EQ(battle->nowTurnSet.size(), battle->firstTurnSet.size());
        restartProcess();
    }
}

// The queue decides when the party may strike, but not who does it: with m1 leading the queue, the
// blow still comes from slot 0, then slot 1. The third strike belongs to the next cycle and starts
// at slot 0 again.
TEST_F(BattleScene, PartyMembersStrikeInSlotOrderWhateverTheirSpeed) {
    ASSERT_NO_FATAL_FAILURE(loadSlowerMemberFirst());
    EXPECT_EQ(order(), "m1 m0 e0");
    std::vector<std::string> strikers;
    ASSERT_TRUE(recordStrikes(
        strikers, [&] { return strikers.size() == 3; }, 60));
    EXPECT_EQ(strikers, (std::vector<std::string>{"CharSlot0", "CharSlot1", "CharSlot0"}));
}

// Ties are expected in the order slot 2, slot 0, slot 1, which is the entry order of a full wave,
// since entries 0, 1 and 2 stand in those slots.
TEST_F(BattleScene, ThePartyTargetsTheWeakestQueuedEnemyByItsRules) {
    struct Case {
        int hp[3];       // by slot
        bool queued[3];  // still waiting in this cycle, by slot
        int target;
    } cases[] = {
        {{5, 10, 5}, {true, true, true}, 2},    // a tie for the lowest: slot 2 first
        {{5, 10, 20}, {false, true, true}, 0},  // slot 0 has acted but is no stronger than the queued 10
        {{30, 10, 20}, {true, true, true}, 1},
        {{7, 7, 9}, {true, true, false}, 0},  // a tie in slots 0 and 1: slot 0 before slot 1
    };
    for (const Case& c : cases) {
        party({0});
        load([] {
            setMember(0, {100, 10, 0, 1});
            for (int k = 0; k < 3; ++k)
                setEnemy(k, {100, 0, 0, 5});
            setWaves({{0, 1, 2}, {0}});
        });
        for (int slot = 0; slot < 3; ++slot) {
            BattleEnemy* be = battle->enemyFigure(slot)->getComponent<BattleEnemy>();
            be->nowHP = c.hp[slot];
            // The hit points are kept on the figure and again in its turn entry, so both are
            // changed to keep them in agreement. turnSetIdx is the figure's place in firstTurnSet,
            // not in the shrinking queue.
            battle->firstTurnSet[static_cast<size_t>(be->turnSetIdx)]->NowHp = c.hp[slot];
            // Taking the entry out of nowTurnSet stands for an enemy that has already had its turn
            // in this cycle.
            if (!c.queued[slot]) {
                auto& q = battle->nowTurnSet;
                q.erase(
                    std::find(q.begin(), q.end(), battle->firstTurnSet[static_cast<size_t>(be->turnSetIdx)]));
            }
        }
        // Called directly, so the choice is made from the numbers set above before any further
        // frame can change them.
        battle->SetTarget();
        EXPECT_EQ(battle->EnemyTargetObjNum, c.target) << c.hp[0] << " " << c.hp[1] << " " << c.hp[2];
        restartProcess();
    }
}

TEST_F(BattleScene, FivePlainAttacksFillTheSkillAndTheSkillEmptiesIt) {
    party({0});
    load([] {
        setMember(0, {100, 10, 0, 10});
        setEnemy(0, kDummy);
        setWaves({{0}, {0}});
    });
    int full = battle->EnemyNowHp[0];
    // Counts blows from the hit points lost. This works because the member's attack is 10 and the
    // dummy has no defence: 40 points lost are four hits.
    auto hits = [&] { return (full - battle->EnemyNowHp[0]) / 10; };
    GameObject* skillBtn = battle->skillBtns[0].get();
    ASSERT_TRUE(runUntil([&] { return hits() == 4; }, 120));
    // Each plain attack adds 20 skill points, so four give 80 and the fifth reaches 100, where the
    // button appears.
    EXPECT_EQ(battle->CharSp[0], 80);
    EXPECT_FALSE(skillBtn->activeSelf());
    ASSERT_TRUE(runUntil([&] { return hits() == 5; }, 60));
    EXPECT_EQ(battle->CharSp[0], 100);
    EXPECT_TRUE(skillBtn->activeSelf());
    EXPECT_FLOAT_EQ(battle->charSpGauge[0]->value(), 1);
    EXPECT_EQ(battle->charUiThumbs[0]->sprite()->name(), "Zoda_panel SKILL");
    // A sixth plain attack neither lifts the points above 100 nor spends them: a full skill waits
    // until it is asked for.
    ASSERT_TRUE(runUntil([&] { return hits() == 6; }, 60));
    EXPECT_EQ(battle->CharSp[0], 100);

    // Asks for the skill of slot 0. The points are not checked until the next blow lands, because
    // it is that blow, the seventh, that spends them.
    battle->ActionSkill_A();
    ASSERT_TRUE(runUntil([&] { return hits() == 7; }, 60));
    EXPECT_EQ(battle->CharSp[0], 0);
    EXPECT_FALSE(battle->isSkillTime[0]);
    EXPECT_FALSE(skillBtn->activeSelf());
    EXPECT_FLOAT_EQ(battle->charSpGauge[0]->value(), 0);
    EXPECT_EQ(battle->charUiThumbs[0]->sprite()->name(), "Zoda_panel");
}

// Both foes come from table row 0, so they differ only by entry number. Removing queue entries by
// enemy id would take out both.
TEST_F(BattleScene, AFallenEnemyLeavesTheQueueAtOnceAndOnlyItsOwnEntryGoes) {
    party({0});
    load([] {
        setMember(0, {100, 50, 0, 10});
        setEnemy(0, {20, 0, 0, 1});
        setWaves({{0, 0}, {0}});
    });
    ASSERT_EQ(order(), "m0 e0 e1");
    ASSERT_TRUE(runUntil([&] { return !battle->EnemyIsAlive[0] || !battle->EnemyIsAlive[1]; }, 30));
    // Either foe may be struck first; the checks below work from whichever fell.
    int fallen = battle->EnemyIsAlive[0] ? 1 : 0;
    // Mid-cycle: the member's own entry still leads; the other enemy keeps its turn.
    ASSERT_EQ(battle->nowTurnSet.size(), 2u);
    EXPECT_FALSE(battle->nowTurnSet[0]->isEnemy);
    EXPECT_EQ(battle->nowTurnSet[1]->entryNumber, 1 - fallen);
    // The whole-cycle list keeps the fallen enemy's entry and only marks it as not alive.
    for (const auto& t : battle->firstTurnSet)
        if (t->isEnemy) {
            EXPECT_EQ(t->isAlive, t->entryNumber != fallen);
        }
    GameObject* slot = battle->EnemyObjects[static_cast<size_t>(BattleManager::enemySlot(fallen, 2))].get();
    EXPECT_EQ(slot->transform()->children().size(), 1u);  // falling, still there
    // The condition never holds, so this simply lets 1.05 seconds pass, enough for the fallen
    // figure to be removed.
    runUntil([] { return false; }, 1.05);
    EXPECT_TRUE(slot->transform()->children().empty());
    // The other one stands.
    GameObject* other =
        battle->EnemyObjects[static_cast<size_t>(BattleManager::enemySlot(1 - fallen, 2))].get();
    ASSERT_EQ(other->transform()->children().size(), 1u);
    EXPECT_TRUE(other->transform()->children()[0]->gameObject()->getComponent<BattleEnemy>()->isAlive);
}

// In each wave the enemy strikes once for 30 and then falls to one blow of 100, which earns 20
// skill points. The member therefore enters the second wave with 70 hit points and the third with
// 40.
TEST_F(BattleScene, AWonWaveCarriesHitAndSkillPointsIntoTheNextBehindTheCover) {
    party({0});
    load([] {
        setMember(0, {100, 100, 0, 5});
        setEnemy(0, {50, 30, 0, 20});  // strikes first, for 30
        setWaves({{0}, {0}, {0}});
    });
    // The stored wave number changes as soon as the wave is won, while battle->waveNum stays at 0
    // until the cover has closed. The checks below follow that order.
    ASSERT_TRUE(runUntil([&] { return pref("WaveNum") == 1; }, 30));
    EXPECT_EQ(pref("BattleMemberHP0"), 70);
    EXPECT_EQ(pref("BattleMemberSP0"), 20);
    engine::BlockTransition* cover = battle->transition.get();
    ASSERT_TRUE(runUntil([&] { return cover->covered(); }, 2));
    EXPECT_EQ(battle->waveNum, 0);
    ASSERT_TRUE(runUntil([&] { return battle->waveNum == 1; }, 2));
    EXPECT_EQ(battle->txtWaveInfo->text(), "WAVE 1-2");
    EXPECT_EQ(battle->CharNowHp[0], 70);
    // The panel's gauge and the bar over the figure are separate sliders, and both must show 70 of
    // 100 after the wave is rebuilt.
    EXPECT_FLOAT_EQ(battle->charHpGauge[0]->value(), 0.7f);
    EXPECT_EQ(battle->CharSp[0], 20);
    EXPECT_FLOAT_EQ(battle->charSpGauge[0]->value(), 0.2f);
    BattleChar* member = battle->CharObjects[0]->getComponent<BattleChar>();
    EXPECT_FLOAT_EQ(member->HpBarSlider->value(), 0.7f);
    ASSERT_TRUE(runUntil([&] { return cover->clear(); }, 2));
    // The third wave starts from what the second left.
    ASSERT_TRUE(runUntil([&] { return battle->waveNum == 2; }, 30));
    EXPECT_EQ(battle->CharNowHp[0], 40);
    EXPECT_EQ(battle->txtWaveInfo->text(), "WAVE 1-3");
}

TEST_F(BattleScene, TheWaveChangeDimsTheFieldInsteadOfBlackingItOut) {
    party({0});
    load([] {
        setMember(0, {100, 100, 0, 5});
        setEnemy(0, {50, 30, 0, 20});
        setWaves({{0}, {0}});
    });
    ASSERT_TRUE(runUntil([&] { return pref("WaveNum") == 1; }, 30));
    engine::BlockTransition* cover = battle->transition.get();
    // Start values at the wrong ends, so the first block seen replaces both. If no block were
    // seen, least would stay above most and the last comparison would fail.
    float least = 1, most = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            // Samples the opacity of the visible blocks in every frame until the cover is closed,
            // which catches the fade and not just its end.
            for (engine::Transform* b : cover->transform()->children())
                if (b->gameObject()->activeInHierarchy() && b->name().rfind("Block", 0) == 0) {
                    float a = b->gameObject()->getComponent<engine::Image>()->color().a;
                    least = std::min(least, a);
                    most = std::max(most, a);
                }
            return cover->covered();
        },
        2));
    // See-through at its darkest, and reached through a fade, not at once.
    EXPECT_LT(most, 0.8f);
    EXPECT_LT(least, most);
    // The figures stay active under the cover, since the dimmed field can still be seen through
    // it.
    EXPECT_TRUE(battle->CharObjects[0]->activeInHierarchy());
}

TEST_F(BattleScene, AFallenEnemysHitEffectGoesWithIt) {
    party({0});
    load([] {
        setMember(0, {100, 100, 0, 50});
        setEnemy(0, {10, 0, 0, 1});  // falls to the first blow
        setWaves({{0}});
    });
    ASSERT_TRUE(runUntil([&] { return battle->EnemyNowHp[0] <= 0; }, 10));
    ASSERT_NE(engine().find("DamageEffect"), nullptr);
    GameObject* slot = battle->EnemyObjects[static_cast<size_t>(BattleManager::enemySlot(0, 1))].get();
    // Waits for the figure to be removed, not just for its hit points to run out: the star may
    // stay while the enemy is falling.
    ASSERT_TRUE(runUntil([&] { return slot->transform()->children().empty(); }, 2));
    EXPECT_EQ(engine().find("DamageEffect"), nullptr) << "the hit star outlived the enemy";
    ASSERT_TRUE(runToPopup(10));
    // Looked for once more under the popup, in case an effect was made between the fall and the
    // end of the battle.
    EXPECT_EQ(engine().find("DamageEffect"), nullptr);
}

// The enemy is faster and hits for 40 against 30 hit points, so the first blow decides the battle;
// the member's points stop at 0 and do not become -10.
TEST_F(BattleScene, ThePartysFallIsADefeatThatStoresNothing) {
    party({0});
    load([] {
        setMember(0, {30, 0, 0, 1});
        setEnemy(0, {50, 40, 0, 20});
        setWaves({{0}, {0}});
    });
    ASSERT_TRUE(runToPopup(30));
    EXPECT_EQ(battle->CurrentPopup.get(), battle->popupDefeat.get());
    EXPECT_TRUE(log().contains("전투 패배 !! "));
    EXPECT_EQ(engine().timeScale(), 0);
    EXPECT_EQ(battle->CharNowHp[0], 0);
    EXPECT_FALSE(battle->CharIsAlive[0]);
    // A defeat clears isAlive on the enemy's figure too, although it still has all its 50 hit
    // points. The flag alone does not say that an enemy was beaten.
    EXPECT_FALSE(battle->enemyFigure(0)->getComponent<BattleEnemy>()->isAlive);
    EXPECT_EQ(pref("Chapter0Stage1_isUnlock"), -1);
    EXPECT_EQ(pref("BattleMemberHP0"), -1);
    EXPECT_EQ(pref("CoinAmount"), -1);
    // The enemy left standing keeps its hit points on its bar.
    step();
    BattleEnemy* standing = battle->enemyFigure(0)->getComponent<BattleEnemy>();
    EXPECT_EQ(standing->nowHP, 50);
    EXPECT_FLOAT_EQ(standing->HpBarSlider->value(), 1);
}

TEST_F(BattleScene, ADamageNumberStandsOverTheOneItHit) {
    party({0, 1, 2});
    load([] { setWaves({{0, 1, 2}, {0}}); });
    // Where the attacks put their numbers: at an enemy's figure, at a member's hit point.
    struct Side {
        // hitAt is where an attack would place the number, figureAt the point the distances are
        // measured from. They are the same for enemies, but a member's number starts from its
        // tfHitPoint.
        const char* name;
        std::function<engine::Vec3(int)> hitAt;
        std::function<engine::Vec3(int)> figureAt;
    } sides[] = {
        {"enemies", [&](int s) { return battle->enemyFigure(s)->transform()->position(); },
         [&](int s) { return battle->enemyFigure(s)->transform()->position(); }},
        {"members",
         [&](int s) {
             return battle->CharObjects[static_cast<size_t>(s)]
                 ->getComponent<BattleChar>()
                 ->tfHitPoint->position();
         },
         [&](int s) { return battle->CharObjects[static_cast<size_t>(s)]->transform()->position(); }},
    };
    for (const Side& side : sides) {
        for (int hit = 0; hit < 3; ++hit) {
            engine::Transform* number = battle->CreateDamageText(side.hitAt(hit), "-9");
            ASSERT_NE(number, nullptr);
            const engine::Vec3 p = number->position();
            // Nearer the figure it hit than any other of its side, and above its middle.
            auto distance = [&](int s) {
                // Squared distances are enough for a comparison, and depth is left out because
                // only the place on the screen plane matters.
                engine::Vec3 f = side.figureAt(s);
                return (f.x - p.x) * (f.x - p.x) + (f.y - p.y) * (f.y - p.y);
            };
            for (int other = 0; other < 3; ++other)
                if (other != hit) {
                    EXPECT_LT(distance(hit), distance(other)) << side.name << " " << hit << " vs " << other;
                }
            EXPECT_GT(p.y, side.figureAt(hit).y) << side.name << " " << hit;
            // Each number is removed before the next is made, so they do not pile up in the scene.
            engine::destroy(number->gameObject());
        }
    }
}

TEST_F(BattleScene, TheTurnBarsHeadIsTheMemberWhoStrikesNow) {
    ASSERT_NO_FATAL_FAILURE(loadSlowerMemberFirst());
    ASSERT_EQ(order(), "m1 m0 e0");  // member 1's entry leads, member 0 strikes first
    CharacterManager* stats = CharacterManager::instance();
    auto head = [&] { return battle->turnThumbs[0]->sprite(); };
    auto second = [&] { return battle->turnThumbs[1]->sprite(); };
    // In this party the ids equal the slot numbers, so charEntry(0) is the member in slot 0. Its
    // picture must lead the bar because strikes go by slot, even though the queue starts with
    // member 1.
    EXPECT_EQ(head(), stats->charEntry(0)->turnImg.get());
    EXPECT_EQ(second(), stats->charEntry(1)->turnImg.get());
    std::vector<std::string> strikers;
    // Waits past the first blow until one entry has left the queue of three, which is when the
    // second member's turn begins.
    ASSERT_TRUE(recordStrikes(
        strikers,
        [&] { return strikers.size() == 1 && !battle->nowTurnSet.empty() && battle->nowTurnSet.size() == 2; },
        30));
    // Member 1's turn now, though the entry leading the queue is member 0's.
    EXPECT_EQ(strikers, (std::vector<std::string>{"CharSlot0"}));
    EXPECT_EQ(battle->nowTurnSet[0]->ID, 0);
    EXPECT_EQ(head(), stats->charEntry(1)->turnImg.get());
}

TEST_F(BattleScene, AtVictoryTheTurnBarShowsNoFallenEnemy) {
    party({0, 1, 2});
    load();
    ASSERT_TRUE(runToPopup(240));
    ASSERT_EQ(battle->CurrentPopup.get(), battle->popupReward.get());
    CharacterManager* stats = CharacterManager::instance();
    for (const auto& thumb : battle->turnThumbs) {
        // A hidden thumb does not count, whatever picture it holds; only what the player can see
        // is checked.
        if (!thumb->gameObject()->activeSelf()) continue;
        for (const auto& enemy : stats->Enemys)
            EXPECT_NE(thumb->sprite(), enemy.turnImg.get()) << thumb->gameObject()->name();
    }
    for (const auto& mark : battle->turnMark)
        EXPECT_FALSE(mark->activeSelf());
}

// Each way starts with the speed button at 2 and the menu holding time at 0, so neither value may
// reach the next scene. The third way calls none of the battle's own exits, so a reset placed only
// in NextScene and BackToMain would fail it.
TEST_F(BattleScene, LeavingTheBattleAnyWayRestoresNormalTime) {
    struct Way {
        const char* name;
        std::function<void(BattleManager*)> leave;
        const char* scene;
    } ways[] = {
        {"Onward", [](BattleManager* b) { b->NextScene(); }, "Battle2"},
        {"BackToMain", [](BattleManager* b) { b->BackToMain(); }, "Main"},
        {"a direct load", [](BattleManager*) { engine::SceneManager::loadScene("Main"); }, "Main"},
    };
    for (const Way& w : ways) {
        party({0});
        load();
        battle->ChangeSpeed();
        battle->OpenMenu();
        ASSERT_EQ(engine().timeScale(), 0);
        w.leave(battle);
        step(2);
        EXPECT_EQ(engine().activeSceneName(), w.scene) << w.name;
        EXPECT_EQ(engine().timeScale(), 1) << w.name;
        restartProcess();
    }
}

// Exactly a fifth still counts as healthy: 100 less 80 leaves 20 and keeps the colour, 100 less 81
// leaves 19 and turns it low. A hit larger than what is left, 20 from 10, ends at 0.
TEST_F(BattleScene, TheMembersBarTurnsLowAtAFifthOfItsHitPoints) {
    party({0});
    load();
    BattleChar* member = battle->CharObjects[0]->getComponent<BattleChar>();
    struct Case {
        int now, hit;
        bool low;
    } cases[] = {{100, 80, false}, {100, 81, true}, {30, 0, false}, {10, 20, true}};
    for (const Case& c : cases) {
        // Full and current hit points are set by hand for each case, so the thresholds do not
        // depend on the shipped statistics or on the case before.
        member->fullHP = 100;
        member->nowHP = c.now;
        member->ChangeHp(c.hit);
        EXPECT_EQ(member->nowHP, std::max(c.now - c.hit, 0));
        engine::Color expected = c.low ? BattleChar::kLow : BattleChar::kHealthy;
        EXPECT_EQ(member->fillSlider->color().r, expected.r) << c.now << "-" << c.hit;
    }
}

TEST_F(BattleScene, PopupsStopTimeAndTheSpeedButtonDoublesIt) {
    party({0});
    load();
    ASSERT_EQ(engine().timeScale(), 1);
    battle->ChangeSpeed();
    EXPECT_EQ(engine().timeScale(), 2);
    EXPECT_EQ(battle->speedBtn->sprite(), battle->speedBtnImgs[1].get());
    battle->OpenMenu();
    EXPECT_EQ(engine().timeScale(), 0);
    EXPECT_TRUE(battle->popupMore->activeSelf());
    battle->ChangeSpeed();  // the button does not look at popups
    EXPECT_EQ(engine().timeScale(), 1);
    // Puts the speed back to 2 while the menu is open, so that closing it has something to reset.
    battle->ChangeSpeed();
    battle->ClosePopup();
    // Speed 1 again, and the button shows it.
    EXPECT_EQ(engine().timeScale(), 1);
    EXPECT_EQ(battle->GameSpeed, 1);
    EXPECT_EQ(battle->speedBtn->sprite(), battle->speedBtnImgs[0].get());
    EXPECT_FALSE(battle->popupMore->activeSelf());
    // So the next press doubles the speed, as its picture promised.
    battle->ChangeSpeed();
    EXPECT_EQ(engine().timeScale(), 2);
    EXPECT_EQ(battle->speedBtn->sprite(), battle->speedBtnImgs[1].get());
}

TEST_F(BattleScene, BackToTheVillageAtSpeedTwoReopensTheMapAtNormalSpeed) {
    party({0}, 0, 0);
    load();
    battle->ChangeSpeed();
    battle->BackToMain();
    // Normal time is back as soon as BackToMain() returns, before the frames that bring in the
    // hub.
    EXPECT_EQ(engine().timeScale(), 1);
    step(2);
    EXPECT_EQ(engine().activeSceneName(), "Main");
    MainManager* hub = MainManager::Instance.get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(store().getString("Mode", "?"), "");
    // The hub opens the map again down to the stage that was played; stage index 0 is shown as
    // "Stage 1".
    EXPECT_TRUE(hub->ChapterPanel->activeSelf());
    EXPECT_TRUE(hub->StagePanel->activeSelf());
    EXPECT_EQ(hub->txtStage_StageNumber->text(), "Stage 1");
}

TEST_F(BattleScene, OnwardFromTheRewardLeadsToAPlaceholderWithAWayBack) {
    party({0, 1, 2});
    load();
    ASSERT_TRUE(runToPopup(240));
    // Called while the reward popup still holds time at 0, the state from which the next scene has
    // to recover.
    battle->NextScene();
    step(2);
    EXPECT_EQ(engine().activeSceneName(), "Battle2");
    // The reward popup's pause ends with the battle.
    EXPECT_EQ(engine().timeScale(), 1);
    engine::GameObject* back = engine().find("btnBackToMain");
    ASSERT_NE(back, nullptr);
    // Invokes the button's click event directly, so the test does not depend on where the button
    // is on the screen.
    back->getComponent<engine::Button>()->onClick.invoke();
    step(2);
    EXPECT_EQ(engine().activeSceneName(), "Main");
    EXPECT_EQ(engine().timeScale(), 1);
}

TEST_F(BattleScene, AWaveSetUpRepairsATimeScaleLeftAtZero) {
    party({0});
    // Set before the scene loads, so the first wave's set-up finds time stopped with no popup to
    // explain it.
    engine().setTimeScale(0);  // as after leaving a reward popup for the next scene
    load();
    EXPECT_EQ(engine().timeScale(), 1);
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning, "비정상적인 timeScale 발견! 1로 복구"));
}

TEST_F(BattleScene, AWaveSetUpUnderAnOpenPopupLeavesTimeStopped) {
    party({0});
    load();
    battle->OpenMenu();
    // Runs the same set-up again, but now an open menu is the reason for the zero. Repairing it
    // here would let the battle run on behind the menu.
    battle->SetBattle();
    EXPECT_EQ(engine().timeScale(), 0);
    // Searches for the first part of the warning only, which is enough to show that no repair was
    // reported.
    EXPECT_FALSE(log().contains("비정상적인 timeScale"));
}

TEST_F(BattleScene, TheBackKeyQuitsTheGame) {
    party({0});
    load();
    engine().input().keyDown(engine::Key::Escape);
    // The key press is taken up during a frame, so the quit request can be seen only after this
    // step.
    step();
    EXPECT_TRUE(engine().quitRequested());
}

// All three slots and party panels exist whatever the party's size and are switched on or off,
// while charHeadUpGauge has one entry for each member present.
TEST_F(BattleScene, PartiesOfOneTwoAndThreeStandInTheirSlots) {
    for (int n = 1; n <= 3; ++n) {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(i);
        party(ids);
        load();
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(battle->CharObjects[static_cast<size_t>(s)]->activeSelf(), s < n) << n << " " << s;
            EXPECT_EQ(battle->charState[static_cast<size_t>(s)]->activeSelf(), s < n) << n << " " << s;
        }
        EXPECT_EQ(battle->CharCnt, n);
        EXPECT_EQ(battle->charHeadUpGauge.size(), static_cast<size_t>(n));
        restartProcess();
    }
}

// On the landscape screen (1920 x 1080) every figure of a full wave stands
// whole on the screen, between the top bar and the party panel, at least 200
// pixels high, and the figures of one side stand apart.
TEST_F(BattleScene, AFullPartyAndAFullWaveStandLargeAndApartOnTheScreen) {
    party({0, 1, 2});
    load([] { setWaves({{0, 1, 2}}); });
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    struct Box {
        float left, right, bottom, top;
    };
    // Turns a figure into screen pixels by projecting two opposite corners, half its scaled sprite
    // size away from its position. Heights count from the bottom of the screen, so bottom is the
    // smaller value.
    auto boxOf = [cam](GameObject* go) {
        auto* r = go->getComponent<engine::SpriteRenderer>();
        engine::Vec2 size = r->sprite()->size();
        engine::Vec3 scale = go->transform()->lossyScale(), p = go->transform()->position();
        engine::Vec3 a = cam->worldToScreenPoint({p.x - size.x * scale.x / 2, p.y - size.y * scale.y / 2, 0});
        engine::Vec3 b = cam->worldToScreenPoint({p.x + size.x * scale.x / 2, p.y + size.y * scale.y / 2, 0});
        return Box{a.x, b.x, a.y, b.y};
    };
    // From here on this name hides the fixture's party(), which is why the keys are written first.
    std::vector<Box> party, enemies;
    for (auto& slot : battle->CharObjects)
        party.push_back(boxOf(slot.get()));
    // A member's slot object is the figure itself, whereas an enemy is a child of its slot.
    // Children without a sprite renderer are passed over.
    for (auto& slot : battle->EnemyObjects)
        for (engine::Transform* t : slot->transform()->children())
            if (t->gameObject()->getComponent<engine::SpriteRenderer>())
                enemies.push_back(boxOf(t->gameObject()));
    ASSERT_EQ(party.size(), 3u);
    ASSERT_EQ(enemies.size(), 3u);
    for (const auto* side : {&party, &enemies}) {
        for (size_t i = 0; i < side->size(); ++i) {
            const Box& b = (*side)[i];
            EXPECT_GE(b.top - b.bottom, 200) << i;
            EXPECT_GE(b.left, 0) << i;
            EXPECT_LE(b.right, 1920) << i;
            EXPECT_GE(b.bottom, 200) << i;      // the party panel
            EXPECT_LE(b.top, 1080 - 100) << i;  // the top bar
            // Compares each pair of one side once. Apart means apart from left to right, and edges
            // that touch are accepted.
            for (size_t j = 0; j < i; ++j) {
                const Box& o = (*side)[j];
                EXPECT_TRUE(b.right <= o.left || o.right <= b.left) << i << " over " << j;
            }
        }
    }
    // The party on the left half, the enemies on the right.
    for (const Box& b : party)
        EXPECT_LT(b.right, 960);
    // 960 is half the width of 1920, so no figure may reach over the middle.
    for (const Box& b : enemies)
        EXPECT_GT(b.left, 960);
}

TEST_F(BattleScene, HandOverKeysThatCannotMakeABattleSendThePlayerBack) {
    struct Case {
        const char* what;
        std::function<void(engine::MemoryPreferenceStore&)> keys;
    } cases[] = {
        {"member id 7", [](auto& s) { s.setInt("BattleMemberID0", 7); }},
        {"member id -1 in slot 1",
         [](auto& s) {
             // The count is raised to 2 as well; with a party of one, slot 1 would not be part of
             // the party and its bad id would prove nothing.
             s.setInt("BattleMemberCnt", 2);
             s.setInt("BattleMemberID1", -1);
         }},
        {"a party of 4", [](auto& s) { s.setInt("BattleMemberCnt", 4); }},
        {"a party of 0", [](auto& s) { s.setInt("BattleMemberCnt", 0); }},
        {"stage 9", [](auto& s) { s.setInt("StageNum", 9); }},
        {"chapter 3", [](auto& s) { s.setInt("ChapterNum", 3); }},
    };
    for (const Case& c : cases) {
        // Starts from keys that make a valid battle, so the one changed below is the reason for
        // the refusal.
        party({0});
        c.keys(store());
        // build() and not load(), since load() insists on a BattleManager and these battles are
        // refused.
        build();
        EXPECT_TRUE(log().contains("The battle cannot start")) << c.what;
        step(2);
        EXPECT_EQ(engine().activeSceneName(), "Main") << c.what;
        restartProcess();
    }
}

TEST_F(BattleScene, WinningTheChaptersLastStageOpensTheNextChaptersFirst) {
    // Stage index 3 is the last of chapter 0, as the missing key for a stage 4 confirms at the
    // end.
    party({0, 1, 2}, 0, 3);
    // The shipped waves stay as they are; enemies 0 to 3 just get a single hit point and no
    // attack, so the win comes quickly.
    load([] {
        for (int k = 0; k < 4; ++k)
            setEnemy(k, {1, 0, 0, 1});
    });
    ASSERT_TRUE(runToPopup(120));
    EXPECT_EQ(battle->CurrentPopup.get(), battle->popupReward.get());
    EXPECT_EQ(pref("Chapter1Stage0_isUnlock"), 1);
    // Only the next chapter's first stage is unlocked by a key; the chapter gets no key of its
    // own.
    EXPECT_EQ(pref("Chapter1_isUnlock"), -1);
    EXPECT_EQ(pref("Chapter0Stage4_isUnlock"), -1);
}

}  // namespace
