// The second village "MainLeft" as the game builds it, entered from "Main"
// with the story player that survives the change: the meeting with member 3
// at step 17, the furniture shop's 10-second countdown, the notice board, the
// village-end buttons, a restart in the middle of the countdown, and the
// closing block at the next start.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "hub/CamCtrl.h"
#include "hub/MainLeftManager.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "story/DialogueSystem.h"
#include "support/GameTest.h"

namespace {

using engine::GameObject;

// Fixture of these tests. arrive() has to run before the other helpers, since it fetches `left`
// and `story`; after a restart both must be fetched again, by another arrive() or by hand.
class SecondVillage : public testing_support::EngineTest {
  protected:
    // A save at the given story place; "Main" first, as a player arrives from
    // it having read up to the saved line (the panel closed at its break).
    void arrive(int step, int block = 5, int line = 3) {
        // The save is written before a scene loads, so the managers start from it. Only these keys
        // are set: a second arrive() after a restart leaves others, such as
        // FurnitureShop_leftTime, as the earlier run stored them, which the restart test relies
        // on.
        store().setInt("GameStarted", 1);
        store().setInt("StoryProgress", step);
        store().setInt("DialogIndex", block);
        store().setInt("currentDialogIndex", line);
        store().setInt("Character0_Unlock", 1);
        store().setInt("Character1_Unlock", 1);
        store().setInt("Character2_Unlock", 1);
        scenes::registerScenes(engine());
        engine().loadSceneNow("Main");
        step_(2);
        // The same player object goes on into "MainLeft", so the place is also set in memory; the
        // save alone would not move a player that is already running.
        if (DialogueSystem* player = DialogueSystem::instance()) {
            player->DialogIndex = block;
            player->currentDialogIndex = line;
            player->PanelDialog->setActive(false);
        }
        engine().loadSceneNow("MainLeft");
        step_(3);
        left = MainLeftManager::Instance.get();
        ASSERT_NE(left, nullptr);
        story = DialogueSystem::instance();
        ASSERT_NE(story, nullptr);
    }
    // Inside arrive() the parameter `step` hides the inherited step(), so frames are run through
    // this wrapper.
    void step_(int frames) { step(frames); }

    // The tap goes through the main camera's projection, so the object must be in view where it
    // stands. The frame after it lets the game answer before the caller checks.
    void tapWorld(GameObject* go) {
        ASSERT_NE(go, nullptr);
        engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(go->transform()->position());
        tapAt({s.x, s.y});
        step();
    }
    void tapWorld(const std::string& name) { tapWorld(engine::findObject(name)); }
    // Goes through the event system rather than a screen position, and fails the test if the click
    // is not taken.
    void click(GameObject* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(engine::EventSystem::click(button));
        step();
    }
    // `child` is a path below the popup, such as "Box/btnOK"; a child that is not found fails in
    // the overload above.
    void click(const engine::Ref<GameObject>& popup, const std::string& child) {
        ASSERT_TRUE(popup);
        click(popup->findChild(child));
    }
    // Reads lines as a player would until the story stops at a break.
    void readToBreak() {
        // Ends when the panel closes, and at once if it is closed already. The limit of 20 lines
        // keeps a story that never breaks from hanging the test; reaching it is not reported here,
        // so callers check the resulting step or line.
        for (int i = 0; i < 20 && story->PanelDialog->activeSelf(); ++i) {
            story->SkipTyping();
            story->GoNext();
            step();
        }
    }
    std::string line() const {
        // Reads the first text of the current line. Both indices must be in range, as nothing
        // checks them here.
        const auto& block = story->dialogParts[static_cast<size_t>(story->DialogIndex)];
        return block.dialogs[static_cast<size_t>(story->currentDialogIndex)].dialog[0];
    }
    // Index 0 is the furniture shop in each of the manager's building arrays used here.
    bool shopShown() const { return left->BuildingTransf[0]->gameObject()->activeSelf(); }
    std::string timerText() const { return left->textLeftTime[0]->text(); }

