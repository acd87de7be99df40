// The hub's tap dispatch: a released tap on a village collider acts by the
// object's name and the saved story step; UI mode and the mission popup block it.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/audio/AudioBackend.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "hub/CamCtrl.h"
#include "hub/MainManager.h"
#include "story/DialogueSystem.h"
#include "story/QuestMng.h"
#include "support/HubFixture.h"

namespace {

using testing_support::HubTest;

class HubTapTest : public HubTest {
  protected:
    // The "House" scene is registered up front because the decoration tap checks that there is one
    // to open. UI mode is dropped since it blocks world taps, and the audio log is emptied so
    // clicks from start-up don't count.
    HubTapTest() {
        engine().registerScene("House", [] {});
        start();
        hub->isUImode = false;
        engine::Audio::log().clear();
    }
    // The default is -99, so a key that was never written can't pass for a real amount, not even
    // for zero.
    int stored(const std::string& key) { return store().getInt(key, -99); }
};

TEST_F(HubTapTest, ATapOnEmptyGroundLogsAndChangesNothing) {
    tapWorld({40, 40, 0});
    EXPECT_TRUE(log().contains("isUImode is FALSE but, hit.collider is NULL"));
    EXPECT_FALSE(hub->isUImode);
    // Counts one-shot sounds of any name: a tap that hits nothing doesn't even click.
    EXPECT_EQ(engine::Audio::log().count(engine::AudioEvent::PlayOneShot), 0u);
}

TEST_F(HubTapTest, UiModeAndTheMissionPopupBlockWorldTaps) {
    // Placed at the camera's own x, so the tap point is in view.
    engine::GameObject* target = worldTarget("Occupation", camera->transform()->position().x, 0);
    hub->isUImode = true;
    tapObject(target);
    // Turned off again so that the second tap is held back by the mission popup alone; each of the
    // two blocks must work without the other.
    hub->isUImode = false;
    quests->isPopupMode = true;
    tapObject(target);
    EXPECT_FALSE(hub->popupMoveIntoMember->activeSelf());
    // A blocked tap stops before the hit is even logged.
    EXPECT_FALSE(log().contains("hit.collider.name"));
    quests->isPopupMode = false;  // the same tap gets through now
    tapObject(target);
    EXPECT_TRUE(hub->popupMoveIntoMember->activeSelf());
}

TEST_F(HubTapTest, AHandledTapIsLoggedReloadsTheStepAndClicks) {
    tapAtStep("Occupation", 7);
    EXPECT_TRUE(log().contains("isUImode : False / hit.collider.name: Occupation"));
    // The hub takes the step from the save when a tap arrives, so its own copy can't lag behind
    // the story.
    EXPECT_EQ(hub->currentProgressNum, 7);
    EXPECT_EQ(engine::Audio::log().count(engine::AudioEvent::PlayOneShot, "Click"), 1u);
    EXPECT_TRUE(hub->popupMoveIntoMember->activeSelf());
    EXPECT_EQ(hub->CurrentPopup.get(), hub->popupMoveIntoMember.get());
    EXPECT_TRUE(hub->isUImode);
}

TEST_F(HubTapTest, TheRepairSiteOpensTheRepairPopupOnlyAtStepThree) {
    // One step too early, the tap must leave the popup closed.
    tapAtStep("House0Point", 2);
    EXPECT_FALSE(hub->popupHouseRepair->activeSelf());

    tapAtStep("House0Point", 3);
    EXPECT_TRUE(hub->popupHouseRepair->activeSelf());
    EXPECT_EQ(hub->CurrentPopup.get(), hub->popupHouseRepair.get());
    EXPECT_TRUE(hub->isUImode);
    // The site's collider is switched off with the popup's opening, so the ruin can't be hit
    // again.
    EXPECT_FALSE(hub->HousePoints[0]->getComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(camera->transform()->position(), engine::Vec3(-13, -5, -10));
    // Must hold before the next line follows the pointer to the guide's parent.
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), hub->btnRepairHouse->transform());
}

