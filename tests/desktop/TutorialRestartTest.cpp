// The tutorial's road (tests/e2e/tutorial.script) killed and relaunched after
// every line read and every tap: each time the next start lets the player go
// on. The story step never goes back, no reward is lost or paid twice, no
// event of the house fires in the village, and reading on from the relaunch
// ends at an open popup or at a guide whose target takes the tap.
#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "TutorialScript.h"
#include "desktop/FrontEnd.h"
#include "desktop/ScriptRunner.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "hub/MainManager.h"
#include "story/DialogueSystem.h"
#include "story/GuideFrame.h"
#include "story/QuestMng.h"

namespace desktop {
namespace {

std::vector<ScriptCommand> tutorialRoad() {
    // The road up to the script's own restart.
    std::vector<ScriptCommand> road;
    for (const ScriptCommand& c : tutorialScript()) {
        if (c.kind == CommandKind::Restart || c.kind == CommandKind::Quit) break;
        road.push_back(c);
    }
    return road;
}

bool isStep(const ScriptCommand& c) {
    return c.kind == CommandKind::Click || c.kind == CommandKind::TapObject || c.kind == CommandKind::Tap;
}

class TutorialRestarts : public ::testing::Test {
  protected:
    FrontEnd& launch() { return game_.launch(HeadlessGame::options()); }
    bool run(ScriptRunner& r, const std::string& line) {
        ParsedLine p = parseLine(line, 0);
        std::string failure, answer;
        bool held = p.command && r.execute(*p.command, failure, answer);
        EXPECT_TRUE(held) << line << ": " << failure << p.error;
        return held;
    }
    int pref(const char* key) { return game_.front().engine().prefs().getInt(key, 0); }

    HeadlessGame game_{"restarts"};
};

TEST_F(TutorialRestarts, AfterEveryLineAndTapTheNextStartFindsAWayOn) {
    const std::vector<ScriptCommand> road = tutorialRoad();
    ASSERT_GT(road.size(), 20u);
    int steps = 0;
    for (size_t k = 0; k < road.size(); ++k) {
        if (!isStep(road[k])) continue;
        ++steps;
        SCOPED_TRACE("killed after tutorial.script:" + std::to_string(road[k].line) + " " + road[k].name +
                     " " + road[k].text);
        FrontEnd& f = launch();
        ScriptRunner runner(f, "tutorial.script", {});
        bool held = true;
        for (size_t i = 0; i <= k && held; ++i) {
            std::string failure, answer;
            held = runner.execute(road[i], failure, answer);
            EXPECT_TRUE(held) << "tutorial.script:" << road[i].line << ": " << failure;
        }
        if (!held) continue;
        const int step = pref("StoryProgress"), coins = pref("CoinAmount"), wood = pref("WoodAmount"),
                  stones = pref("MagicStoneAmount");

        f.restart();
        engine::LogCapture relaunch;
        run(runner, "wait 2.5");
        EXPECT_EQ(f.engine().activeSceneName(), "Main");
        EXPECT_GE(pref("StoryProgress"), step);
        EXPECT_EQ(pref("CoinAmount"), coins);
        EXPECT_EQ(pref("WoodAmount"), wood);
        EXPECT_EQ(pref("MagicStoneAmount"), stones);

        // Read on until the story hands over to the player.
        DialogueSystem* story = DialogueSystem::instance();
        ASSERT_NE(story, nullptr);
        for (int i = 0; i < 20 && story->PanelDialog->activeInHierarchy(); ++i)
            run(runner, "click DialogueSystem/CanvasDialogue/PanelDialog/DialogBox/btnSkip") &&
                run(runner, "wait 0.6");
        EXPECT_GE(pref("StoryProgress"), step);
        EXPECT_FALSE(relaunch.contains("Event Num: 7")) << "the house's step fired in the village";

        MainManager* hub = MainManager::Instance.get();
        QuestMng* quests = QuestMng::instance();
        ASSERT_NE(hub, nullptr);
        bool popupOpen = (quests && quests->popupMission->activeInHierarchy()) ||
                         (hub->CurrentPopup && hub->CurrentPopup->activeInHierarchy());
        if (!popupOpen) {
            engine::GameObject* guide = story->nowGuideObj.get();
            ASSERT_TRUE(guide && guide->activeInHierarchy()) << "no line, no popup and no guide";
            auto* frame = guide->getComponent<GuideFrame>();
            ASSERT_NE(frame, nullptr);
            std::optional<engine::Vec2> at = frame->targetScreenPoint();
            ASSERT_TRUE(at.has_value()) << "the guide's target is hidden";
            // Following the guide moves the game on: the guide is used up.
            run(runner, "tap " + std::to_string(at->x) + " " + std::to_string(at->y));
            run(runner, "wait 0.6");
            EXPECT_NE(story->nowGuideObj.get(), guide) << "tapping the guide did nothing";
        }
        // The road pays the repair's reward once.
        EXPECT_LE(pref("CoinAmount"), 100);
        if (coins == 100) {
            EXPECT_EQ(pref("CoinAmount"), 100);
        }
    }
    EXPECT_GT(steps, 10);
}

TEST_F(TutorialRestarts, TheDailyGiftRightAfterTheBuildingsOkLeavesTheMemberViewUntilItsRewardIsClosed) {
    // The road up to the wood storage's guided OK, then the daily gift, and the
    // story's lines read on under its reward up to the new member's request.
    const std::vector<ScriptCommand> road = tutorialScript();
    FrontEnd& f = launch();
    ScriptRunner runner(f, "tutorial.script", {});
    bool reached = false;
    for (size_t i = 0; i < road.size() && !reached; ++i) {
        std::string failure, answer;
        ASSERT_TRUE(runner.execute(road[i], failure, answer))
            << "tutorial.script:" << road[i].line << ": " << failure;
        reached = road[i].text.find("btnBuildConditionOK") != std::string::npos;
    }
    ASSERT_TRUE(reached);
    run(runner, "click CanvasHUD/SafeArea/btnDailyItem");
    run(runner, "wait 3.5");
    run(runner, "click SampleAdvert/btnClose");
    run(runner, "wait 0.5");
    run(runner, "expect-active CanvasHUD/popupReward true");
    for (int i = 0; i < 12 && pref("StoryProgress") < 12; ++i) {
        run(runner, "click DialogueSystem/CanvasDialogue/PanelDialog/DialogBox/btnSkip");
        run(runner, "wait 1.5");
    }
    for (int i = 0; i < 4; ++i) {  // the member's lines, up to the break of the request
        run(runner, "click DialogueSystem/CanvasDialogue/PanelDialog");
        run(runner, "wait 0.6");
    }
    run(runner, "expect-log \"Event Num: 13\"");
    run(runner, "expect-active CanvasHUD/popupMemberView false");
    run(runner, "click CanvasHUD/popupReward");  // "Tap to continue" closes the reward
    run(runner, "wait 0.5");
    run(runner, "expect-active CanvasHUD/popupReward false");
    run(runner, "expect-active CanvasHUD/popupMemberView/Box/btnApprove/ClickGuide true");
    run(runner, "click CanvasHUD/popupMemberView/Box/btnApprove");
    run(runner, "wait 1");
    run(runner, "expect-active CanvasHUD/popupMemberView false");
    EXPECT_EQ(pref("StoryProgress"), 13);
    EXPECT_EQ(pref("PowerStoneAmount"), 3);
}

}  // namespace
}  // namespace desktop
