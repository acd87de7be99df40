// The story events: what each one does to the hub, the house scene, the
// second village, the camera and the saved story step.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/StoryFixture.h"
#include "house/HouseMng.h"
#include "hub/MainLeftManager.h"

namespace {

using engine::LogLevel;
using engine::Vec3;

// Calls story events directly on a running story player and checks what they leave in the scene
// and the save. startMain() and startIn() build a scene with short dialogue of plain lines and
// then set the saved step to -1, so any step seen later was written by the event. Many effects are
// delayed, and runFor() moves time to just before or after them. Events work on whichever scene
// manager is present: with the hub, the house or the second village missing, the part that needs
// it is skipped, often with a warning, while the step may still be saved.
class StoryEvents : public story_test::StoryTest {
  protected:
    // "Main" with camera, hub, missions and the story player at block 0, line 0.
    void startMain() {
        // There are three lines so that a single advance shows "Second" and a double one would
        // show "Third".
        useDialogue("0,FALSE,0,0,1,0,a,First\n0,FALSE,0,0,1,0,b,Second\n0,FALSE,0,0,1,0,c,Third\n");
        loadScene("Main", [&] {
            makeCamera();
            makeHub();
            makeQuests();
            makePlayer();
        });
        step();
        // This comes after the first step(), so that the start cannot overwrite it. Being
        // negative, it makes even a written step 0 visible.
        setPref("StoryProgress", -1);  // so every written step shows
    }
    // "House" (or "MainLeft") with only the story player and that scene's manager.
    template <class Manager>
    Manager* startIn(const char* scene) {
        useDialogue("0,FALSE,0,0,1,0,a,First\n0,FALSE,0,0,1,0,b,Second\n");
        Manager* m = nullptr;
        // The manager is created before the story player, as in startMain(), and it is the only
        // one in the scene.
        loadScene(scene, [&] {
            makeCamera();
            m = engine::GameObject::create("Manager")->addComponent<Manager>();
            makePlayer();
        });
        step();
        setPref("StoryProgress", -1);
        return m;
    }
    Vec3 cameraPos() const { return cam->transform()->position(); }
};

// For these three events the number is also the step, and it must reach both the save and the
// hub's copy.
TEST_F(StoryEvents, StepOnlyEvents) {
    startMain();
    struct Case {
        int event, step;
    } cases[] = {{15, 15}, {16, 16}, {17, 17}};
    for (const auto& c : cases) {
        story->Event(c.event);
        EXPECT_EQ(pref("StoryProgress"), c.step) << c.event;
        EXPECT_EQ(hub->currentProgressNum, c.step) << c.event;
    }
}

TEST_F(StoryEvents, EveryEventLogsAndHidesPortraitsAndNameBoxes) {
    startMain();
    // Both must be visible beforehand, or finding them hidden after the events would mean nothing.
    ASSERT_TRUE(story->charLeftImg->gameObject()->activeSelf());
    ASSERT_TRUE(story->nameObjLeft->activeSelf());
    int flushes = store().flushCount();
    // None of these numbers has an action of its own. The shipped dialogue uses 0 this way, as a
    // break that only waits.
    for (int unknown : {0, 21, 99}) {
        story->Event(unknown);
        EXPECT_TRUE(log().contains("Event Num: " + std::to_string(unknown)));
    }
    EXPECT_FALSE(story->charLeftImg->gameObject()->activeSelf());
    EXPECT_FALSE(story->nameObjLeft->activeSelf());
    EXPECT_EQ(store().flushCount(), flushes);  // a pure pause writes nothing
    EXPECT_EQ(pref("StoryProgress"), -1);
}

TEST_F(StoryEvents, Event1ZoomsGlidesToTheLodgingWritesStep1AndAdvances) {
    startMain();
    story->Event(1);
    EXPECT_EQ(pref("StoryProgress"), 1);
    EXPECT_EQ(hub->currentProgressNum, 1);
    EXPECT_FLOAT_EQ(cam->getComponent<engine::Camera>()->orthographicSize(), 7);
    // The figures turn at once and walk up to the lodging a second later.
    EXPECT_EQ(playing(hub->Zoda), "idleRight");
    EXPECT_EQ(playing(hub->Diduzod), "idleLeft");
    EXPECT_EQ(at(hub->Zoda), (Vec3{-75, -9, 0}));
    // Just past the 0.3 s delay of the advance, while the figures have yet to move.
    runFor(0.35);
    EXPECT_EQ(shown(), "Second");  // advanced 0.3 s later
    // Brings the total to 1.15 s, past the one second after which the figures are moved and long
    // enough for the camera to arrive.
    runFor(0.8);
    EXPECT_EQ(cameraPos(), (Vec3{-13, -5, -10}));
    EXPECT_EQ(at(hub->Zoda), (Vec3{-22, -9, 0}));
    EXPECT_EQ(at(hub->Diduzod), (Vec3{-20, -8.8f, 0}));
    EXPECT_TRUE(log().contains("이동 완료!"));
}

TEST_F(StoryEvents, MissionEventsOpenStoryMissionsZeroToTwo) {
    startMain();
    struct Case {
        int event, mission;
    } cases[] = {{2, 0}, {6, 1}, {9, 2}};
    for (const auto& c : cases) {
        // The popup is hidden each round, so every event has to open it again.
        quests->popupMission->setActive(false);
        story->Event(c.event);
        EXPECT_TRUE(quests->popupMission->activeSelf()) << c.event;
        EXPECT_TRUE(quests->isPopupMode);
        EXPECT_EQ(quests->txtMissionName->text(), "Title " + std::to_string(c.mission));
    }
}

TEST_F(StoryEvents, Events3And4GuideTheLodgingAndWriteTheirStepLater) {
    startMain();
    struct Case {
        int event;
        engine::GameObject* target;
    } cases[] = {{3, hub->HousePoints[0].get()}, {4, hub->Houses[0].HouseCompleteObjs.get()}};
    for (const auto& c : cases) {
        hub->isUImode = true;
        story->Event(c.event);
        ASSERT_TRUE(story->nowGuideObj) << c.event;
        EXPECT_EQ(story->nowGuideObj->transform()->parent(), c.target->transform());
        // The guide sits one unit to the right of its target and one below it.
        EXPECT_EQ(story->nowGuideObj->transform()->position(),
                  (c.target->transform()->position() + Vec3{1, -1, 0}));
        EXPECT_FALSE(hub->isUImode);
        // The step is still the old one after 0.15 s and is written by 0.25 s. For event 4 the old
        // value is the 3 left by the round before.
        runFor(0.15);
        EXPECT_NE(pref("StoryProgress"), c.event);  // a tap now is handled with the old step
        runFor(0.1);
        EXPECT_EQ(pref("StoryProgress"), c.event);
        EXPECT_EQ(hub->currentProgressNum, c.event);
    }
}

TEST_F(StoryEvents, AWorldGuideOffTheScreenBringsTheCameraOverItsTarget) {
    startMain();
    // Resumed with the camera at the village's start: the lodging is off the screen.
    cam->MovePos({30, -5, -10});
    story->Event(3);
    const float lodging = hub->HousePoints[0]->transform()->position().x;
    EXPECT_EQ(cameraPos(), (Vec3{lodging, -5, -10}));
    // A target the camera shows leaves it where it is.
    cam->MovePos({lodging + 1, -5, -10});
    story->Event(4);
    EXPECT_EQ(cameraPos(), (Vec3{lodging + 1, -5, -10}));
    // The story's own glide is left to arrive.
    cam->MoveTo({40, -5, -10}, 1.0f);
    story->Event(3);
    runFor(1.1);
    EXPECT_EQ(cameraPos(), (Vec3{40, -5, -10}));
}

TEST_F(StoryEvents, Event5OpensTheFirstMoveInPoint) {
    startMain();
    MainManager::House& h = hub->Houses[0];
    story->Event(5);
    // A disabled collider takes no taps, so this wall cannot catch one meant for the move-in
    // point.
    EXPECT_FALSE(h.Walls[0]->getComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(h.Dummys[0]->activeSelf());
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), h.Dummys[0]->transform());
    hub->UiModeEnable();  // something entered UI mode meanwhile
    // Two delayed effects are told apart: UI mode is left by 0.12 s, while the step is written
    // only between then and 0.22 s. Taps are therefore open again before the new step counts.
    runFor(0.12);
    EXPECT_FALSE(hub->isUImode);
    EXPECT_NE(pref("StoryProgress"), 5);
    runFor(0.1);
    EXPECT_EQ(pref("StoryProgress"), 5);
}

