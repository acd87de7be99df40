// The block-transition cover: it fills the screen block by block, takes every
// pointer event while any block is shown, goes away in the same order (the top
// left first), turns round mid-sweep, and runs while the game's time is stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/BlockTransition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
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
    // The blocks in sweep order (the cover's children but its pointer shield).
    std::vector<GameObject*> blocks() const {
        std::vector<GameObject*> out;
        for (Transform* b : cover->transform()->children())
            if (b->name().rfind("Block", 0) == 0) out.push_back(b->gameObject());
        return out;
    }
    int shown() const {
        int n = 0;
        for (GameObject* b : blocks())
            if (b->activeSelf()) ++n;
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
    static_cast<RectTransform*>(blocks().front()->transform())->getWorldCorners(first);
    static_cast<RectTransform*>(blocks().back()->transform())->getWorldCorners(last);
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

// Mid-cover the bottom right is still open and mid-uncover the top left is
// open again: a tap on either reaches nothing under the cover until it is clear.
TEST_F(BlockTransitionTest, TakesEveryPointerEventWhileAnyBlockIsShown) {
    GameObject* under = GameObject::create<RectTransform>("Under");
    under->addComponent<Canvas>()->setSortingOrder(0);
    under->addComponent<GraphicRaycaster>();
    GameObject* buttonObj = GameObject::create<RectTransform>("Button", under->transform());
    static_cast<RectTransform*>(buttonObj->transform())->setStretch();
    buttonObj->addComponent<Image>();
    auto* button = buttonObj->addComponent<Button>();
    int clicks = 0;
    button->onClick.addListener([&clicks] { ++clicks; });
    step();
    const Vec2 topLeft{20, 1260}, bottomRight{700, 20};
    struct Case {
        const char* name;
        Vec2 at;
        bool uncovering;
    };
    for (Case c : {Case{"an open spot mid-cover", bottomRight, false},
                   Case{"an open spot mid-uncover", topLeft, true}}) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        cover->cover();
        if (c.uncovering) {
            step(11);
            ASSERT_TRUE(cover->covered());
            cover->uncover();
        }
        step(4);
        ASSERT_GT(shown(), 0);
        ASSERT_LT(shown(), 20);
        tapAt(c.at);
        EXPECT_EQ(clicks, 0);
        cover->uncover();
        step(11);
        ASSERT_TRUE(cover->clear());
        tapAt(c.at);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(BlockTransitionTest, UncoversInTheSweepOrderTopLeftFirst) {
    cover->cover();
    step(11);
    cover->uncover();
    step(4);
    std::vector<GameObject*> b = blocks();
    int left = shown();
    ASSERT_GT(left, 0);
    ASSERT_LT(left, 20);
    // The blocks still shown are the last ones of the sweep.
    for (size_t i = 0; i < b.size(); ++i)
        EXPECT_EQ(b[i]->activeSelf(), i >= b.size() - static_cast<size_t>(left)) << b[i]->name();
    EXPECT_EQ(b.front()->name(), "Block0_0");
    EXPECT_FALSE(b.front()->activeSelf());
    EXPECT_EQ(b.back()->name(), "Block4_3");
    EXPECT_TRUE(b.back()->activeSelf());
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

TEST_F(BlockTransitionTest, AFadeShowsEveryBlockAndRaisesTheirOpacityToTheColours) {
    cover->setFade(true);
    cover->setColor({0, 0, 0, 0.6f});
    auto alpha = [this] { return blocks().front()->getComponent<Image>()->color().a; };
    cover->cover();
    step(4);  // 0.2 of 0.5 s
    EXPECT_EQ(shown(), 20);
    EXPECT_GT(alpha(), 0.1f);
    EXPECT_LT(alpha(), 0.5f);
    EXPECT_FALSE(cover->covered());
    step(8);
    EXPECT_TRUE(cover->covered());
    EXPECT_FLOAT_EQ(alpha(), 0.6f);
    cover->uncover();
    step(4);
    EXPECT_EQ(shown(), 20);
    EXPECT_LT(alpha(), 0.6f);
    EXPECT_FALSE(cover->clear());
    step(8);
    EXPECT_TRUE(cover->clear());
    EXPECT_EQ(shown(), 0);
}

TEST_F(BlockTransitionTest, ANoLengthSweepIsImmediate) {
    cover->setDuration(0);
    cover->cover();
    EXPECT_TRUE(cover->covered());
    cover->uncover();
    EXPECT_TRUE(cover->clear());
}

}  // namespace
