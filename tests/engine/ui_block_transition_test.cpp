// The block-transition cover: it fills the screen block by block, takes the
// pointer while shown, goes away the same way, turns round mid-sweep, and runs
// while the game's time is stopped.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/BlockTransition.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"

namespace {

using namespace engine;

class BlockTransitionTest : public testing_support::EngineTest {
  protected:
    BlockTransitionTest() {
        useScreen(720, 1280);  // the blocks below are measured on a portrait screen
        GameObject* canvas = GameObject::create<RectTransform>("Canvas");
        canvas->addComponent<Canvas>()->setSortingOrder(500);
        canvas->addComponent<GraphicRaycaster>();
        GameObject* go = GameObject::create<RectTransform>("Cover", canvas->transform());
        static_cast<RectTransform*>(go->transform())->setStretch();
        cover = go->addComponent<BlockTransition>();
        cover->setGrid(4, 5);
        cover->setDuration(0.5);
        setDt(0.05);
        step();
    }
    int shown() const {
        int n = 0;
        for (Transform* b : cover->transform()->children())
            if (b->gameObject()->activeSelf()) ++n;
        return n;
    }
    BlockTransition* cover = nullptr;
};

TEST_F(BlockTransitionTest, CoversTheScreenOverTheSweepAndUncoversIt) {
    EXPECT_TRUE(cover->clear());
    cover->cover();
    step(4);  // 0.2 of 0.5 s
    EXPECT_GT(shown(), 0);
    EXPECT_LT(shown(), 20);
    EXPECT_FALSE(cover->covered());
    step(7);
    EXPECT_TRUE(cover->covered());
    EXPECT_EQ(shown(), 20);
    // The blocks fill the cover's rectangle: together they span the screen.
    Vec3 first[4], last[4];
    static_cast<RectTransform*>(cover->transform()->children().front())->getWorldCorners(first);
    static_cast<RectTransform*>(cover->transform()->children().back())->getWorldCorners(last);
    EXPECT_FLOAT_EQ(first[1].x, 0);
    EXPECT_FLOAT_EQ(first[1].y, 1280);
    EXPECT_FLOAT_EQ(last[3].x, 720);
    EXPECT_FLOAT_EQ(last[3].y, 0);

    cover->uncover();
    step(11);
    EXPECT_TRUE(cover->clear());
    EXPECT_EQ(shown(), 0);
}

TEST_F(BlockTransitionTest, TakesThePointerWhileShown) {
    cover->cover();
    step(11);
    std::vector<RaycastResult> hits;
    PointerEventData data;
    data.position = {360, 640};
    EventSystem::raycastAll(data, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->transform()->parent(), cover->transform());
}

TEST_F(BlockTransitionTest, TurnsRoundMidSweepAndRunsWhileTimeIsStopped) {
    engine().setTimeScale(0);
    cover->cover();
    step(5);
    int midway = shown();
    EXPECT_GT(midway, 0);
    cover->uncover();
    step(1);
    EXPECT_LT(shown(), midway);
    step(10);
    EXPECT_TRUE(cover->clear());
}

TEST_F(BlockTransitionTest, ANoLengthSweepIsImmediate) {
    cover->setDuration(0);
    cover->cover();
    EXPECT_TRUE(cover->covered());
    cover->uncover();
    EXPECT_TRUE(cover->clear());
}

}  // namespace