// Played again after a restart (the block starts over from its first line),
// the lodging's events find their work done, or not yet, in the save.
TEST_F(StoryEvents, Events4And5PlayedAgainGuideOnlyWhatIsStillToDo) {
    struct Case {
        int event;
        const char* doneKey;  // saved when the guided tap was made
        int savedStep;
        bool guided;
    };
    const Case cases[] = {
        {4, nullptr, 3, true},                // repaired, reward not taken: the marker again
        {4, "House0_rewardTaken", 4, false},  // the reward was paid: no second payment
        {4, "House0_rewardTaken", 5, false},  // and the step stays where it was
        {5, nullptr, 4, true},                // nobody moved in yet
        {5, "House0-1_isEmpty", 5, false},    // the floor is lived in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " with " + (c.doneKey ? c.doneKey : "nothing") + " at step " +
                     std::to_string(c.savedStep));
        startMain();
        setPref("House0_nowFloor", 1);
        if (c.doneKey) setPref(c.doneKey, c.event == 5 ? 0 : 1);
        setPref("StoryProgress", c.savedStep);
        MainManager::House& h = hub->Houses[0];
        h.HouseCompleteObjs->setActive(false);  // as after a restart
        int line = story->currentDialogIndex;
        story->Event(c.event);
        runFor(0.4);
        EXPECT_EQ(static_cast<bool>(story->nowGuideObj), c.guided);
        engine::GameObject* target = c.event == 4 ? h.HouseCompleteObjs.get() : h.Dummys[0].get();
        EXPECT_EQ(target->activeSelf(), c.guided);
        EXPECT_EQ(pref("StoryProgress"), std::max(c.event, c.savedStep));
        // Nothing left to guide: the dialogue goes on by itself.
        EXPECT_EQ(story->currentDialogIndex, c.guided ? line : line + 1);
        restartProcess();
    }
}

