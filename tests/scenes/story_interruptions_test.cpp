// "Main" as the game builds it, with the game killed or quit between a
// player's action and the story's own save of its consequence: after the new
// start the story reads what it waits on from the save and leads on as it
// would have without the interruption.
#include <gtest/gtest.h>

#include <string>

#include "engine/world/Camera.h"
#include "scenes/DispatchFixture.h"
#include "story/QuestMng.h"

namespace {

using dispatch_test::entry;
using dispatch_test::kBoard;
using dispatch_test::kView;
using dispatch_test::row;
using dispatch_test::slot;

const std::string kPanel = "DialogueSystem/CanvasDialogue/PanelDialog";
const std::string kDispatchButton = "CanvasHUD/UImenu/MenuBar/btnDispatch/0";

class StoryInterruptions : public dispatch_test::DispatchTest {
  protected:
    // Lodging 0 repaired and lived in, as the story leaves it from step 6 on.
    void lodgingLivedIn() {
        for (const char* key : {"HouseCnt", "House0_nowFloor", "CurrentRoof_0", "CurrentWall_0_1",
                                "House0_rewardTaken", "haveRoom_Char0"})
            store().setInt(key, 1);
        store().setInt("House0-1_isEmpty", 0);
    }
    DialogueSystem* story() { return DialogueSystem::instance(); }
    // Reads on as a player would: every line tapped, a mission popup confirmed,
    // until no line is shown for a second.
    void readOn() {
        for (int quiet = 0, i = 0; quiet < 4 && i < 200; ++i) {
            if (shown(kPanel)) {
                quiet = 0;
                story()->ClickDialog();
            } else if (QuestMng* q = QuestMng::instance(); q && q->isPopupMode) {
                quiet = 0;
                q->CloseMissionPopup();
            } else {
                ++quiet;
            }
            runFor(0.3);
        }
    }
    // Where the story's guide is: the path of the object it is on.
    std::string guidedAt() {
        engine::GameObject* g = story()->nowGuideObj.get();
        if (!g || !g->activeInHierarchy()) return "none";
        std::string path;
        for (engine::Transform* t = g->transform()->parent(); t; t = t->parent())
            path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
        return path;
    }
    // A tap on a village object where the main camera shows it.
    void tapVillage(const std::string& name) {
        engine::GameObject* go = engine::findObject(name);
        ASSERT_NE(go, nullptr) << name;
        engine::Vec3 at = engine::Camera::main()->worldToScreenPoint(go->transform()->position());
        tapAt({at.x, at.y});
        step();
    }
    // Step 9 with the tutorial mission shown on the board and member 0 chosen.
    void chooseAtStepNine() {
        prepare(2, 9, 3);
        lodgingLivedIn();
        load();
        readOn();
        runFor(0.5);
        ASSERT_TRUE(shown("CanvasHUD/UImenu/ClickGuide"));
        openBoard();
        press(slot(0));
        runFor(0.6);
        press(entry(0) + "/State");
        ASSERT_TRUE(shown(kView + "btnSend/ClickGuide"));
    }
};

TEST_F(StoryInterruptions, TheTutorialMissionSentBeforeAStopLeadsOnToItsReward) {
    struct Case {
        const char* what;
        double afterSend;  // seconds from Send to the stop
        bool quit;         // quit as a player would, else killed
    };
    const Case cases[] = {
        {"killed while it runs", 0.5, false},
        {"quit while it runs", 1.5, true},
        {"killed with its reward waiting", 4, false},
        {"quit with its reward waiting", 6.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newGame();
        ASSERT_NO_FATAL_FAILURE(chooseAtStepNine());
        press(kView + "btnSend");
        runFor(c.afterSend);
        if (c.quit) quit();
        killAndRelaunch(1);
        readOn();
        // The mission's lines were read and event 10 ran: the dispatch button,
        // then the board's Get Reward, lead on.
        EXPECT_EQ(saved("StoryProgress"), 10);
        EXPECT_EQ(saved("Dispatch0_Level"), 2);
        EXPECT_EQ(guidedAt(), "CanvasHUD/UImenu");
        openBoard();
        EXPECT_TRUE(shown(kView + "btnGetReward/ClickGuide"));
        EXPECT_FALSE(shown(kView + "ClickGuide"));
        const int coins = saved("CoinAmount", 0);
        press(kView + "btnGetReward");
        EXPECT_EQ(saved("CoinAmount", 0), coins + 100);
        EXPECT_EQ(saved("Dispatch0_Level"), 3);
        press("CanvasHUD/popupReward");
        press(kBoard + "btnDispatchBack");
        runFor(0.5);
        EXPECT_TRUE(shown(kPanel));  // the story goes on to the wood storage
    }
}

TEST_F(StoryInterruptions, TheBoardAtStepNineGuidesWhatIsToBeDoneNow) {
    struct Case {
        int level;  // the tutorial mission's saved state
        const char* guided;
    };
    const Case cases[] = {
        {0, "DispatchView"},
        {1, "none"},
        {2, "btnGetReward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        newGame();
        prepare(2, 9, 3);
        lodgingLivedIn();
        store().setInt("Dispatch0_Level", c.level);
        load();
        // The story rests at the mission's break, as after its popup was closed.
        story()->currentDialogIndex = 2;
        story()->DialogEnd();
        openBoard();
        const std::string at = guidedAt();
        EXPECT_EQ(at.substr(at.rfind('/') + 1), c.guided);
    }
}

TEST_F(StoryInterruptions, ADroppedChoiceGuidesTheMemberSlotAgain) {
    ASSERT_NO_FATAL_FAILURE(chooseAtStepNine());
    // The tab drops the choice: Send would be refused.
    press(kBoard + "Tab1");
    step();
    EXPECT_EQ(mng->choosenMemberCnt, 0);
    EXPECT_FALSE(shown(kView + "btnSend/ClickGuide"));
    EXPECT_TRUE(shown(kView + "ClickGuide"));
    // Chosen again, and dropped by another mission's row: back to the tutorial's row first.
    press(slot(0));
    runFor(0.6);
    press(entry(0) + "/State");
    press(row(1));
    step();
    EXPECT_TRUE(shown(row(0) + "/ClickGuide"));
    press(row(0));
    step();
    EXPECT_TRUE(shown(kView + "ClickGuide"));
}

TEST_F(StoryInterruptions, AStopAfterTheWestNoticeAtTheShopStepGuidesTheRoadWest) {
    // The notice read at step 17, member 3 met, the shop sign guided (step 18,
    // block 6 at the shop's break): the new start is in "Main".
    prepare(3, 18, 6);
    lodgingLivedIn();
    store().setInt("currentDialogIndex", 8);
    store().setInt("Dispatch0_Level", 3);
    store().setInt("Building0_nowState", 3);
    load();
    readOn();
    runFor(2);  // the camera's glide to the village's west end
    EXPECT_EQ(guidedAt(), "CanvasHUD/btnLeftVillage");
    EXPECT_EQ(saved("StoryProgress"), 18);
}

TEST_F(StoryInterruptions, SkippingTheClosingLinesEndsTheStoryAsReadingThemDoes) {
    prepare(3, 19, 7);
    store().setInt("currentDialogIndex", 0);
    load();
    ASSERT_TRUE(shown(kPanel));
    press(kPanel + "/DialogBox/btnSkip");
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(saved("DialogIndex"), 8);
    EXPECT_EQ(saved("currentDialogIndex"), 0);
    killAndRelaunch(1);
    runFor(1);
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(hub->isUImode);
}

// A short wallet at the wood storage (coins spent in the house before step
// 10): its confirm only tells so, and the story goes on to member 2; the site
// stays open, and once the coins are there it builds without moving the story.
TEST_F(StoryInterruptions, AShortWalletAtTheWoodStorageLeavesItsSiteOpenUntilItIsBuilt) {
    prepare(2, 10, 3);
    lodgingLivedIn();
    store().setInt("Dispatch0_Level", 3);
    store().setInt("Building0_nowState", 1);
    store().setInt("CoinAmount", 40);
    store().setInt("WoodAmount", 85);
    load();
    readOn();
    runFor(1.5);
    ASSERT_EQ(guidedAt(), "Main/World/Building0/Building0Point");
    ASSERT_NO_FATAL_FAILURE(tapVillage("WoodStorageSign"));
    ASSERT_TRUE(shown("CanvasHUD/popupBuildCondition"));
    press("CanvasHUD/popupBuildCondition/Box/btnBuildConditionOK");
    EXPECT_TRUE(shown("CanvasHUD/popupAlert"));
    EXPECT_EQ(saved("Building0_nowState"), 1);
    press("CanvasHUD/popupAlert/Box/btnOK");
    press("CanvasHUD/popupBuildCondition/Box/btnBuildConditionCancel");
    // The story goes on to member 2's welcome.
    readOn();
    press("CanvasHUD/popupMemberView/Box/btnApprove");
    readOn();
    ASSERT_EQ(saved("StoryProgress"), 13);
    const int block = saved("DialogIndex");
    const int line = story()->currentDialogIndex;
    EXPECT_EQ(guidedAt(), "CanvasHUD/UImenu");  // the interior button, for the first decoration

    // Herb Picking's 150 coins, thirty minutes away.
    send(1, {1});
    press(kBoard + "btnDispatchBack");
    focus(false);
    clockForward(1800);
    focus(true);
    runFor(0.5);
    openBoard();
    press(row(1));
    press(kView + "btnGetReward");
    press("CanvasHUD/popupReward");
    ASSERT_GE(saved("CoinAmount", 0), 100);
    // Back in the village before the story guides the interior button again.
    press(kBoard + "btnDispatchBack");
    ASSERT_NO_FATAL_FAILURE(tapVillage("WoodStorageSign"));
    ASSERT_TRUE(shown("CanvasHUD/popupBuildCondition"));
    press("CanvasHUD/popupBuildCondition/Box/btnBuildConditionOK");
    EXPECT_FALSE(shown("CanvasHUD/popupBuildCondition"));
    EXPECT_EQ(saved("Building0_nowState"), 2);
    runFor(1.5);
    EXPECT_EQ(saved("StoryProgress"), 13);
    EXPECT_EQ(saved("DialogIndex"), block);
    EXPECT_EQ(story()->currentDialogIndex, line);
    EXPECT_FALSE(shown(kPanel));
}

}  // namespace