TEST_F(HubTapTest, TheRepairSiteTapReplacesTheCurrentGuide) {
    // Held by a Ref because it reads as empty after the object is destroyed, which a raw pointer
    // could not show.
    engine::Ref<engine::GameObject> old = engine::GameObject::create("OldGuide");
    story->nowGuideObj = old;
    tapAtStep("House0Point", 3);
    EXPECT_FALSE(old);
}

TEST_F(HubTapTest, TheScaffoldOpensItsPopupInTheSlotOnlyAtStepFour) {
    tapAtStep("btnReduceConstruction", 4);
    EXPECT_EQ(hub->CurrentPopup.get(), hub->PopupReduceConstruction.get());
    // Empties the slot, and the line after it makes sure the popup is hidden, so what shows after
    // the second tap comes from that tap alone.
    hub->ClosePopup();
    hub->PopupReduceConstruction->setActive(false);

    tapAtStep("btnReduceConstruction", 6);
    EXPECT_TRUE(hub->PopupReduceConstruction->activeSelf());
    // At step 6 the popup is shown without being put in the slot, though UI mode is still switched
    // on.
    EXPECT_FALSE(hub->CurrentPopup);
    EXPECT_TRUE(hub->isUImode);
}

TEST_F(HubTapTest, TheRepairCompleteMarkerPaysTheRepairReward) {
    // The marker must be active to be hit by the tap, which then hides it and shows the first
    // move-in target in its place.
    hub->Houses[0].HouseCompleteObjs->setActive(true);
    tapAtStep("btnRepairComplete", 4);
    EXPECT_FALSE(hub->Houses[0].HouseCompleteObjs->activeSelf());
    EXPECT_TRUE(hub->Houses[0].Dummys[0]->activeSelf());
    EXPECT_EQ(stored("MagicStoneAmount"), 1);
    EXPECT_EQ(stored("CoinAmount"), 100);
    EXPECT_EQ(stored("WoodAmount"), 35);
    EXPECT_TRUE(hub->popupReward->activeSelf());
    EXPECT_TRUE(hub->isUImode);
}

TEST_F(HubTapTest, FloorTargetsSelectLodgingAndFloorFromStepFive) {
    struct Case {
        const char* name;
        int progress;
        int house, floor;
    };
    // The name carries both numbers, lodging before the dash and floor after it: "Dummy0-2"
    // selects lodging 0, floor 2. A letter in place of the number or a missing dash selects
    // nothing, and so does a valid name before step 5.
    for (Case c : {Case{"Dummy0-2", 4, -1, -1}, Case{"Dummy0-2", 5, 0, 2}, Case{"Dummy1-1", 12, 1, 1},
                   Case{"DummyA-1", 5, -1, -1}, Case{"Dummy0", 5, -1, -1}}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.progress));
        // Both start at -1, so an ignored tap can be told from one that selected lodging 0.
        hub->selectedHouseNum = hub->selectedFloorNum = -1;
        tapAtStep(c.name, c.progress);
        EXPECT_EQ(hub->selectedHouseNum, c.house);
        EXPECT_EQ(hub->selectedFloorNum, c.floor);
        // Runs after the ignored taps as well; a popup left open would carry over into the next
        // case.
        hub->ClosePopup();
    }
}

TEST_F(HubTapTest, TheDecorationTapHandsOverToTheHouseScene) {
    // A value other than the start of the block, so the test can see that the position in the
    // dialogue is saved before the scene goes away.
    story->currentDialogIndex = 4;
    tapAtStep("Decoration", 13);
    EXPECT_EQ(store().flushedValues().at("currentDialogIndex"), engine::PrefValue(4));
    EXPECT_EQ(store().flushedValues().at("Mode"), engine::PrefValue(std::string("House")));
    // The scene change takes effect with the next frame, not during the tap.
    step();
    EXPECT_EQ(engine().activeSceneName(), "House");
}

