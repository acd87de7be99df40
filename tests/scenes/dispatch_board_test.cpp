// The dispatch board as the player uses it: tabs, rows and the detail view,
// the member chooser with its qualification and states, Send, finish-now,
// Get Reward, repeatable missions, and the tutorial's guides at steps 9 and 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "foundation/Util.h"
#include "scenes/DispatchFixture.h"

namespace {

using namespace dispatch_test;

// Plays the dispatch board by pressing its rows, slots and buttons, then checks the outcome on the
// screen, in the mission and member fields, and in the saved keys. Each test calls prepare first
// and load afterwards; saved keys that load should see are set between the two. Time passes
// through runFor, while DispatchQuickComplete ends the selected run without the wait. The
// parameterised fixtures further down use the same helpers and repeat one scenario for several
// inputs.
class DispatchBoard : public DispatchTest {};

TEST_F(DispatchBoard, OpensOnTheFirstTabWithItsFirstMissionInTheDetailView) {
    prepare();
    load();
    openBoard();
    ASSERT_TRUE(shown("CanvasHUD/DispatchPanel"));
    EXPECT_TRUE(hub->isUImode);
    // Tab 0's open missions in list order; the first one is selected and shown.
    for (int m : {0, 1, 2, 3})
        EXPECT_TRUE(shown(row(m))) << m;
    EXPECT_FALSE(shown(row(4)));  // tab 1
    EXPECT_TRUE(shown(row(0) + "/objSelect"));
    EXPECT_FALSE(shown(row(1) + "/objSelect"));
    EXPECT_EQ(text(kView + "txtTitle"), "Gathering Supplies");
    EXPECT_EQ(text(kView + "txtType"), "Gather");
    // The view writes a colon after "Duration" and the rows do not, so each text has its own
    // check.
    EXPECT_EQ(text(kView + "txtTimeRequired"), "Duration: 10 min");
    EXPECT_EQ(text(row(1) + "/txtTimeRequired"), "Duration 30 min");
    EXPECT_TRUE(shown(slot(0)));
    EXPECT_FALSE(shown(slot(1)));
    // The three buttons follow the mission's Level: 0 offers Send, 1 offers finish-now, 2 offers
    // Get Reward. A new mission is at 0.
    EXPECT_TRUE(shown(kView + "btnSend"));
    EXPECT_FALSE(shown(kView + "btnImmediately"));
    EXPECT_FALSE(shown(kView + "btnGetReward"));
    EXPECT_EQ(text(kBoard + "Tab2/txtTabName2"), "Hunt");
    // Mission 1 is new at every load; mission 0 never is.
    EXPECT_TRUE(shown(row(1) + "/objNew"));
    EXPECT_FALSE(shown(row(0) + "/objNew"));
}

TEST_F(DispatchBoard, AFinishedFirstMissionHidesTheDetailView) {
    prepare();
    // Level 3 is where a mission that does not repeat ends once its reward has been taken. It is
    // saved before load so that the board opens with it already done.
    store().setInt("Dispatch0_Level", 3);
    load();
    openBoard();
    EXPECT_TRUE(shown(row(0) + "/objComplete"));
    // The board does not move on to the next open mission by itself; the view stays hidden until a
    // row is pressed.
    EXPECT_FALSE(shown(kBoard + "DispatchView"));
    press(row(1));
    EXPECT_TRUE(shown(kBoard + "DispatchView"));
    // Pressing the row clears the new mark in the save as well as on the row.
    EXPECT_EQ(saved("Dispatch1_isNew"), 0);
    EXPECT_FALSE(shown(row(1) + "/objNew"));
}

TEST_F(DispatchBoard, TheSecondTabStaysLockedBeforeStepTenAndTheThirdAlways) {
    // The second argument is the story step; 9 is the last one at which the second tab is still
    // locked.
    prepare(2, 9, 3);
    load();
    openBoard();
    press(kBoard + "Tab2");
    EXPECT_TRUE(shown(row(0)));  // nothing changed
    EXPECT_TRUE(shown(kBoard + "Tab2/lockCover2"));
    EXPECT_TRUE(shown(kBoard + "Tab3/lockCover3"));
    // The open tab stays the one that looks chosen.
    EXPECT_TRUE(shown(kBoard + "Tab1/Chosen"));
    EXPECT_FALSE(shown(kBoard + "Tab2/Chosen"));
}

TEST_F(DispatchBoard, TheOpenTabLooksChosenAndTheOthersDoNot) {
    prepare(2, 13, 4);  // past step 10: the second tab open
    load();
    openBoard();
    EXPECT_TRUE(shown(kBoard + "Tab1/Chosen"));
    EXPECT_FALSE(shown(kBoard + "Tab2/Chosen"));
    EXPECT_FALSE(shown(kBoard + "Tab3/Chosen"));
    press(kBoard + "Tab2");
    // With the tab still locked the press would be refused, and the highlight checks below would
    // say nothing about switching.
    ASSERT_FALSE(shown(kBoard + "Tab2/lockCover2"));
    EXPECT_FALSE(shown(kBoard + "Tab1/Chosen"));
    EXPECT_TRUE(shown(kBoard + "Tab2/Chosen"));
}

TEST_F(DispatchBoard, ATapOnALockedTabChangesNothingSoTheOpenTabsRowsGoOnCounting) {
    prepare(2);
    load();
    // Set on the manager after load, so the lock does not depend on the story step that was
    // loaded.
    mng->CategoryLock[1] = true;  // "Hunt" as before story step 10; "Village" never opens
    send(1, {0});
    ASSERT_EQ(text(row(1) + "/slider/txtRemainingTime"), "30:00");
    press(kBoard + "Tab2");
    EXPECT_EQ(mng->selectedCategory, 0);
    // The label drops once per whole second. Stopping at 1.5 s, and later at 2.5 s, keeps each
    // reading half a second away from the next drop: 30:00, 29:59, 29:58.
    runFor(1.5);
    EXPECT_EQ(text(row(1) + "/slider/txtRemainingTime"), "29:59");
    press(kBoard + "Tab3");
    EXPECT_EQ(mng->selectedCategory, 0);
    runFor(1);
    EXPECT_EQ(text(row(1) + "/slider/txtRemainingTime"), "29:58");
    // Its end shows on the row as well as in the view.
    mng->DispatchQuickComplete();
    EXPECT_TRUE(shown(row(1) + "/objComplete"));
    EXPECT_FALSE(shown(row(1) + "/slider"));
    EXPECT_TRUE(shown(kView + "btnGetReward"));
}

TEST_F(DispatchBoard, RewardsOfNoCoinsOrWoodShowNoCoinOrWoodTiles) {
    prepare();
    load();
    openBoard();
    press(row(3));  // 250 coins and a jewel
    EXPECT_TRUE(shown(kView + "DispatchRewardParent/RewardCoin"));
    EXPECT_TRUE(shown(kView + "DispatchRewardParent/RewardJewel"));
    EXPECT_FALSE(shown(kView + "DispatchRewardParent/RewardWood"));
    mission(3).RewardCoin = 0;
    // Pressing the row already selected must draw the tiles again from the mission's present
    // fields; otherwise the coin tile would remain from the first press.
    press(row(3));
    EXPECT_FALSE(shown(kView + "DispatchRewardParent/RewardCoin"));
}

// A mission's Qualification and the members the chooser must list for it. 0 takes everyone who has
// joined, 1 those who fight, 2 those who do not, and a value with no meaning, such as 7, lists
// nobody.
struct Qualified {
    int qualification;
    std::vector<int> listed;
};
class DispatchChooser : public DispatchTest, public ::testing::WithParamInterface<Qualified> {};

TEST_P(DispatchChooser, ListsQualifiedUnlockedMembersOnly) {
    prepare(2);
    // prepare(2) gives members 0 and 1. Adding 3 but not 2 leaves a fighter who has not joined
    // beside a joined member who does not fight, so both filters are put to work.
    store().setInt("Character3_Unlock", 1);
    load();
    // Changed before the row is pressed, so the view and the chooser are both drawn with the new
    // value.
    mission(1).Qualification = GetParam().qualification;
    openBoard();
    press(row(1));
    press(slot(0));
    EXPECT_TRUE(shown("CanvasHUD/PopupDispatchMember"));
    const std::vector<int>& listed = GetParam().listed;
    // Runs over all four members, not just the listed ones, so an entry that should be absent is
    // caught too.
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(shown(entry(m)), std::find(listed.begin(), listed.end(), m) != listed.end())
            << "member " << m;
}

// Members 0 to 2 fight, member 3 does not; member 2 has not joined.
INSTANTIATE_TEST_SUITE_P(Qualifications, DispatchChooser,
                         ::testing::Values(Qualified{0, {0, 1, 3}}, Qualified{1, {0, 1}}, Qualified{2, {3}},
                                           Qualified{7, {}}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in this suffix,
                             // and each one must be unique within the suite.
                             return "Qualification" + std::to_string(info.param.qualification);
                         });

TEST_F(DispatchBoard, ChoosingFillsTheFirstEmptySlotAndRefusesOneTooMany) {
    prepare(3);
    load();
    openBoard();
    press(row(2));  // two members
    ASSERT_TRUE(shown(slot(1)));
    press(slot(0));
    press(entry(0) + "/State");
    EXPECT_FALSE(shown("CanvasHUD/PopupDispatchMember"));
    EXPECT_EQ(mng->choosenMember[0], 0);
    // A member's state is 0 when free, 1 when away on a mission and 2 when chosen for the mission
    // on view.
    EXPECT_EQ(member(0).state, 2);
    press(slot(1));
    EXPECT_EQ(text(entry(0) + "/State/txtState"), "Selected");
    press(entry(1) + "/State");
    // Both slots are taken now. Opening the chooser from a filled slot does not replace its
    // member: the third choice is refused, and member 2 stays free.
    press(slot(0));
    press(entry(2) + "/State");
    EXPECT_TRUE(shown("CanvasHUD/popupDispatchAlert"));
    EXPECT_EQ(text("CanvasHUD/popupDispatchAlert/Box/txtDispatchAlertMsg"),
              "This request can only be dispatched by 2 people.");
    EXPECT_EQ(mng->choosenMemberCnt, 2);
    EXPECT_EQ(member(2).state, 0);

    // Taking member 0 out and choosing member 2 puts it into slot 0.
    press(entry(0) + "/State");
    // Taking a member out leaves a gap and does not shift the others. The slots go from {0, 1} to
    // {empty, 1}, and the next choice fills the lowest gap, giving {2, 1}.
    EXPECT_EQ(mng->choosenMember[0], DispatchMng::kEmpty);
    EXPECT_EQ(member(0).state, 0);
    press(entry(2) + "/State");
    EXPECT_EQ(mng->choosenMember[0], 2);
    EXPECT_EQ(mng->choosenMember[1], 1);
}

TEST_F(DispatchBoard, TheChooserShowsTheMissionOnViewAfterAnotherRowOrARewardDrewIt) {
    // Member 1 chosen for mission 2, then the rows of a running and of a
    // reward-waiting mission, then the repeatable one's reward: her slot is
    // gone each time, so she is free again and one tap chooses her.
    prepare(2);
    load();
    send(1, {0});
    press(row(2));
    press(slot(0));
    press(entry(1) + "/State");
    ASSERT_EQ(member(1).state, 2);
    press(row(1));  // running
    EXPECT_EQ(member(1).state, 0);
    // This ends the selected mission, which the press on row 1 made mission 1, so it has to come
    // before row 2 is pressed.
    mng->DispatchQuickComplete();
    press(row(2));
    press(slot(0));
    press(entry(1) + "/State");
    press(row(1));  // waiting for its reward
    EXPECT_EQ(member(1).state, 0);
    press(kView + "btnGetReward");
    press("CanvasHUD/popupReward");
    ASSERT_TRUE(shown(kView + "btnSend"));
    press(slot(0));
    // "Select" matters here: an entry reading "Selected" would be taken out by the next tap, not
    // chosen.
    EXPECT_EQ(text(entry(1) + "/State/txtState"), "Select");
    press(entry(1) + "/State");
    EXPECT_EQ(mng->choosenMember[0], 1);
    EXPECT_EQ(mng->choosenMemberCnt, 1);
    EXPECT_FALSE(shown("CanvasHUD/PopupDispatchMember"));
}

TEST_F(DispatchBoard, SendWithAnEmptySlotIsRefused) {
    prepare(2);
    load();
    openBoard();
    press(row(2));
    press(slot(0));
    press(entry(0) + "/State");
    // Mission 2 needs two members and has one, so the refusal must leave both the mission and its
    // saved level at 0.
    press(kView + "btnSend");
    EXPECT_EQ(text("CanvasHUD/popupDispatchAlert/Box/txtDispatchAlertMsg"),
              "You must assign members to start the quest.");
    EXPECT_EQ(mission(2).Level, 0);
    EXPECT_EQ(saved("Dispatch2_Level", 0), 0);
}

TEST_F(DispatchBoard, AMemberAwayIsListedAsRequestingAndCannotBeChosen) {
    prepare(2);
    load();
    send(1, {0});
    // The absence is saved as soon as the mission is sent, not when it ends.
    EXPECT_EQ(saved("Character0_State"), 1);
    press(row(0));
    press(slot(0));
    EXPECT_EQ(text(entry(0) + "/State/txtState"), "Requesting");
    press(entry(0) + "/State");
    EXPECT_EQ(mng->choosenMemberCnt, 0);
    // A successful choice closes the chooser, so its staying open shows that the tap was ignored.
    EXPECT_TRUE(shown("CanvasHUD/PopupDispatchMember"));
    // Closing the board turns chosen members back to free; the one away stays away.
    press(entry(1) + "/State");
    EXPECT_EQ(member(1).state, 2);
    press(kBoard + "btnDispatchBack");
    EXPECT_EQ(member(1).state, 0);
    EXPECT_EQ(member(0).state, 1);
    EXPECT_FALSE(hub->isUImode);
}

TEST_F(DispatchBoard, SendStartsTheRunAndItsRowCountsDownToTheReward) {
    prepare(2);
    load();
    send(1, {1});
    EXPECT_EQ(saved("Dispatch1_Level"), 1);
    // Every id is followed by a comma, the last one too; two members are saved as "0,1,".
    EXPECT_EQ(store().getString("Dispatch1_DispatchingCharIDs", "?"), "1,");
    EXPECT_EQ(saved("Character1_State"), 1);
    EXPECT_TRUE(shown(kView + "btnImmediately"));
    EXPECT_FALSE(shown(kView + "btnSend"));
    EXPECT_TRUE(shown(row(1) + "/memberlistParent/DispatchMemberThumbnail1"));
    EXPECT_EQ(text(row(1) + "/slider/txtRemainingTime"), "30:00");
    // The slots of a running mission do not open the chooser.
    press(slot(0));
    EXPECT_FALSE(shown("CanvasHUD/PopupDispatchMember"));

    // The run lasts 30 x 60 = 1800 s. At 1799.5 s the label shows its last second and the mission
    // still runs; one more second carries it past the end.
    runFor(1799.5);
    EXPECT_EQ(text(row(1) + "/slider/txtRemainingTime"), "00:01");
    EXPECT_EQ(mission(1).Level, 1);
    runFor(1);
    EXPECT_EQ(mission(1).Level, 2);
    EXPECT_EQ(saved("Dispatch1_Level"), 2);
    // Members come free when the run ends, without waiting for the reward to be collected.
    EXPECT_EQ(saved("Character1_State"), 0);
    EXPECT_EQ(member(1).state, 0);
    EXPECT_TRUE(shown(row(1) + "/objComplete"));
    EXPECT_TRUE(shown(kView + "btnGetReward"));
    EXPECT_FALSE(shown(kView + "btnImmediately"));
}

class DispatchReward : public DispatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(DispatchReward, PaysAndARepeatableMissionOpensAgain) {
    const int m = GetParam();
    const std::string n = std::to_string(m);
    prepare(2);
    load();
    // This one flag decides every expectation after the reward: a repeatable mission returns to
    // Level 0 with its view open, while the other goes to 3 and its view is hidden.
    const bool repeatable = mission(m).isRepetition;
    // Read before the run, so the check measures what was paid and does not depend on the starting
    // balance.
    const int coins = Util::instance()->GetCoinInfo();
    send(m, {0});
    mng->DispatchQuickComplete();
    runFor(1.1);
    press(kView + "btnGetReward");
    EXPECT_TRUE(shown("CanvasHUD/popupReward"));
    EXPECT_EQ(Util::instance()->GetCoinInfo(), coins + mission(m).RewardCoin);
    // The fallback "?" separates a list that was emptied from a key that was never written.
    EXPECT_EQ(store().getString("Dispatch" + n + "_DispatchingCharIDs", "?"), "");
    EXPECT_EQ(saved("Dispatch" + n + "_Level"), repeatable ? 0 : 3);
    EXPECT_EQ(shown(kView + "btnSend"), repeatable);
    EXPECT_EQ(shown(kBoard + "DispatchView"), repeatable);
    EXPECT_EQ(shown(row(m) + "/ObjSubtitle"), repeatable);
}

// Mission 0 is done once; mission 1 repeats.
INSTANTIATE_TEST_SUITE_P(Missions, DispatchReward, ::testing::Values(0, 1));

// One way of answering the finish-now popup. The price is 5 jewels: 5 leaves 0, while 4 is one
// short and stays untouched.
struct FinishNow {
    int jewels;
    const char* button;
    bool finished;
    int jewelsAfter;
};
class DispatchFinishNow : public DispatchTest, public ::testing::WithParamInterface<FinishNow> {};

TEST_P(DispatchFinishNow, EndsTheRunOnlyWhenPaid) {
    const FinishNow& c = GetParam();
    prepare(2);
    store().setInt("JemAmount", c.jewels);
    load();
    send(1, {0});
    press(kView + "btnImmediately");
    ASSERT_TRUE(shown("CanvasHUD/popupDispatchReduce"));
    press("CanvasHUD/popupDispatchReduce/Box/" + std::string(c.button));
    runFor(1.1);
    EXPECT_EQ(mission(1).Level == 2, c.finished);
    EXPECT_EQ(saved("JemAmount"), c.jewelsAfter);
    // Only the jewel button can fail for lack of money; a run left unfinished by the advert button
    // must not raise the alert.
    const bool refused = !c.finished && std::string(c.button) == "btnJewel";
    EXPECT_EQ(shown("CanvasHUD/popupAlert"), refused);
    if (refused) {
        EXPECT_EQ(text("CanvasHUD/popupAlert/Box/txtAlertMsg"), hub->strNotEnoughMoney);
    }
}

// The advertising manager is a stand-in that grants nothing yet.
INSTANTIATE_TEST_SUITE_P(Payments, DispatchFinishNow,
                         ::testing::Values(FinishNow{5, "btnJewel", true, 0},
                                           FinishNow{4, "btnJewel", false, 4},
                                           FinishNow{9, "btnAd", false, 9}),
                         [](const auto& info) {
                             return std::string(info.param.button) + std::to_string(info.param.jewels) +
                                    "Jewels";
                         });

TEST_F(DispatchBoard, PayingForAMissionThatEndedMeanwhileCostsNothing) {
    prepare(2);
    store().setInt("JemAmount", 5);
    load();
    send(1, {0});
    press(kView + "btnImmediately");
    // The run ends while the popup is still open, so the payment has to look at the mission again
    // when the button is pressed, not rely on its state when the popup opened.
    mng->DispatchQuickComplete();
    runFor(1.1);
    press("CanvasHUD/popupDispatchReduce/Box/btnJewel");
    EXPECT_EQ(saved("JemAmount"), 5);
    EXPECT_FALSE(shown("CanvasHUD/popupDispatchReduce"));
}

TEST_F(DispatchBoard, TheTutorialGuidesTheBoardSendsAThreeSecondRunAndOpensTheSecondTab) {
    prepare(2, 9, 3);
    load();
    // Block 3 opened at its first line; the break of event 9 has been passed.
    DialogueSystem* story = DialogueSystem::instance();
    // The line index tracks the story through this test: the mission's end takes it from 2 to 3,
    // and closing the board after the reward takes it to 4.
    story->currentDialogIndex = 2;
    story->DialogEnd();
    openBoard();
    // The guide leads from the slot to the chooser's entry, then to Send, and after the reward to
    // the back button.
    EXPECT_TRUE(shown(kView + "ClickGuide"));
    press(slot(0));
    runFor(0.6);
    EXPECT_TRUE(shown("CanvasHUD/PopupDispatchMember/ClickGuide"));
    press(entry(0) + "/State");
    EXPECT_TRUE(shown(kView + "btnSend/ClickGuide"));
    press(kView + "btnSend");
    EXPECT_FALSE(shown(kView + "btnSend/ClickGuide"));
    // The field runs one step ahead of the label, since sending already takes a step. It goes 2,
    // 1, 0 at seconds 0, 1 and 2, and the step at second 3 ends the run, so Level is still 1 after
    // 2.5 s.
    EXPECT_EQ(mission(0).RemainingTime, 2);  // 3, less the first step
    runFor(2.5);
    EXPECT_EQ(mission(0).Level, 1);
    runFor(1);
    EXPECT_EQ(mission(0).Level, 2);
    // Its end moved the story on to the next line.
    EXPECT_EQ(story->currentDialogIndex, 3);
    EXPECT_TRUE(shown("DialogueSystem/CanvasDialogue/PanelDialog"));

    // Step 10: the board's reward opens the second tab.
    store().setInt("StoryProgress", 10);
    // The step is held both in the save and on the hub; both are set so that code reading either
    // one sees step 10.
    hub->currentProgressNum = 10;
    press(kView + "btnGetReward");
    // Pressing Get Reward lifts the lock at once, while the reward popup is still open.
    EXPECT_FALSE(mng->CategoryLock[1]);
    EXPECT_FALSE(shown(kBoard + "Tab2/lockCover2"));
    press("CanvasHUD/popupReward");
    EXPECT_TRUE(shown(kBoard + "btnDispatchBack/ClickGuide"));
    press(kBoard + "btnDispatchBack");
    runFor(0.5);
    EXPECT_EQ(story->currentDialogIndex, 4);
    // The followed guide is gone from the board, also once event 11 has put up its own.
    story->Event(11);
    openBoard();
    EXPECT_FALSE(shown(kBoard + "btnDispatchBack/ClickGuide"));
}

TEST_F(DispatchBoard, OpeningTheBoardAtStepTenGuidesGetReward) {
    prepare(2, 10, 3);
    // A run that ended before this load: the guide has to come from opening the board, without the
    // earlier presses of the tutorial.
    store().setInt("Dispatch0_Level", 2);
    load();
    openBoard();
    EXPECT_TRUE(shown(kView + "btnGetReward/ClickGuide"));
}

}  // namespace