TEST_F(StoryEvents, TheStepNeverGoesBackExceptByEvent20) {
    startMain();
    setPref("StoryProgress", 9);
    story->startRoutine(story->DelayProgress(3));
    runFor(0.3);
    EXPECT_EQ(pref("StoryProgress"), 9);
    EXPECT_EQ(hub->currentProgressNum, 9);
    story->Event(20);
    EXPECT_EQ(pref("StoryProgress"), 0);
}

TEST_F(StoryEvents, Events7And8GuideTheHouseScene) {
    HouseMng* house = startIn<HouseMng>("House");
    house->tutorialTransf = engine::GameObject::create("Pos9");
    // With the guide's offset of one right and one down, (3, 4) becomes the (4, 3) expected below.
    house->tutorialTransf->transform()->setPosition({3, 4, 0});
    auto* canvas = makeCanvas();
    house->btnBack = ui(canvas, "btnBack");
    house->isUImode = true;
    story->Event(7);
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->nowGuideObj->transform()->position(), (Vec3{4, 3, 0}));
    EXPECT_FALSE(house->isUImode);
    story->Event(8);
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->nowGuideObj->name(), "ClickGuide");
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), house->btnBack->transform());
    EXPECT_EQ(pref("StoryProgress"), 8);
    // GoNext in the house enters the house scene's UI mode.
    story->GoNext();
    EXPECT_TRUE(house->isUImode);
}