    MainLeftManager* left = nullptr;
    DialogueSystem* story = nullptr;
};

TEST_F(SecondVillage, TheMeetingTheShopAndTheClosingBlockPlayFromStepSeventeenToNineteen) {
    arrive(17);
    ASSERT_TRUE(left->Zeroze);
    EXPECT_EQ(left->Zeroze->name(), "Zeroze");
    EXPECT_TRUE(left->Zeroze->getComponent<engine::SpriteRenderer>()->flipX());
    ASSERT_TRUE(left->Zoda);
    ASSERT_TRUE(left->Diduzod);
    ASSERT_TRUE(story->nowGuideObj);
    // The guide hangs on the member as a child, which shows whom the story wants tapped.
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), left->Zeroze->transform());

    tapWorld(left->Zeroze.get());
    EXPECT_FALSE(story->nowGuideObj);
    EXPECT_EQ(story->DialogIndex, 5);
    EXPECT_EQ(story->currentDialogIndex, 4);
    EXPECT_EQ(line(), "Oh! Visitors? Nobody has come this way in years.");

    readToBreak();  // event 18
    // Gives the event behind the break time to run and to save its step.
    runFor(0.3);
    EXPECT_EQ(store().getInt("StoryProgress", 0), 18);
    EXPECT_EQ(left->currentProgressNum, 18);
    tapWorld("FurnitureShopSign");
    EXPECT_TRUE(left->popupBuildCondition->activeSelf());
    EXPECT_TRUE(left->isUImode);
    click(left->popupBuildCondition, "Box/btnOK");
    EXPECT_FALSE(left->popupBuildCondition->activeSelf());
    EXPECT_FALSE(left->BuildingPointSigns[0]->activeSelf());
    EXPECT_TRUE(left->BuildingFrames[0]->findChild("TimerConstruction")->activeSelf());
    EXPECT_NE(left->BuildingFrames[0]->findChild("Dust"), nullptr);
    EXPECT_FALSE(left->isUImode);

    // Just past the 10-second countdown. The shop itself appears only once the finished marker is
    // tapped.
    runFor(10.1);
    EXPECT_TRUE(left->BuildCompleteObjs[0]->activeSelf());
    tapWorld(left->BuildCompleteObjs[0].get());
    EXPECT_TRUE(shopShown());
    EXPECT_FALSE(left->BuildingPoints[0]->activeSelf());
    EXPECT_EQ(line(), "My shop, good as new! I'll make furniture for your homes.");

    readToBreak();  // event 19
    runFor(0.3);
    EXPECT_EQ(store().getInt("StoryProgress", 0), 19);
    // The saved place is already the start of block 7, so the next start opens with the closing
    // block.
    EXPECT_EQ(store().getInt("DialogIndex", 0), 7);
    EXPECT_EQ(store().getInt("currentDialogIndex", -1), 0);
    EXPECT_FALSE(left->isUImode);
    EXPECT_TRUE(CamCtrl::instance->controlable);
}

TEST_F(SecondVillage, BelowOrAboveStepSeventeenNobodyWaitsAndTheSignAnswersOnlyAtEighteen) {
    struct Case {
        int step;
        bool signOpens;
    };
    // 16 and 19 lie on either side of the two steps that matter; 18 is the one step where the sign
    // opens its popup.
    for (Case c : {Case{16, false}, Case{18, true}, Case{19, false}}) {
        SCOPED_TRACE(c.step);
        arrive(c.step);
        EXPECT_FALSE(left->Zeroze);
        // Back at step 18 the story waits at the shop's sign, which is guided.
        EXPECT_EQ(static_cast<bool>(story->nowGuideObj), c.signOpens);
        tapWorld("FurnitureShopSign");
        EXPECT_EQ(left->popupBuildCondition->activeSelf(), c.signOpens);
        // A new process for each case, so no manager, guide or open popup carries over from the
        // last one.
        restartProcess();
    }
}

