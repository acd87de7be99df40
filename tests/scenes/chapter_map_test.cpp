// The hub's chapter map as "Main" builds it: locks and "new" marks, the stage
// list and stage view, the party picker with its limit of three, and the
// hand-over keys the battle reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ChapterMng.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "hub/FightMemberItem.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "scenes/UiNode.h"
#include "story/DialogueSystem.h"
#include "support/GameTest.h"

namespace {

using engine::GameObject;

// Drives the hub through its public methods and fields and reads the outcome back from widgets,
// party slots and saved keys. `hub` and `story` stay null until load() has run, so each test calls
// it before touching either.
class ChapterMap : public testing_support::EngineTest {
  protected:
    // The save keys go in before the scene is loaded, so the hub's start-up already sees them. The
    // default of 19 is a progress at which the map's button is active; at 18 it is not.
    void load(int progress = 19) {
        store().setInt("StoryProgress", progress);
        store().setInt("DialogIndex", 8);
        for (int m = 0; m < 3; ++m)
            store().setInt("Character" + std::to_string(m) + "_Unlock", 1);
        scenes::registerScenes(engine());
        engine().loadSceneNow("Main");
        step();
        hub = MainManager::Instance.get();
        // A fatal assertion needs a function returning void, which is why load() sets members
        // instead of returning the hub.
        ASSERT_NE(hub, nullptr);
        story = DialogueSystem::instance();
    }
    // A key that was never written reads as -1, which keeps it apart from a stored 0.
    int pref(const std::string& key) { return store().getInt(key, -1); }
    // Chapter 0 made `n` stages long, copies of its last.
    static void stages(size_t n) {
        auto& list = ChapterMng::instance()->Chapters[0].stages;
        // Growing appends copies of the last stage, while shrinking drops stages from the end. The
        // chapter must hold at least one stage, since back() on an empty list is undefined.
        list.resize(n, list.back());
    }
    // A null reference counts as not shown, and so does an active object under an inactive parent.
    bool shown(const engine::Ref<GameObject>& obj) { return obj && obj->activeInHierarchy(); }
    // The text is read only while the popup is visible, so a message left over from an earlier
    // alert is not taken for a new one.
    std::string alert() { return shown(hub->popupAlert) ? hub->txtAlertMsg->text() : ""; }
    // Opens the picker and taps the entry of `member`.
    void pick(int member) {
        hub->ShowFightableMember(0);
        GameObject* entry = engine().find("ListItemFightableMember" + std::to_string(member));
        ASSERT_NE(entry, nullptr) << member;
        // SelectItem works as a toggle: picking a member who is already in the party takes that
        // member out again.
        entry->getComponent<FightMemberItem>()->SelectItem();
    }
    // Members stand in the order they were chosen, and 99 marks a free slot.
    std::vector<int> slots() const { return hub->choosenMember; }
    // Names come in child order, so comparing the list checks the order of the entries as well as
    // their presence.
    std::vector<std::string> childNames(engine::Transform* parent) {
        std::vector<std::string> out;
        for (engine::Transform* c : parent->children())
            out.push_back(c->gameObject()->name());
        return out;
    }
    MainManager* hub = nullptr;
    DialogueSystem* story = nullptr;
};

TEST_F(ChapterMap, TheMapsButtonIsUsableOnceTheTutorialIsOver) {
    load(18);
    EXPECT_FALSE(hub->btnStory[0]->activeSelf());
    // The second load starts afresh with the higher progress, so both results come from the hub's
    // start-up and not from a change while it runs.
    restartProcess();
    load(19);
    EXPECT_TRUE(hub->btnStory[0]->activeSelf());
    EXPECT_FALSE(hub->btnStory[1]->activeSelf());
}

TEST_F(ChapterMap, ANewGameShowsTheFirstChapterNewAndTheNextLocked) {
    load();
    hub->OpenMap();
    EXPECT_TRUE(hub->isUImode);
    EXPECT_TRUE(shown(hub->ChapterPanel));
    // The test stored neither unlock key itself. Reading 1 here, not -1, shows that the hub opened
    // the first chapter and its first stage on its own.
    EXPECT_EQ(pref("Chapter0_isUnlock"), 1);
    EXPECT_EQ(pref("Chapter0Stage0_isUnlock"), 1);
    EXPECT_FALSE(shown(hub->chapterLockObj[0]));
    EXPECT_TRUE(shown(hub->chapterNewObj[0]));
    EXPECT_TRUE(shown(hub->chapterLockObj[1]));
    EXPECT_FALSE(shown(hub->chapterNewObj[1]));

    hub->SelectChapter(1);
    EXPECT_EQ(alert(), "This chapter is not open yet.");
    EXPECT_FALSE(shown(hub->StagePanel));
    hub->HideAlert();

    hub->SelectChapter(0);
    EXPECT_TRUE(shown(hub->StagePanel));
    EXPECT_EQ(pref("ChapterNum"), 0);
    // The value 1 goes with the mark being gone: once the chapter has been visited the key reads
    // 1, and the reopened map hides the mark.
    EXPECT_EQ(pref("Chapter0_isNew"), 1);
    EXPECT_EQ(hub->txtStage_ChapterNumber->text(), "Chapter 1");
    hub->CloseStageList();
    hub->OpenMap();
    EXPECT_FALSE(shown(hub->chapterNewObj[0]));
    hub->CloseMap();
    EXPECT_FALSE(shown(hub->ChapterPanel));
    EXPECT_FALSE(hub->isUImode);
}

TEST_F(ChapterMap, TheListOpensOnTheHighestOpenStage) {
    // Stages count from 0 in the keys, so this opens 0 to 3 and the highest open one is labelled
    // "Stage 4". The keys are stored before load() so they are there when the hub starts.
    for (int s = 0; s < 4; ++s)
        store().setInt("Chapter0Stage" + std::to_string(s) + "_isUnlock", 1);
    load();
    // Six stages leave 4 and 5 locked, which gives the test all three kinds of button: locked,
    // open and selected.
    stages(6);
    hub->OpenMap();
    hub->SelectChapter(0);
    // The scroll offset grows with the index of the selected stage, 3 * -51.785713 or about
    // -155.36. The line beside the buttons follows the same index, 3 * 107 = 321.
    EXPECT_FLOAT_EQ(hub->stageListScrollCotentTransf->anchoredPosition().y, 3 * -51.785713f);
    EXPECT_EQ(hub->selectedStageNum, 3);
    EXPECT_EQ(hub->txtStage_StageNumber->text(), "Stage 4");
    EXPECT_FLOAT_EQ(hub->stageListLine->sizeDelta().y, 3 * 107.0f);
    // Background 2 marks the selected stage, 1 an open one and 0 a locked one.
    EXPECT_EQ(hub->imgStageBtn[3]->sprite(), hub->stageBtnBgs[2].get());
    EXPECT_TRUE(hub->stageSelectMarker[3]->activeSelf());
    EXPECT_EQ(hub->imgStageBtn[2]->sprite(), hub->stageBtnBgs[1].get());
    EXPECT_EQ(hub->imgStageBtn[4]->sprite(), hub->stageBtnBgs[0].get());
    EXPECT_EQ(hub->txtStageBtnNum[4]->text(), "5");
    hub->SelectStage(4);
    EXPECT_EQ(alert(), "Clear the previous stage first.");
    EXPECT_EQ(hub->selectedStageNum, 3);
}

TEST_F(ChapterMap, LockedButtonsTenAndFifteenShowTheirOwnPicturesWithoutANumber) {
    load();
    // A longer list than the scene's: buttons up to 15.
    while (hub->imgStageBtn.size() < 15) {
        // Each pass adds one button and one number text, so that one index keeps serving both
        // lists.
        scenes::UiNode b =
            scenes::UiNode::make(hub->stageListScrollCotentTransf.get(), "extra").image({1, 1, 1, 1});
        hub->imgStageBtn.emplace_back(b.get<engine::Image>());
        hub->txtStageBtnNum.emplace_back(scenes::UiNode::make(b, "n").text("").get<engine::Text>());
    }
    stages(15);
    hub->OpenMap();
    hub->SelectChapter(0);
    // Index 9 is button 10 and index 14 is button 15. Button 11 is locked too but keeps its
    // number, so the blank text belongs to these two alone and not to locked buttons in general.
    EXPECT_EQ(hub->imgStageBtn[9]->sprite(), hub->stageBtnBgs[3].get());
    EXPECT_EQ(hub->txtStageBtnNum[9]->text(), "");
    EXPECT_EQ(hub->imgStageBtn[14]->sprite(), hub->stageBtnBgs[4].get());
    EXPECT_EQ(hub->txtStageBtnNum[14]->text(), "");
    EXPECT_EQ(hub->txtStageBtnNum[10]->text(), "11");
    // InitStageBtn draws from the saved key: with stage 9 unlocked, its button takes the common
    // open background and gets its number back.
    store().setInt("Chapter0Stage9_isUnlock", 1);
    hub->InitStageBtn();
    EXPECT_EQ(hub->imgStageBtn[9]->sprite(), hub->stageBtnBgs[1].get());
    EXPECT_EQ(hub->txtStageBtnNum[9]->text(), "10");
}

TEST_F(ChapterMap, TheStageViewShowsRewardsThatAreThereAndEachEnemyOnce) {
    load();
    ChapterMng::Stage& stage = ChapterMng::instance()->Chapters[0].stages[0];
    // Repeats are dropped within a phase and across phases, in order of first appearance: 3, 3, 1
    // and then 1, 2 give 3, 1, 2.
    stage.phases[0].monters = {3, 3, 1};
    stage.phases[1].monters = {1, 2};
    stage.RewardCoin = 300;
    stage.RewardPowerStone = 2;
    // A reward of zero gets no entry at all, so two of the three rewards are listed.
    stage.RewardReputation = 0;
    hub->OpenMap();
    hub->SelectChapter(0);
    EXPECT_EQ(childNames(hub->StageEnemyParent.get()),
              (std::vector<std::string>{"EnemyThumb3", "EnemyThumb1", "EnemyThumb2"}));
    EXPECT_EQ(childNames(hub->StageRewardParent.get()),
              (std::vector<std::string>{"RewardCoin", "RewardPowerStone"}));
    // The cast holds because this child is a UI element. Index 0 is the coin entry, as the name
    // check just above established.
    auto* coin = static_cast<engine::RectTransform*>(hub->StageRewardParent->children()[0]);
    EXPECT_EQ(coin->sizeDelta().x, 136);
    step();
    EXPECT_EQ(coin->gameObject()
                  ->transform()
                  ->children()
                  .back()
                  ->gameObject()
                  ->getComponent<engine::Text>()
                  ->text(),
              "300");
}

TEST_F(ChapterMap, APartyOfThreeFillsInOrderClosesUpAndRefusesAFourth) {
    load();
    // load() unlocks members 0 to 2 only, and `story` is null before it, so the fourth is set up
    // here, ahead of the first opening of the picker.
    story->characters[3].unlock = true;
    story->characters[3].type = 1;  // a fourth fighter for the limit
    hub->OpenMap();
    hub->SelectChapter(0);
    pick(0);
    EXPECT_FALSE(shown(hub->PopupBattleMember));
    pick(1);
    pick(2);
    EXPECT_EQ(slots(), (std::vector<int>{0, 1, 2}));
    // State 2 means chosen for the party and 0 means free; 1 is used for a member away on a
    // mission.
    EXPECT_EQ(story->characters[1].state, 2);
    EXPECT_EQ(hub->selectedMemberImgs[2]->sprite(), story->characters[2].thumb[0].get());

    pick(1);  // chosen: taken out
    // Those behind a leaver move up: {0, 1, 2} without 1 becomes {0, 2, 99}, and the last slot's
    // picture falls back to the default.
    EXPECT_EQ(slots(), (std::vector<int>{0, 2, 99}));
    EXPECT_EQ(hub->choosenMemberCnt, 2);
    EXPECT_EQ(story->characters[1].state, 0);
    EXPECT_EQ(hub->selectedMemberImgs[2]->sprite(), hub->defaultSlotImg.get());
    // A returning member joins at the end, not in the old place, which gives {0, 2, 1}. The party
    // is full again, so member 3 is refused and the slots stay as they are.
    pick(1);
    pick(3);
    EXPECT_EQ(alert(), "A battle party can have at most 3 members.");
    EXPECT_EQ(hub->choosenMemberCnt, 3);
    EXPECT_EQ(slots(), (std::vector<int>{0, 2, 1}));

    // Closing the list dissolves the party, and the chosen members must go back to state 0 to be
    // free again.
    hub->CloseStageList();
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(story->characters[static_cast<size_t>(m)].state, 0) << m;
    EXPECT_EQ(hub->choosenMemberCnt, 0);
}

TEST_F(ChapterMap, AMemberAwayOnAMissionCannotJoinThePartyAndStaysAway) {
    store().setInt("Character1_State", 1);
    load();
    hub->OpenMap();
    hub->SelectChapter(0);
    hub->ShowFightableMember(0);
    auto* entry = engine().find("ListItemFightableMember1")->getComponent<FightMemberItem>();
    EXPECT_TRUE(entry->isDispatched);
    EXPECT_FALSE(entry->isSelected);
    EXPECT_EQ(entry->txtState->text(), "Requesting");
    EXPECT_EQ(entry->imgStateBg->sprite(), hub->stateBgs[2].get());
    // Tapped twice, as a player trying to free her would: she never joins.
    entry->SelectItem();
    entry->SelectItem();
    EXPECT_EQ(slots(), (std::vector<int>{99, 99, 99}));
    EXPECT_EQ(hub->choosenMemberCnt, 0);
    EXPECT_EQ(story->characters[1].state, 1);
    // A free member chosen beside her; closing the list frees only the choice.
    pick(0);
    // Releasing the party must not reset all states alike: member 0 goes from 2 to 0, while member
    // 1 keeps the 1 of her mission.
    hub->CloseStageList();
    EXPECT_EQ(story->characters[0].state, 0);
    EXPECT_EQ(story->characters[1].state, 1);
    // This call goes past the list entry, so the refusal has to hold in AddMember as well.
    hub->AddMember(1);  // not even when asked directly
    EXPECT_EQ(slots(), (std::vector<int>{99, 99, 99}));
}

TEST_F(ChapterMap, TheStageListShowsAButtonForEachStageTheChapterHas) {
    load();
    hub->OpenMap();
    // The sizes go down and then up, so buttons hidden for two stages have to come back for six.
    for (size_t n : {size_t{4}, size_t{2}, size_t{6}}) {
        SCOPED_TRACE(n);
        stages(n);
        hub->SelectChapter(0);
        for (size_t i = 0; i < hub->imgStageBtn.size(); ++i)
            EXPECT_EQ(hub->imgStageBtn[i]->gameObject()->activeSelf(), i < n) << i;
        // Cutting back to one stage makes the next size grow from the first stage again.
        ChapterMng::instance()->Chapters[0].stages.resize(1);
    }
}

TEST_F(ChapterMap, TheChallengeHandsThePartyOverAndGoesToTheBattle) {
    store().setInt("Chapter0Stage1_isUnlock", 1);
    load();
    hub->OpenMap();
    hub->SelectChapter(0);
    EXPECT_EQ(hub->selectedStageNum, 1);
    hub->ChallengeBattle();
    EXPECT_EQ(alert(), "Choose at least 1 member for the battle.");
    hub->HideAlert();
    // The picks run against numeric order to show that the hand-over keys follow the order of
    // choice: 2 goes to ID0 and 0 to ID1.
    pick(2);
    pick(0);
    hub->ChallengeBattle();
    EXPECT_EQ(pref("BattleMemberCnt"), 2);
    EXPECT_EQ(pref("BattleMemberID0"), 2);
    EXPECT_EQ(pref("BattleMemberID1"), 0);
    EXPECT_EQ(pref("StageNum"), 1);
    // The scene change is given time to finish before the active scene is read.
    runFor(5);
    EXPECT_EQ(engine().activeSceneName(), "Battle");
}

}  // namespace