TEST_F(StoryEvents, Event7KeepsTheSavedLineBeforeItsBreakUntilTheSlotIsBought) {
    HouseMng* house = startIn<HouseMng>("House");
    house->tutorialTransf = engine::GameObject::create("Pos9");
    story->GoNext();  // line 1 stands for the break
    story->Event(7);
    EXPECT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->currentDialogIndex, 1);   // the house's next advance goes on after it
    EXPECT_EQ(pref("currentDialogIndex"), 0);  // a restart comes back to it
}

TEST_F(StoryEvents, ResumedBeforeTheHousesStepTheVillageGuidesToTheHouseAndTheHouseReachesIt) {
    // Resumed at block 2, step 6 in "Main", with the house's guided step next:
    // event 7 is not fired in the village; the interior button is guided instead.
    useDialogue(
        "0,FALSE,0,0,1,0,a,zero\n1,FALSE,0,0,1,0,b,one\n"
        "2,FALSE,0,0,1,0,c,Before\n2,TRUE,6,,0,0,,\n2,TRUE,7,,0,0,,\n2,FALSE,0,0,1,0,d,After\n");
    setPref("DialogIndex", 2);
    setPref("currentDialogIndex", 1);
    setPref("StoryProgress", 6);
    loadScene("Main", [&] {
        makeCamera();
        makeHub();
        makePlayer();
    });
    step();
    runFor(0.4);
    EXPECT_FALSE(log().contains("Event Num: 7"));
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), hub->UImenu->transform());
    EXPECT_EQ(story->currentDialogIndex, 1);
    EXPECT_EQ(pref("currentDialogIndex"), 1);
    // The room's guided step in the house advances into the break.
    HouseMng* house = nullptr;
    loadScene("House", [&] {
        house = engine::GameObject::create("HouseMng")->addComponent<HouseMng>();
        house->tutorialTransf = engine::GameObject::create("Pos9");
    });
    house->startRoutine(story->DelayGoNext());
    runFor(0.4);
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), house->tutorialTransf->transform());
    story->GoNext();  // the slot is bought and its reward closed
    EXPECT_EQ(shown(), "After");
}

TEST_F(StoryEvents, Event7OutsideTheHouseStepsBackSoTheHouseReachesItAgain) {
    startMain();
    story->currentDialogIndex = 3;
    story->Event(7);
    EXPECT_TRUE(log().contains(LogLevel::Warning, "Event 7 skipped"));
    EXPECT_EQ(story->currentDialogIndex, 2);
    EXPECT_EQ(pref("currentDialogIndex"), 2);
}

TEST_F(StoryEvents, HouseEventsOutsideTheHouseAreSkippedWithAWarning) {
    startMain();
    story->Event(7);
    EXPECT_FALSE(story->nowGuideObj);
    EXPECT_TRUE(log().contains(LogLevel::Warning, "Event 7 skipped"));
    story->Event(8);
    EXPECT_TRUE(log().contains(LogLevel::Warning, "Event 8 skipped"));
    EXPECT_EQ(pref("StoryProgress"), 8);  // the step is written in any scene
}

TEST_F(StoryEvents, Event10GuidesTheRewardOrTheDispatchButton) {
    startMain();
    story->Event(10);
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), hub->UImenu->transform());
    // Objects under a canvas carry a RectTransform, so the cast gives access to the anchored
    // position.
    auto* r = static_cast<engine::RectTransform*>(story->nowGuideObj->transform());
    EXPECT_NEAR(r->anchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(r->anchoredPosition().y, -560, 1e-3);
    EXPECT_EQ(pref("StoryProgress"), 10);

    // With the panel open the same event points at the reward button, and nowGuideObj changes over
    // from the first guide.
    hub->DispatchPanel->setActive(true);
    story->Event(10);
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), hub->btnGetReward->transform());
}

