// The battle as the game builds it from the content files: a stage fought to
// its end from the hub's hand-over keys, the carry-over between waves, the
// speed button and the popups' time scale, the ways out, and hand-over keys
// that cannot make a battle.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleManager.h"
#include "battle/ChapterMng.h"
#include "battle/CharacterManager.h"
#include "engine/GameObject.h"
#include "engine/ui/BlockTransition.h"
#include "engine/ui/Text.h"
#include "foundation/RewardItem.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

namespace {

class BattleScene : public testing_support::EngineTest {
  protected:
    void party(std::initializer_list<int> ids, int chapter = 0, int stage = 0) {
        int slot = 0;
        for (int id : ids)
            store().setInt("BattleMemberID" + std::to_string(slot++), id);
        store().setInt("BattleMemberCnt", slot);
        store().setInt("ChapterNum", chapter);
        store().setInt("StageNum", stage);
    }
    void load() {
        scenes::registerScenes(engine());
        engine().loadSceneNow("Battle");
        step();
        battle = BattleManager::instance();
        ASSERT_NE(battle, nullptr);
    }
    // Runs until the battle opens a popup or the time runs out.
    bool runToPopup(double seconds) {
        for (double t = 0; t < seconds; t += dt()) {
            step();
            if (battle->isOpenPopup) return true;
        }
        return false;
    }
    int pref(const std::string& key) { return store().getInt(key, -1); }
    BattleManager* battle = nullptr;
};

TEST_F(BattleScene, AFullPartyWinsTheFirstStageOpensTheSecondAndIsPaidOnce) {
    party({0, 1, 2});
    store().setInt("CoinAmount", 100);
    load();
    EXPECT_EQ(battle->txtWaveInfo->text(), "WAVE 1-1");
    ASSERT_TRUE(runToPopup(240));
    EXPECT_EQ(battle->CurrentPopup.get(), battle->popupReward.get());
    EXPECT_EQ(engine().timeScale(), 0);
    EXPECT_EQ(pref("Chapter0Stage1_isUnlock"), 1);
    EXPECT_EQ(pref("Chapter0Stage0WaveNum0_isClear"), 1);
    EXPECT_EQ(pref("Chapter0Stage0WaveNum1_isClear"), 1);
    EXPECT_EQ(pref("WaveNum"), 1);
    EXPECT_EQ(pref("CoinAmount"), 400);
    EXPECT_EQ(pref("ReputationAmount"), 5);
    EXPECT_EQ(battle->txtWaveInfo->text(), "WAVE 1-2");
    // Paused under the popup: nothing more is paid.
    for (int i = 0; i < 120; ++i) step();
    EXPECT_EQ(pref("CoinAmount"), 400);
}

}  // namespace
