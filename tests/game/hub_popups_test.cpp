// The hub's popups, rewards, money display and texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "foundation/LoadingSceneController.h"
#include "foundation/RewardItem.h"
#include "hub/CamCtrl.h"
#include "hub/HubLabels.h"
#include "hub/MainManager.h"
#include "scenes/IntroScene.h"
#include "story/DialogueSystem.h"
#include "support/HubFixture.h"

namespace {

using testing_support::HubTest;

class HubPopupTest : public HubTest {
  protected:
    // Starts the hub, then drops UI mode and empties the audio log, so a test begins with isUImode
    // false and counts only the sounds it causes itself.
    HubPopupTest() {
        start();
        hub->isUImode = false;
        engine::Audio::log().clear();
    }
    engine::GameObject* popupA() { return hub->popupHouseRepair.get(); }
    engine::GameObject* popupB() { return hub->popupMoveIntoMember.get(); }
    // One reward tile as the player sees it: the object's name and the amount text it shows.
    struct Tile {
        std::string name, shown;
    };
    // Walks the children of rewardParent in child order, so a comparison by index also checks the
    // order of the tiles. A child without a RewardItem would break the walk, because the component
    // is used without a null check.
    std::vector<Tile> tiles() {
        std::vector<Tile> out;
        for (engine::Transform* t : hub->rewardParent->children())
            out.push_back(
                {t->gameObject()->name(), t->gameObject()->getComponent<RewardItem>()->txtAmount->text()});
        return out;
    }
    // The default is 0, so a key that was never written reads the same as a wallet holding zero.
    int stored(const std::string& key) { return store().getInt(key, 0); }
};

TEST_F(HubPopupTest, OpeningAMissingPopupChangesNothing) {
    hub->OpenPopup(nullptr);
    hub->OpenPopup2(nullptr);
    EXPECT_FALSE(hub->isUImode);
    EXPECT_FALSE(hub->CurrentPopup);
}

TEST_F(HubPopupTest, ClosingTheFirstPopupLeavesUiModeATenthOfASecondLater) {
    // Step 2 keeps the close on its plain path; at steps 4 and 10 closing a popup can also touch
    // the story or its guide, as the tests further down show.
    hub->currentProgressNum = 2;
    hub->OpenPopup(popupA());
    hub->ClosePopup();
    EXPECT_FALSE(popupA()->activeSelf());
    EXPECT_FALSE(hub->CurrentPopup);
    EXPECT_FALSE(hub->isOpenPopup);
    EXPECT_EQ(engine::Audio::log().count(engine::AudioEvent::PlayOneShot, "Click"), 1u);
    // Still true right after the close, because UI mode ends through a delayed call and not inside
    // ClosePopup().
    EXPECT_TRUE(hub->isUImode);
    // The delayed return fires even though another popup opened meanwhile.
    hub->OpenPopup(popupB());
    // Just past the delay of a tenth of a second, counted from the close and not from the second
    // open.
    runFor(0.12);
    EXPECT_FALSE(hub->isUImode);
}

TEST_F(HubPopupTest, TheSecondSlotClosesFirstAndKeepsUiMode) {
    hub->OpenPopup(popupA());
    hub->OpenPopup2(popupB());
    // With both slots filled, one call closes only the second slot's popup; popup A needs a call
    // of its own.
    hub->ClosePopup();
    EXPECT_FALSE(popupB()->activeSelf());
    EXPECT_TRUE(popupA()->activeSelf());
    EXPECT_FALSE(hub->isInvoking("UiModeDisable"));
    // Waits twice the usual delay, so a return to normal mode scheduled by the first close would
    // have shown by now.
    runFor(0.2);
    EXPECT_TRUE(hub->isUImode);
    hub->ClosePopup();
    EXPECT_FALSE(popupA()->activeSelf());
    EXPECT_TRUE(hub->isInvoking("UiModeDisable"));

    // Here the first slot is already empty, so this covers ClosePopup2() working on the second
    // slot alone.
    hub->OpenPopup2(popupB());
    hub->ClosePopup2();
    EXPECT_FALSE(popupB()->activeSelf());
    EXPECT_FALSE(hub->CurrentPopup2);
}

TEST_F(HubPopupTest, PopupsOpenedOverOneAnotherCloseInOrderEachByItsOwnControl) {
    // B is drawn over A whichever opened first: a player reaches B's control
    // first, and A's after it; UI mode ends only with the last one.
    struct Case {
        const char* what;
        bool aFirst;
    };
    // Both opening orders must give the same closing order, B and then A. The flag only swaps the
    // two OpenPopup() calls below.
    const Case cases[] = {{"A, then B over it", true}, {"B, then A opened under it by code", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->currentProgressNum = 2;
        hub->OpenPopup(c.aFirst ? popupA() : popupB());
        hub->OpenPopup(c.aFirst ? popupB() : popupA());
        hub->ClosePopup();
        EXPECT_FALSE(popupB()->activeSelf());
        EXPECT_TRUE(popupA()->activeSelf());
        // Once B is closed, the slot has to name A again; otherwise the next ClosePopup() would
        // have nothing to close and A would stay on screen.
        EXPECT_EQ(hub->CurrentPopup.get(), popupA());
        EXPECT_FALSE(hub->isInvoking("UiModeDisable"));
        runFor(0.2);
        EXPECT_TRUE(hub->isUImode);
        hub->ClosePopup();
        EXPECT_FALSE(popupA()->activeSelf());
        EXPECT_FALSE(hub->CurrentPopup);
        // Lets the delayed return run, which also hands the next case a hub that is out of UI
        // mode.
        runFor(0.2);
        EXPECT_FALSE(hub->isUImode);
    }
}

TEST_F(HubPopupTest, AtStepFourOnlyTheRepairRewardsPopupMovesTheStoryOn) {
    // The daily gift's reward and the reduce popup closed while the story waits
    // on the repaired lodging leave the story there; the repair reward's moves it on.
    struct Case {
        const char* what;
        std::function<void()> open;
        bool advances;
    };
    const Case cases[] = {
        {"the daily gift's reward", [this] { hub->ShowReward(0, 3, 0, 0, 0, 0); }, false},
        {"the reduce popup", [this] { hub->OpenPopup(hub->PopupReduceConstruction.get()); }, false},
        {"the repair reward",
         [this] {
             // The marker has to be active before it can be tapped; the tap then pays the reward
             // and opens its popup.
             hub->Houses[0].HouseCompleteObjs->setActive(true);
             tapAtStep("btnRepairComplete", 4);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The step is set both in the store and in the running hub, since a tap reloads it from
        // the save while a popup opened by code does not go through a tap.
        store().setInt("StoryProgress", 4);
        hub->currentProgressNum = 4;
        // Cleared for each case, so a GoNext() line from one case can't count for another.
        log().clear();
        c.open();
        // Without an open popup the close would prove nothing, so the case stops here.
        ASSERT_TRUE(hub->CurrentPopup);
        hub->ClosePopup();
        // The two outcomes exclude each other: either the delayed return is scheduled and UI mode
        // ends, or the story goes on and UI mode stays on for it.
        EXPECT_EQ(hub->isInvoking("UiModeDisable"), !c.advances);
        runFor(0.3);
        EXPECT_EQ(log().contains("currentDialogIndex in GoNext()"), c.advances);
        EXPECT_EQ(hub->isUImode, c.advances);
    }
}

TEST_F(HubPopupTest, AtStepTenClosingGuidesToTheDispatchBackButton) {
    hub->currentProgressNum = 10;
    hub->OpenPopup(popupA());
    hub->OpenPopup2(popupB());
    // The first pass closes popup B in the second slot and the second pass popup A in the first;
    // the guide must hang on the back button after each.
    for (int i = 0; i < 2; ++i) {  // both slots
        hub->ClosePopup();
        ASSERT_TRUE(story->nowGuideObj);
        EXPECT_EQ(story->nowGuideObj->transform()->parent(), hub->btnDispatchBack->transform());
    }
}

TEST_F(HubPopupTest, ShowRewardBuildsTilesInOrderPaysAndOpensThePopup) {
    // All six amounts differ, so a mix-up between two currencies shows. The arguments run magic
    // stone, mana stone, coin, jewel, reputation, wood, while the tiles start with the jewel: the
    // first tile shows 5, the fourth argument.
    hub->ShowReward(2, 3, 4, 5, 6, 7);
    step();
    std::vector<Tile> t = tiles();
    // Stops the test on a wrong count, because the loop below indexes six tiles.
    ASSERT_EQ(t.size(), 6u);
    const char* names[] = {"RewardJewel",     "RewardCoin",       "RewardMagicStone",
                           "RewardManaStone", "RewardReputation", "RewardWood"};
    const char* shown[] = {"5", "4", "2", "3", "6", "7"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(t[i].name, names[i]);
        EXPECT_EQ(t[i].shown, shown[i]);
    }
    EXPECT_EQ(stored("MagicStoneAmount"), 2);
    // The tile named RewardManaStone is paid into the key "PowerStoneAmount"; the two names stand
    // for the same amount of 3.
    EXPECT_EQ(stored("PowerStoneAmount"), 3);
    EXPECT_EQ(stored("CoinAmount"), 4);
    EXPECT_EQ(stored("JemAmount"), 5);
    EXPECT_EQ(stored("ReputationAmount"), 6);
    EXPECT_EQ(stored("WoodAmount"), 7);
    // The coin text already shows the new balance, so paying also refreshes the money display.
    EXPECT_EQ(hub->txtCoin->text(), "4");
    EXPECT_TRUE(hub->popupReward->activeSelf());
    EXPECT_EQ(hub->CurrentPopup.get(), hub->popupReward.get());
    EXPECT_TRUE(hub->isUImode);
    EXPECT_EQ(engine::Audio::log().count(engine::AudioEvent::PlayOneShot, "Reward"), 1u);
}

TEST_F(HubPopupTest, ZeroAmountsMakeNoTileAndNegativeOnesPayNothing) {
    // Five zeros and one 3: only the mana stone gets a tile.
    hub->ShowReward(0, 3, 0, 0, 0, 0);
    step();
    ASSERT_EQ(tiles().size(), 1u);
    EXPECT_EQ(tiles()[0].name, "RewardManaStone");
    EXPECT_EQ(tiles()[0].shown, "3");
    EXPECT_EQ(stored("PowerStoneAmount"), 3);

    hub->ShowReward(-5, 0, 0, 0, 0, 0);  // the old tiles go first
    step();
    // One tile and not two, so the mana stone tile of the first call is gone.
    ASSERT_EQ(tiles().size(), 1u);
    EXPECT_EQ(tiles()[0].name, "RewardMagicStone");
    EXPECT_EQ(tiles()[0].shown, "-5");
    // A tile is made for any amount other than zero, but only a positive one reaches the wallet:
    // -5 is shown and kept in RewardMagicStone while the saved amount stays 0.
    EXPECT_EQ(stored("MagicStoneAmount"), 0);
    EXPECT_EQ(hub->RewardMagicStone, -5);
}

TEST_F(HubPopupTest, TheMoneyDisplaysShowTheWalletInItsCountForm) {
    store().setInt("CoinAmount", 1234567);
    store().setInt("JemAmount", 999);
    store().setInt("MagicStoneAmount", -100);
    // Large amounts switch to a short form that is cut and not rounded: 123456789 is 123.456789
    // million and shows as "123.45M", where rounding would give 123.46. The coins, 1234567, are
    // still written out with commas.
    store().setInt("WoodAmount", 123456789);
    hub->SetMoneyState();
    for (auto* row : {&hub->txtCoin, &hub->txtCoin2, &hub->txtMallCoin})
        EXPECT_EQ((*row)->text(), "1,234,567");
    for (auto* row : {&hub->txtJewel, &hub->txtJewel2, &hub->txtMallJewel})
        EXPECT_EQ((*row)->text(), "999");
    for (auto* row : {&hub->txtMagicStone, &hub->txtMagicStone2, &hub->txtMallMagicStone})
        EXPECT_EQ((*row)->text(), "-,100");
    for (auto* row : {&hub->txtWood, &hub->txtWood2, &hub->txtMallWood})
        EXPECT_EQ((*row)->text(), "123.45M");
}

TEST_F(HubPopupTest, TheMoneyDisplaysReadCoinsFirstAndAFailedReadShowsZero) {
    store().setInt("CoinAmount", 5000);
    store().setInt("JemAmount", 12);
    store().setInt("MagicStoneAmount", 3);
    store().setInt("WoodAmount", 40);
    // Makes just the next integer read fail. Coins are read first, so the failure lands on them;
    // with another reading order a different currency would show zero.
    store().failNext(engine::MemoryPreferenceStore::Op::GetInt, 1, "gone");
    log().clear();
    hub->SetMoneyState();
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "Get Coin Info Failed (gone)"));
    // The text falls back to "0" although 5000 is stored, and the reads after the failed one carry
    // on as usual.
    EXPECT_EQ(hub->txtCoin->text(), "0");
    EXPECT_EQ(hub->txtJewel->text(), "12");
    EXPECT_EQ(hub->txtMagicStone->text(), "3");
    EXPECT_EQ(hub->txtWood2->text(), "40");
}

TEST_F(HubPopupTest, SetLanguageWritesKoreanForOneAndEnglishForAnythingElse) {
    struct Case {
        int num;
        const char *title, *repairing, *place, *lodgment, *battleCount, *alert;
    };
    // Korean runs first, so the English cases also prove that each text is overwritten. The {0}
    // stays in the stored string as the place for the member limit.
    for (Case c : {Case{1, "숙소수리", "공사중", "캐릭터를 배치해보세요!", "숙소",
                        "파티원은 최대 {0}명 까지만 가능합니다.", "안내"},
                   Case{2, "Repair Home", "Repairing\u2026", "Place Member", "Home",
                        "A battle party can have at most {0} members.", "Information"},
                   Case{0, "Repair Home", "Repairing\u2026", "Place Member", "Home",
                        "A battle party can have at most {0} members.", "Information"}}) {
        SCOPED_TRACE(c.num);
        hub->SetLanguage(c.num);
        EXPECT_EQ(hub->txtHouseRepairTitle->text(), c.title);
        for (auto& t : hub->textBuildingTitle2)
            EXPECT_EQ(t->text(), c.repairing);
        for (auto& t : hub->Houses[0].DummyMents)
            EXPECT_EQ(t->text(), c.place);
        EXPECT_EQ(hub->strLodgment, c.lodgment);
        EXPECT_EQ(hub->strBattleCountOver, c.battleCount);
        EXPECT_EQ(hub->txtAlertTitle->text(), c.alert);
    }
}

TEST_F(HubPopupTest, TheHouseScenesLabelsOutliveTheHub) {
    hub->SetLanguage(0);
    engine().registerScene("House", [] {});
    // Loading another scene destroys the hub, so the hub pointer must not be used from here on;
    // the labels are static members of HubLabels and keep the values SetLanguage() gave them.
    engine().loadSceneNow("House");
    EXPECT_FALSE(MainManager::Instance);
    EXPECT_EQ(HubLabels::strLodgment, "Home");
    EXPECT_EQ(HubLabels::strRoofAndWall, "Roof & Walls");
    EXPECT_EQ(HubLabels::str1F, "1st Floor");
    EXPECT_EQ(HubLabels::str2F, "2nd Floor");
    EXPECT_EQ(HubLabels::strExterior, "Appearance");
}

TEST_F(HubPopupTest, AlertsAndToasts) {
    hub->ShowAlert("Not enough resources.");
    EXPECT_TRUE(hub->popupAlert->activeSelf());
    EXPECT_EQ(hub->txtAlertMsg->text(), "Not enough resources.");
    EXPECT_FALSE(hub->isUImode);  // an alert leaves UI mode as it was
    hub->HideAlert();
    EXPECT_FALSE(hub->popupAlert->activeSelf());

    hub->ShowDispatchAlart("Away");
    EXPECT_EQ(hub->txtDispatchAlertMsg->text(), "Away");
    hub->HideDispatchAlert();
    EXPECT_FALSE(hub->popupDispatchAlert->activeSelf());
    // Two clicks in all for the alert and the dispatch alert, each shown and hidden once.
    EXPECT_EQ(engine::Audio::log().count(engine::AudioEvent::PlayOneShot, "Click"), 2u);

    hub->ShowToast("ignored");
    hub->ShowToast2("ignored");
    EXPECT_TRUE(hub->popupToast->activeSelf());
    EXPECT_TRUE(hub->popupToast2->activeSelf());
    runFor(1.5);
    EXPECT_TRUE(log().contains("StartDialog : 3"));  // the toast restarts block 3 a second later
    // Brings the total to 2.1 seconds, by which time both toasts have hidden themselves.
    runFor(0.6);
    EXPECT_FALSE(hub->popupToast->activeSelf());
    EXPECT_FALSE(hub->popupToast2->activeSelf());
}

TEST_F(HubPopupTest, SmallButtonOperations) {
    // DelayMethod() takes a method by name and runs it about a second later: the toast is still up
    // at 0.9 seconds and gone at 1.1.
    hub->DelayMethod("HideToast");
    hub->popupToast->setActive(true);
    runFor(0.9);
    EXPECT_TRUE(hub->popupToast->activeSelf());
    runFor(0.2);
    EXPECT_FALSE(hub->popupToast->activeSelf());

    hub->OpenQuest();
    EXPECT_TRUE(hub->QuestPanel->activeSelf());
    // The quest panel takes camera control away while it is open, and CloseQuest() has to give it
    // back or the village could no longer be scrolled.
    EXPECT_FALSE(CamCtrl::instance->controlable);
    hub->CloseQuest();
    EXPECT_FALSE(hub->QuestPanel->activeSelf());
    EXPECT_FALSE(hub->isUImode);
    EXPECT_TRUE(CamCtrl::instance->controlable);

    hub->popupApprovSubs->setActive(true);
    hub->ApprovalSubscription();
    EXPECT_FALSE(hub->popupApprovSubs->activeSelf());
    // Approving also moves the camera, to x = 12, besides hiding the popup.
    EXPECT_EQ(camera->transform()->position(), engine::Vec3(12, -5, -10));

    engine::Ref<engine::GameObject> guide = engine::GameObject::create("Guide");
    hub->DeleteObject(guide.get());
    // Null is accepted and ignored. The guide is held by a Ref, which reads as empty once its
    // object is destroyed.
    hub->DeleteObject(nullptr);
    EXPECT_FALSE(guide);
}

TEST_F(HubPopupTest, NavigationWithoutTheLoadingScreenResourceStaysPut) {
    // No loading screen prefab is registered here, so all three ways out must log the missing
    // resource and leave the "Main" scene running.
    hub->Story();
    hub->GoLeft();
    hub->GoRight();
    step();
    EXPECT_FALSE(LoadingSceneController::instance);
    EXPECT_EQ(engine().activeSceneName(), "Main");
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "CanvasLoadingUI"));
}

TEST_F(HubPopupTest, NavigationGoesBehindTheLoadingScreenFromMainOnly) {
    // Has to come before the first navigation call, which creates the loading screen from this
    // prefab.
    engine().registerPrefab(scenes::loadingScreenPrefab());
    hub->GoLeft();
    ASSERT_TRUE(LoadingSceneController::instance);
    EXPECT_EQ(LoadingSceneController::instance->loadSceneName, "MainLeft");
    hub->GoRight();
    // A later call replaces the target scene name while the loading screen is already up.
    EXPECT_EQ(LoadingSceneController::instance->loadSceneName, "MainRight");
    hub->Story();
    EXPECT_EQ(LoadingSceneController::instance->loadSceneName, "Battle");
}

}  // namespace
