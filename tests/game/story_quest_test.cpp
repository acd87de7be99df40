// The story missions: the popup's texts and reward tiles, and what closing it
// moves on at each story step.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/input/Input.h"
#include "foundation/RewardItem.h"
#include "game/StoryFixture.h"

namespace {

using engine::LogLevel;

// Every test calls startMain() first, since the helpers below and the tests reach through quests,
// hub and story, which have no scene to point at until it has run.
class StoryQuests : public story_test::StoryTest {
  protected:
    // Writes two one-line dialogue blocks before the scene loads. "Block one" is what a test reads
    // back when closing a popup moves the story from block 0 to block 1. The closing step() runs a
    // frame, so tests begin with the scene up.
    void startMain() {
        useDialogue(
            "0,FALSE,0,0,1,0,a,Block zero\n0,TRUE,21,,0,0,,\n"
            "1,FALSE,0,0,1,0,b,Block one\n");
        loadScene("Main", [&] {
            makeCamera();
            makeHub();
            makeQuests();
            makePlayer();
        });
        step();
    }
    // Reads the parent's children as they are now, in order. Tiles already replaced but not yet
    // freed count too, so a test that opens the popup twice must run a frame before it asks.
    std::vector<engine::GameObject*> tiles() const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : quests->missionRewardParent->children())
            out.push_back(t->gameObject());
        return out;
    }
    // Sets the saved step and the hub's own copy together. If the two differed, the outcome of a
    // close could depend on which of them the code looked at.
    void atStep(int p) {
        setPref("StoryProgress", p);
        hub->currentProgressNum = p;
    }
};

// Goes from the starting language to 1 and on to 2, so labels already written in Korean must be
// written over. Code 2 brings the English title back.
TEST_F(StoryQuests, FixedLabelsByLanguage) {
    startMain();
    EXPECT_EQ(quests->txtMissionTitle->text(), "Mission");
    EXPECT_EQ(quests->txtMissionOK->text(), "OK");
    EXPECT_EQ(quests->txtMissionRewardTitle->text(), "Reward Claimed");
    EXPECT_EQ(quests->txtMissionRewardInfo->text(), "Tap to continue");
    quests->SetLanguage(1);
    EXPECT_EQ(quests->txtMissionTitle->text(), "미션");
    EXPECT_EQ(quests->txtMissionOK->text(), "확인");
    EXPECT_EQ(quests->txtMissionRewardTitle->text(), "보상을 획득하셨습니다.");
    EXPECT_EQ(quests->txtMissionRewardInfo->text(), "터치 시 팝업이 닫힙니다.");
    quests->SetLanguage(2);
    EXPECT_EQ(quests->txtMissionTitle->text(), "Mission");
}

TEST_F(StoryQuests, ShowMissionWritesTitleTextWithCountAndTheRewardTiles) {
    startMain();
    // The second argument of ShowMission is an index into MissionParts, so entry 1 is filled
    // before ShowMission(0, 1) opens it.
    QuestMng::Mission& m = quests->MissionParts[1];
    m.Content = {"abc", "가나다"};
    m.nowCount = 1;
    m.targetCount = 3;
    // A reward of 0 gets no tile. With coin and wood at 0 and two magic stones, one tile carrying
    // the amount 2 is left, and it sits at the parent's origin.
    m.coin = 0;
    m.magicstone = 2;
    m.wood = 0;
    quests->ShowMission(0, 1);
    EXPECT_TRUE(quests->isPopupMode);
    EXPECT_TRUE(quests->popupMission->activeSelf());
    EXPECT_EQ(quests->txtMissionName->text(), "Title 1");
    EXPECT_EQ(quests->txtMissionContent->text(), "abc (1/3)");
    auto shown = tiles();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name(), "RewardMagicStone");
    EXPECT_EQ(shown[0]->getComponent<RewardItem>()->amount, 2);
    EXPECT_EQ(shown[0]->transform()->localPosition(), (engine::Vec3{0, 0, 0}));
}