TEST_F(SecondVillage, TheCountdownShowsNineToZeroAndEndsASecondAfterZeroAlsoAcrossAFocusLoss) {
    // Short frames keep the checks close to whole seconds.
    setDt(0.05);
    arrive(18);
    // Starts the building directly, without the sign and its popup.
    left->BuildConditionCheck();
    EXPECT_EQ(timerText(), "00:09");
    runFor(1.0);
    EXPECT_EQ(timerText(), "00:08");
    focus(false);
    runFor(3.0);
    focus(true);
    // One second before the focus loss and three during it make four of the ten, so 00:05 shows
    // that the time away counted. Five more reach 00:00, and the tenth second brings the marker.
    EXPECT_EQ(timerText(), "00:05");
    runFor(5.0);
    EXPECT_EQ(timerText(), "00:00");
    EXPECT_FALSE(left->BuildCompleteObjs[0]->activeSelf());
    runFor(1.0);
    EXPECT_TRUE(left->BuildCompleteObjs[0]->activeSelf());
    EXPECT_FALSE(left->BuildingFrames[0]->findChild("TimerConstruction")->activeSelf());
}

TEST_F(SecondVillage, FinishingNowShowsTheMarkerAndTheCountdownStillRunsOut) {
    arrive(18);
    left->BuildConditionCheck();
    runFor(2);
    tapWorld("btnReduceConstruction");
    EXPECT_TRUE(left->PopupReduceConstruction->activeSelf());
    EXPECT_TRUE(left->isUImode);
    click(left->PopupReduceConstruction, "Box/btnOK");
    EXPECT_TRUE(left->BuildCompleteObjs[0]->activeSelf());
    EXPECT_FALSE(left->isUImode);
    tapWorld(left->BuildCompleteObjs[0].get());
    EXPECT_TRUE(shopShown());
    // With the 2 seconds before, this passes the full 10, so the countdown's own end falls after
    // the shop was opened.
    runFor(9);  // the countdown ends behind the built shop and changes nothing a player sees
    EXPECT_TRUE(shopShown());
    EXPECT_FALSE(left->BuildingPoints[0]->activeSelf());
    tapWorld("FurnitureShop");
    EXPECT_TRUE(shopShown());
}

TEST_F(SecondVillage, TheNoticeStartsBlockSixOnlyBetweenStepsFifteenAndSeventeen) {
    struct Case {
        int step;
        bool blockSix;
    };
    for (Case c : {Case{14, false}, Case{15, true}, Case{17, true}, Case{18, false}}) {
        SCOPED_TRACE(c.step);
        arrive(c.step);
        left->noticeLeft->setActive(true);
        // Some steps come with a guide already on screen. Starting block 6 must remove it, while a
        // notice that starts nothing must leave it; without a guide there is nothing to compare.
        const bool hadGuide = static_cast<bool>(story->nowGuideObj);
        click(left->noticeLeft, "Box/btnOK");
        EXPECT_FALSE(left->noticeLeft->activeSelf());
        EXPECT_EQ(left->leftSignpost->activeSelf(), c.blockSix);
        EXPECT_EQ(story->DialogIndex == 6 && story->PanelDialog->activeSelf(), c.blockSix);
        if (hadGuide) {
            EXPECT_EQ(!story->nowGuideObj, c.blockSix);
        }
        restartProcess();
    }
}

