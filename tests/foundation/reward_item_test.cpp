// The reward icon tile writes its amount once, before its first frame.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/RewardItem.h"
#include "support/GameTest.h"

namespace {

// Builds a reward tile with its text child and reads the text after stepping the engine. The tile
// writes its amount into the text once, on the first step, so the amount has to be set between
// creation and that step.
class RewardItemTest : public testing_support::EngineTest {
  protected:
    RewardItem* tile() {
        auto* go = engine::GameObject::create<engine::RectTransform>("RewardCoin");
        auto* item = go->addComponent<RewardItem>();
        // The text must be wired before the first step, because that is when the tile writes to
        // it.
        item->txtAmount = engine::GameObject::create<engine::RectTransform>("txtAmount", go->transform())
                              ->addComponent<engine::Text>();
        return item;
    }
};

TEST_F(RewardItemTest, ShowsTheAmountSetRightAfterCreationInPlainDigits) {
    struct Case {
        int amount;
        const char* shown;
    };
    for (Case c : {Case{1500, "1500"}, Case{-20, "-20"}, Case{1234567, "1234567"}}) {
        RewardItem* item = tile();
        item->amount = c.amount;
        step();
        EXPECT_EQ(item->txtAmount->text(), c.shown);
    }
}

TEST_F(RewardItemTest, AnUnsetAmountShowsZeroAndLaterChangesAreNotShown) {
    RewardItem* item = tile();
    step();
    EXPECT_EQ(item->txtAmount->text(), "0");
    // The single write has already happened, so three more frames must leave the old "0" in place.
    item->amount = 7;
    step(3);
    EXPECT_EQ(item->txtAmount->text(), "0");
}

}  // namespace