TEST_F(StoryEvents, Event10ElsewhereOnlyWritesTheStep) {
    startIn<MainLeftManager>("MainLeft");
    story->Event(10);
    EXPECT_FALSE(story->nowGuideObj);
    EXPECT_EQ(pref("StoryProgress"), 10);
}

TEST_F(StoryEvents, Event11OffersBuildingZeroWithoutChangingTheStep) {
    startMain();
    // The save and the hub's copy are both put at 10, since startMain() left -1 in the save and
    // this event must not touch the step.
    setPref("StoryProgress", 10);
    hub->currentProgressNum = 10;
    hub->Buildings[0].BuildingPoints->setActive(true);
    // UI mode and the camera lock are set the wrong way round on purpose, to show that the event
    // frees both.
    hub->isUImode = true;
    cam->controlable = false;
    story->Event(11);
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), hub->Buildings[0].BuildingPoints->transform());
    EXPECT_FALSE(hub->isUImode);
    EXPECT_TRUE(cam->controlable);
    EXPECT_EQ(pref("Building0_nowState"), 1);
    EXPECT_EQ(pref("StoryProgress"), 10);
}

TEST_F(StoryEvents, Events11And13PlayedAgainGoOnWithoutUndoingWhatIsDone) {
    // Block 3 is read again from its start after a restart: building 0 under
    // way or built is not offered anew, member 2 approved is not asked again.
    struct Case {
        int event;
        const char* key;
        int value;
    };
    const Case cases[] = {
        {11, "Building0_nowState", 2},
        {11, "Building0_nowState", 4},
        {13, "StoryProgress", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " with " + c.key + " " + std::to_string(c.value));
        startMain();
        setPref(c.key, c.value);
        int line = story->currentDialogIndex;
        story->Event(c.event);
        runFor(0.4);
        EXPECT_FALSE(story->nowGuideObj);
        EXPECT_FALSE(hub->popupMemberView->activeSelf());
        EXPECT_EQ(pref(c.key), c.value);
        EXPECT_EQ(story->currentDialogIndex, line + 1);
        restartProcess();
    }
}

TEST_F(StoryEvents, Event12WelcomesMemberTwo) {
    startMain();
    // Hidden first, to show that the event brings the figure back.
    hub->Zoda->setActive(false);
    // The count is compared with its value before the event, so the test does not depend on how
    // many members the start counted.
    int members = hub->currentMemberCnt;
    story->Event(12);
    EXPECT_EQ(pref("Character2_Unlock"), 1);
    EXPECT_TRUE(story->characters[2].unlock);
    EXPECT_EQ(hub->currentMemberCnt, members + 1);
    EXPECT_EQ(pref("StoryProgress"), 12);
    EXPECT_TRUE(hub->Zoda->activeSelf());
    EXPECT_EQ(at(hub->Zoda), (Vec3{-4, -9, 0}));
    EXPECT_EQ(at(hub->Diduzod), (Vec3{-20, -8.8f, 0}));
    EXPECT_EQ(at(hub->Duviz), (Vec3{-2, -9, 0}));
    EXPECT_EQ(playing(hub->Zoda), "idleLeft");
    EXPECT_EQ(playing(hub->Diduzod), "idleRight");
    EXPECT_EQ(playing(hub->Duviz), "idleLeft");
    runFor(0.35);
    EXPECT_EQ(shown(), "Second");
    // After 1.15 s in all the camera has finished its glide to the new member.
    runFor(0.8);
    EXPECT_EQ(cameraPos(), (Vec3{-32, -5, -10}));
}

TEST_F(StoryEvents, Event13OpensTheMemberView) {
    startMain();
    story->PanelDialog->setActive(false);  // as its break line leaves it
    story->Event(13);
    EXPECT_TRUE(hub->popupMemberView->activeSelf());
    EXPECT_EQ(hub->CurrentPopup.get(), hub->popupMemberView.get());
    EXPECT_TRUE(hub->isUImode);
}

