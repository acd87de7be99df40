// A battle waiting at its result popup shows the same picture frame after
// frame: nothing in it tells the window to draw again.
#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "engine/Changes.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

namespace {

class BattleIdleFrames : public testing_support::EngineTest {};

TEST_F(BattleIdleFrames, TheResultPopupLeavesThePictureAlone) {
    store().setInt("BattleMemberID0", 0);
    store().setInt("BattleMemberCnt", 1);
    scenes::registerScenes(engine());
    engine().loadSceneNow("Battle");
    step();
    BattleManager* battle = BattleManager::instance();
    ASSERT_NE(battle, nullptr);
    for (int frame = 0; frame < 60 * 300 && !battle->isOpenPopup; ++frame)
        step();
    ASSERT_TRUE(battle->isOpenPopup);
    step(10);  // the popup settles
    int moved = 0;
    for (int frame = 0; frame < 120; ++frame) {
        uint64_t before = engine::detail::visualVersion();
        step();
        if (engine::detail::visualVersion() != before) ++moved;
    }
    EXPECT_EQ(moved, 0);
}

}  // namespace