TEST_F(StoryQuests, TilesComeInCoinMagicStoneWoodOrderAndReopeningLeavesOneSet) {
    startMain();
    QuestMng::Mission& m = quests->MissionParts[0];
    m.coin = 100;
    m.magicstone = 1;
    m.wood = -35;  // not 0: shown as it is (tiles only, nothing is paid)
    // The wallet is noted before the popup opens and compared at the end, so a payment made by
    // showing the tiles would be noticed.
    int coins = store().getInt("CoinAmount", 0);
    quests->ShowMission(0, 0);
    quests->ShowMission(0, 0);
    step();  // the first set is freed at the end of the frame
    auto shown = tiles();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->name(), "RewardCoin");
    EXPECT_EQ(shown[1]->name(), "RewardMagicStone");
    EXPECT_EQ(shown[2]->name(), "RewardWood");
    EXPECT_EQ(shown[2]->getComponent<RewardItem>()->amount, -35);
    EXPECT_EQ(store().getInt("CoinAmount", 0), coins);
}

TEST_F(StoryQuests, UnknownMissionIsRefusedWithAnError) {
    startMain();
    // Index 7 lies outside the missions set up here. The refusal must come before popup mode is
    // switched on, because that mode makes the village ignore taps and no popup would be there to
    // end it.
    quests->ShowMission(0, 7);
    EXPECT_FALSE(quests->isPopupMode);
    EXPECT_FALSE(quests->popupMission->activeSelf());
    EXPECT_TRUE(log().contains(LogLevel::Error, "ShowMission: no story mission 7"));
}

TEST_F(StoryQuests, ClosingAtStep1StartsBlockOneAndWritesStep2) {
    startMain();
    atStep(1);
    quests->ShowMission(0, 0);
    // No frame runs between the close and the checks: the new block, the saved step and the hub's
    // copy must all have changed inside the call.
    quests->CloseMissionPopup();
    EXPECT_FALSE(quests->isPopupMode);
    EXPECT_FALSE(quests->popupMission->activeSelf());
    EXPECT_EQ(story->DialogIndex, 1);
    EXPECT_EQ(shown(), "Block one");
    EXPECT_EQ(pref("StoryProgress"), 2);
    EXPECT_EQ(hub->currentProgressNum, 2);
}

TEST_F(StoryQuests, ClosingAtStep5UnlocksInteriorWithAGuideAndWritesStep6Later) {
    startMain();
    atStep(5);
    quests->ShowMission(0, 1);
    quests->CloseMissionPopup();
    // The button comes as a pair of objects: unlocking shows entry 0 and hides entry 1.
    EXPECT_TRUE(hub->btnInterior[0]->activeSelf());
    EXPECT_FALSE(hub->btnInterior[1]->activeSelf());
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), hub->UImenu->transform());
    auto* r = static_cast<engine::RectTransform*>(story->nowGuideObj->transform());
    EXPECT_NEAR(r->anchoredPosition().x, -200, 1e-3);
    // The step is still 5 right after the close and becomes 6 within the next 0.25 s, so code that
    // reads it straight after closing sees the old value.
    EXPECT_EQ(pref("StoryProgress"), 5);
    runFor(0.25);
    EXPECT_EQ(pref("StoryProgress"), 6);
    EXPECT_EQ(hub->currentProgressNum, 6);
}

TEST_F(StoryQuests, ClosingAtStep8UnlocksDispatchShowsTheBuildingSiteAndWritesStep9) {
    startMain();
    atStep(8);
    quests->ShowMission(0, 2);
    quests->CloseMissionPopup();
    EXPECT_TRUE(hub->btnDispatch[0]->activeSelf());
    EXPECT_FALSE(hub->btnDispatch[1]->activeSelf());
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_TRUE(hub->Buildings[0].BuildingPoints->activeSelf());
    // Unlike the close at step 5, this one saves the new step before it returns, with no time run
    // in between.
    EXPECT_EQ(pref("StoryProgress"), 9);
    EXPECT_EQ(hub->currentProgressNum, 9);
}