TEST_F(StoryEvents, Event14UnlocksTheStoryButtonForThisLoad) {
    startMain();
    // The pair changes over completely: the first object goes on and the second off.
    story->Event(14);
    EXPECT_TRUE(hub->btnStory[0]->activeSelf());
    EXPECT_FALSE(hub->btnStory[1]->activeSelf());
    ASSERT_TRUE(story->nowGuideObj);
    auto* r = static_cast<engine::RectTransform*>(story->nowGuideObj->transform());
    EXPECT_NEAR(r->anchoredPosition().x, 200, 1e-3);
    EXPECT_EQ(pref("StoryProgress"), 14);
}

TEST_F(StoryEvents, Event18WritesTheSecondVillagesCopyAndTheKeyOnly) {
    MainLeftManager* left = startIn<MainLeftManager>("MainLeft");
    story->Event(18);
    // In this scene the copy of the step belongs to the second village's manager, and it must
    // match the saved key.
    EXPECT_EQ(left->currentProgressNum, 18);
    EXPECT_EQ(pref("StoryProgress"), 18);
}

TEST_F(StoryEvents, Event18LeavesTheHubsCopyAlone) {
    startMain();
    // Set to 17 so that a stray write of 18 to the hub's copy would show.
    hub->currentProgressNum = 17;
    story->Event(18);
    EXPECT_EQ(hub->currentProgressNum, 17);
    EXPECT_EQ(pref("StoryProgress"), 18);
    EXPECT_TRUE(log().contains(LogLevel::Warning, "Event 18 skipped"));  // no second village here
}

TEST_F(StoryEvents, Event19StoresBlockSevenForTheNextStart) {
    MainLeftManager* left = startIn<MainLeftManager>("MainLeft");
    left->isUImode = true;
    cam->controlable = false;
    // Remembered because the event changes only the saved block; the running player must stay in
    // the one it is in.
    int block = story->DialogIndex;
    story->Event(19);
    EXPECT_TRUE(cam->controlable);
    EXPECT_FALSE(left->isUImode);
    EXPECT_EQ(pref("DialogIndex"), 7);
    EXPECT_EQ(pref("currentDialogIndex"), 0);
    EXPECT_EQ(pref("StoryProgress"), 19);
    EXPECT_EQ(story->DialogIndex, block);  // in memory only at the next village start
}

TEST_F(StoryEvents, Event20ReturnsToStepZeroKeepingTheBlock) {
    startMain();
    story->GoNext();
    // A block other than the current one, to show that the event leaves this key alone.
    setPref("DialogIndex", 3);
    story->Event(20);
    EXPECT_EQ(pref("StoryProgress"), 0);
    EXPECT_EQ(pref("currentDialogIndex"), 0);
    EXPECT_EQ(pref("DialogIndex"), 3);
}

TEST_F(StoryEvents, Event100GlidesRightAndLogsEveryArrival) {
    startMain();
    story->Event(100);
    // Leaves time for the whole glide, as the arrival lines are logged only at its end.
    runFor(1.2);
    EXPECT_EQ(cameraPos(), (Vec3{10, -5, -10}));
    EXPECT_TRUE(log().contains("이동 완료!"));
    EXPECT_TRUE(log().contains("모든 이동 완료!"));
}

TEST_F(StoryEvents, HubEventsWithoutTheHubAreSkippedWithAWarning) {
    startIn<MainLeftManager>("MainLeft");
    // Each of these needs a hub object, such as a lodging, a building site, a popup or a menu
    // button, which the second village does not have.
    for (int e : {3, 4, 5, 11, 13, 14}) {
        story->Event(e);
        EXPECT_TRUE(log().contains(LogLevel::Warning, "Event " + std::to_string(e) + " skipped")) << e;
    }
    EXPECT_FALSE(story->nowGuideObj);
}

}  // namespace
