// "Main" as the game builds it, with the story waiting at a break line and
// its guide gone (a guided screen closed with its own button, a village
// built again after a visit elsewhere): once the village is quiet the guide
// back to what the story waits on shows again, and never while something
// else holds the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "hub/MainManager.h"
#include "scenes/MainSceneFixture.h"
#include "scenes/Scenes.h"
#include "story/DialogueSystem.h"

namespace {

class StoryWayBack : public main_scene_test::MainSceneTest {
  protected:
    // The village at a step with the story resting on the break line of `event` in `block`.
    void waitAt(int block, int progress, int event) {
        ASSERT_NO_FATAL_FAILURE(loadMain(block, progress));
        const auto& lines = story->dialogParts[static_cast<size_t>(block)].dialogs;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].isBreakDialog && lines[i].dialogEventNum == event)
                story->currentDialogIndex = static_cast<int>(i);
        story->PanelDialog->setActive(false);
        if (story->nowGuideObj) engine::destroy(story->nowGuideObj.get());
        step();
    }
    engine::GameObject* guideParent() const {
        engine::GameObject* g = story->nowGuideObj.get();
        return g && g->activeInHierarchy() ? g->transform()->parent()->gameObject() : nullptr;
    }
    // The menu guide's point: the centre of a menu button on the canvas.
    bool guidesMenuButton(const MainManager::ButtonPair& pair) const {
        engine::GameObject* g = story->nowGuideObj.get();
        if (!g || guideParent() != hub->UImenu.get()) return false;
        engine::Vec2 at = static_cast<engine::RectTransform*>(g->transform())->anchoredPosition();
        engine::Vec2 button =
            story->GetCenterInCanvas(static_cast<engine::RectTransform*>(pair[0]->transform()));
        return (at - button).magnitude() < 1;
    }
};

TEST_F(StoryWayBack, TheGuideBackToWhatTheStoryWaitsOnShowsOnceTheVillageIsQuiet) {
    struct Case {
        const char* what;
        int block, progress, event;
    };
    const Case cases[] = {
        {"the move-in point at step 5", 2, 5, 5},
        {"the interior button at step 6", 2, 6, 6},
        {"the dispatch button at step 9", 3, 9, 9},
        {"the interior button at step 13", 4, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newGame();
        store().setInt("HouseCnt", 1);
        store().setInt("House0_nowFloor", 1);
        store().setInt("House0_rewardTaken", 1);
        if (c.progress > 5) {
            store().setInt("House0-1_isEmpty", 0);
            store().setInt("haveRoom_Char0", 1);
        }
        waitAt(c.block, c.progress, c.event);
        runFor(0.5);
        EXPECT_EQ(guideParent(), nullptr);  // not at once: delayed steps of the story come first
        runFor(1);
        switch (c.event) {
            case 5:
                EXPECT_EQ(guideParent(), hub->Houses[0].Dummys[0].get());
                break;
            case 9:
                EXPECT_TRUE(guidesMenuButton(hub->btnDispatch));
                break;
            default:
                EXPECT_TRUE(guidesMenuButton(hub->btnInterior));
        }
    }
}

TEST_F(StoryWayBack, NothingIsGuidedWhileAPopupOrALineHoldsTheScreenOrWhileTheStoryIsOnItsWay) {
    store().setInt("HouseCnt", 1);
    store().setInt("House0_nowFloor", 1);
    store().setInt("House0_rewardTaken", 1);
    waitAt(2, 5, 5);
    hub->ShowReward(0, 3, 0, 0, 0, 0);  // the daily gift's reward
    runFor(2);
    EXPECT_EQ(guideParent(), nullptr);
    hub->ClosePopup();
    story->PanelDialog->setActive(true);  // a line is read
    runFor(2);
    EXPECT_EQ(guideParent(), nullptr);
    story->PanelDialog->setActive(false);
    // The floor lived in: the story goes on by itself, nothing to guide back to.
    store().setInt("House0-1_isEmpty", 0);
    runFor(2);
    EXPECT_EQ(guideParent(), nullptr);
}

}  // namespace