TEST_F(StoryQuests, MissionTwoPlayedAgainAfterARestartLeadsOnFromWhereTheStoryWas) {
    // Block 3 is read from its start after a restart: at step 9 the way on is
    // the dispatch button again; past it the story reads on at once.
    startMain();
    atStep(9);
    // The block is set by hand, because atStep() changes the step and leaves the dialogue where it
    // was.
    story->DialogIndex = 3;
    quests->ShowMission(0, 2);
    quests->CloseMissionPopup();
    EXPECT_TRUE(hub->btnDispatch[0]->activeSelf());
    ASSERT_TRUE(story->nowGuideObj);
    EXPECT_EQ(story->nowGuideObj->transform()->parent(), hub->UImenu->transform());
    EXPECT_EQ(pref("StoryProgress"), 9);

    // Steps 10 and 12 both lie past the dispatch button's step, so the close must read on in the
    // dialogue and leave the saved step alone.
    for (int p : {10, 12}) {
        atStep(p);
        story->DialogIndex = 3;
        // Without clearing, the message logged in the first round would satisfy the check in the
        // second.
        log().clear();
        quests->ShowMission(0, 2);
        quests->CloseMissionPopup();
        EXPECT_TRUE(log().contains("currentDialogIndex in GoNext()")) << p;
        EXPECT_EQ(pref("StoryProgress"), p);
    }
}

TEST_F(StoryQuests, ClosingAtAnyOtherStepOnlyCloses) {
    startMain();
    // None of these steps waits for a mission popup to close. Step, dialogue block and guide are
    // compared because those are what the closes at 1, 5 and 8 change.
    for (int p : {0, 2, 6}) {
        atStep(p);
        int block = story->DialogIndex;
        quests->ShowMission(0, 0);
        quests->CloseMissionPopup();
        EXPECT_FALSE(quests->popupMission->activeSelf());
        EXPECT_EQ(pref("StoryProgress"), p);
        EXPECT_EQ(story->DialogIndex, block);
        EXPECT_FALSE(story->nowGuideObj);
    }
}

TEST_F(StoryQuests, VillageTapsAreIgnoredWhileTheMissionPopupIsOpen) {
    startMain();
    atStep(3);
    // Block zero's panel would take the taps itself: a tap the UI takes is no village tap.
    story->PanelDialog->setActive(false);
    // UI mode is left before the popup opens, so that the popup is what stands between the tap and
    // the house.
    hub->UiModeDisable();
    quests->ShowMission(0, 0);
    cam->MovePos({-13, -5, -10});
    engine::Camera* camera = cam->getComponent<engine::Camera>();
    engine::Vec3 point = hub->HousePoints[0]->transform()->position();
    // The house's place is turned into screen coordinates at the moment of the tap, so the tap
    // follows the camera.
    auto tapHouse = [&] {
        engine::Vec3 s = camera->worldToScreenPoint(point);
        tapAt({s.x, s.y});
    };
    tapHouse();
    EXPECT_FALSE(log().contains("hit.collider.name: House0Point"));
    quests->CloseMissionPopup();
    // The same tap is repeated after the close. Its hit shows that the first one was well aimed
    // and was ignored because of the popup, not because it missed.
    tapHouse();
    EXPECT_TRUE(log().contains("hit.collider.name: House0Point"));
}

TEST_F(StoryQuests, RewardViewShowsTilesAndCloses) {
    startMain();
    quests->ShowReward(0, 2);
    EXPECT_TRUE(quests->popupMissionReward->activeSelf());
    // This view fills rewardParent, a different parent from the mission popup's, so tiles() would
    // not see its tile.
    ASSERT_EQ(quests->rewardParent->childCount(), 1);
    EXPECT_EQ(quests->rewardParent->getChild(0)->gameObject()->name(), "RewardCoin");
    quests->CloseReward();
    EXPECT_FALSE(quests->popupMissionReward->activeSelf());
}

TEST_F(StoryQuests, ALaterCopyRemovesItself) {
    startMain();
    QuestMng* first = quests;
    QuestMng* later = engine::GameObject::create("QuestMng")->addComponent<QuestMng>();
    // The copy must be gone as soon as addComponent returns, without a frame in between, and the
    // shared instance must still be the first one.
    EXPECT_FALSE(later->alive());
    EXPECT_EQ(QuestMng::instance(), first);
}

}  // namespace