// No "House" scene registered: the decoration tap has nowhere to go.
class HubTapNoHouseTest : public HubTest {};

TEST_F(HubTapNoHouseTest, TheDecorationButtonStaysWhenThereIsNoHouseSceneToOpen) {
    // Starts the hub without registering "House", unlike the fixture above.
    start();
    engine::GameObject* deco = hub->Houses[0].HouseObj->findChild("HouseMenu/Decoration");
    ASSERT_NE(deco, nullptr);
    tapAtStep("Decoration", 13);
    EXPECT_TRUE(deco->activeSelf());
    // The mode must not be saved when the move fails, or the next start would find a house visit
    // that never took place.
    EXPECT_FALSE(store().hasKey("Mode"));
    EXPECT_TRUE(log().contains("Decoration: there is no house scene to open"));
}

// The site is offered at step 10; when the story went on without a
// construction there (a short wallet), it stays open while building 0 waits.
TEST_F(HubTapTest, TheWoodStorageSignOffersBuildingZeroAtStepTenAndLaterWhileItIsUnbuilt) {
    struct Case {
        int step, state;  // "StoryProgress", "Building0_nowState"
        bool opens;
    };
    // Step 10 opens the popup with state 0 or 1. After it only state 1 does: 13 with state 1
    // opens, 13 with 0, 2 or 4 does not, and step 9 is too early.
    const Case cases[] = {
        {9, 0, false}, {10, 0, true},  {10, 1, true},  {12, 1, true},  {13, 1, true},
        {19, 1, true}, {13, 0, false}, {13, 2, false}, {13, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ", state " + std::to_string(c.state));
        // The building state has to be saved before the tap, which decides by it.
        store().setInt("Building0_nowState", c.state);
        tapAtStep("WoodStorageSign", c.step);
        EXPECT_EQ(hub->popupBuildCondition->activeSelf(), c.opens);
        // Closes the popup and runs a frame, so the next case starts with it hidden.
        hub->ClosePopup();
        step();
    }
}

TEST_F(HubTapTest, TheWoodStorageSignAfterTheStoryWentOnLeavesTheStorysGuide) {
    // Stands for a guide the story has put up elsewhere, here under the menu.
    story->nowGuideObj = story->ShowClickGuide(hub->UImenu->transform(), {0, 0});
    store().setInt("Building0_nowState", 1);
    tapAtStep("WoodStorageSign", 13);
    // Makes sure the tap really opened the popup; a tap that did nothing would leave the guide
    // alone too.
    ASSERT_TRUE(hub->popupBuildCondition->activeSelf());
    EXPECT_TRUE(story->nowGuideObj);
}

TEST_F(HubTapTest, TheCompletionMarkerPutsUpBuildingZeroAtAnyStep) {
    hub->Buildings[0].BuildingFrames->setActive(true);
    // Step 2 lies well before the building is offered, which shows that the marker doesn't look at
    // the story step.
    tapAtStep("BuildCompleteOK_0", 2);
    EXPECT_FALSE(hub->Buildings[0].BuildingFrames->activeSelf());
    EXPECT_TRUE(hub->Buildings[0].BuildingObj->activeSelf());
    // State 4 is flushed at once, so the finished building survives a restart; it is also a state
    // in which the wood storage sign no longer opens its popup.
    EXPECT_EQ(store().flushedValues().at("Building0_nowState"), engine::PrefValue(4));
}

TEST_F(HubTapTest, TheSecondLodgingsSiteShowsTheConditionPopupDirectlyAtStepThree) {
    tapAtStep("House1Point", 3);
    EXPECT_TRUE(hub->popupBuildCondition->activeSelf());
    // The popup is up and UI mode is on, but the slot stays empty, so code that looks at
    // CurrentPopup won't find it.
    EXPECT_FALSE(hub->CurrentPopup);
    EXPECT_TRUE(hub->isUImode);
}

}  // namespace