TEST_F(SecondVillage, TheRoadEastShowsAtTheRightEndFromStepSeventeenAndLeadsHome) {
    for (int s : {16, 17}) {
        SCOPED_TRACE(s);
        arrive(s);
        CamCtrl* cam = CamCtrl::instance.get();
        // The test takes the camera itself, whatever the story allows at this step, and puts it at
        // the right limit of its range.
        cam->controlable = true;
        cam->MovePos({cam->startCamPos.x + cam->posLimitHorizontalRight, -7, -10});
        step();
        EXPECT_EQ(left->btnRightVillage->activeSelf(), s >= 17);
        cam->MovePos(cam->startCamPos);
        step();
        EXPECT_FALSE(left->btnRightVillage->activeSelf());
        EXPECT_FALSE(left->btnLeftVillage->activeSelf());
        restartProcess();
    }
    arrive(17);
    left->GoRight();
    // Long enough for the change of scene to finish before the active scene is read.
    runFor(4);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
    ASSERT_TRUE(MainManager::Instance);
    MainManager::Instance->GoLeft();
    runFor(4);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainLeft");
}

TEST_F(SecondVillage, ARestartDuringTheCountdownGoesOnWithTheSecondsItHadLeft) {
    arrive(18, 5, 8);
    tapWorld("FurnitureShopSign");
    click(left->popupBuildCondition, "Box/btnOK");
    runFor(4);
    restartProcess();
    arrive(18, 5, 8);
    // The rebuilding goes on, neither started over nor skipped: a second or two lost at most.
    EXPECT_FALSE(shopShown());
    EXPECT_FALSE(left->BuildingPointSigns[0]->activeSelf());
    EXPECT_TRUE(left->BuildingFrames[0]->activeSelf());
    EXPECT_FALSE(left->BuildCompleteObjs[0]->activeSelf());
    const std::string shown = timerText();
    // Four of ten seconds are gone, so about six are left, and the display reads one less than the
    // full seconds left: 00:05, or 00:06 if the last second was not yet saved.
    EXPECT_TRUE(shown == "00:05" || shown == "00:06") << shown;
    // A display of 00:05 means more than 5 seconds left and 00:06 at most 7. So 4.5 seconds are
    // too few in both cases, and 7.5 in all are enough.
    runFor(4.5);
    EXPECT_FALSE(left->BuildCompleteObjs[0]->activeSelf());
    runFor(3);
    EXPECT_TRUE(left->BuildCompleteObjs[0]->activeSelf());
    EXPECT_TRUE(story->nowGuideObj);  // the marker is guided

    // Away for longer than the rest: the next start shows the marker at once.
    restartProcess();
    clockForward(60);
    arrive(18, 5, 8);
    EXPECT_FALSE(left->BuildingPointSigns[0]->activeSelf());
    EXPECT_TRUE(left->BuildCompleteObjs[0]->activeSelf());
    tapWorld("FurnitureShopComplete");
    EXPECT_TRUE(shopShown());
    // The default is 0, so -1 can only come from a value the game stored.
    EXPECT_EQ(store().getInt("FurnitureShop_leftTime", 0), -1);
}

TEST_F(SecondVillage, TheNextStartAtStepNineteenPlaysTheClosingBlockAndShowsTheShop) {
    arrive(19, 7, 0);
    EXPECT_TRUE(shopShown());
    restartProcess();
    // Written by hand instead of through arrive(), which would close the dialogue panel and move
    // on to "MainLeft"; here the panel has to open by itself in "Main".
    store().setInt("StoryProgress", 19);
    store().setInt("DialogIndex", 7);
    store().setInt("currentDialogIndex", 0);
    scenes::registerScenes(engine());
    engine().loadSceneNow("Main");
    step(2);
    story = DialogueSystem::instance();
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->PanelDialog->activeSelf());
    EXPECT_EQ(story->DialogIndex, 7);
    EXPECT_EQ(line(), "Good morning! The village is waking up again.");
}

TEST_F(SecondVillage, TheEastRoadPlaceholderLeadsBackToTheVillage) {
    arrive(17);
    left->GoRight();
    runFor(4);
    // The manager is looked up again because "Main" was loaded anew by the walk east.
    ASSERT_TRUE(MainManager::Instance);
    MainManager::Instance->GoRight();
    runFor(4);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "MainRight");
    click(engine::findObject("btnBack"));
    runFor(4);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
}

}  // namespace