namespace {

// A locked chapter's card shows its lock under the chapter's number and name,
// never over them, so a player reads what is to come.
TEST_F(ChapterMap, ALockedChapterKeepsItsNumberAndNameInSight) {
    load();
    hub->OpenMap();
    step();
    // Positions are compared below, so the layout has to be brought up to date before the corners
    // are read.
    engine::Canvas::forceUpdateCanvases();
    ASSERT_GE(hub->chapterLockObj.size(), 2u);
    GameObject* lock = hub->chapterLockObj[1].get();
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(lock->activeInHierarchy());
    auto box = [](GameObject* go) {
        engine::Vec3 c[4];
        static_cast<engine::RectTransform*>(go->transform())->getWorldCorners(c);
        // Corners 0 and 2 are opposite ones, lower left and upper right, so their differences give
        // width and height.
        return engine::Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    };
    const engine::Rect cover = box(lock);
    GameObject* card = lock->transform()->parent()->gameObject();
    for (const char* text : {"Number", "txtChapterTitle"}) {
        GameObject* t = card->findChild(text);
        ASSERT_NE(t, nullptr) << text;
        const engine::Rect r = box(t);
        // Two boxes are apart when a gap separates them on at least one axis. Edges that just
        // touch count as apart, hence the comparisons that include equality.
        const bool apart =
            r.yMax() <= cover.y || r.y >= cover.yMax() || r.xMax() <= cover.x || r.x >= cover.xMax();
        EXPECT_TRUE(apart) << text;
    }
}

}  // namespace
