// The shop's hour: the countdown text, expiry and the new set, and the
// remaining times across focus changes, a clock set back, quits and kills.
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"

namespace {

using shop_test::ShopTest;
using Offer = std::pair<int, int>;
using Op = engine::MemoryPreferenceStore::Op;

const char* kClockBack = "오류: 마지막 종료시간보다 현재시간이 더 과거임";

class ShopTimerTest : public ShopTest {
  protected:
    void SetUp() override { setDt(0.05); }
    // The shop opened on the furniture tab, its set running for `seconds`.
    void openAndRun(double seconds) {
        startShop();
        hub->OpenMall();
        runFor(seconds);
    }
};

TEST_F(ShopTimerTest, AFreshSetShowsTheWholeHourForItsFirstSecondThenCountsDown) {
    startShop();
    hub->OpenMall();
    EXPECT_EQ(hub->RemainingTime_Interior, MainManager::MallRefreshTime);
    EXPECT_EQ(countdown(), "01:00");
    runFor(0.9);
    EXPECT_EQ(countdown(), "01:00");
    runFor(0.2);
    EXPECT_EQ(countdown(), "59:59");
    runFor(1);
    EXPECT_EQ(countdown(), "59:58");
    EXPECT_TRUE(log().contains("0번 상점 타이머 작동 시작"));
}

TEST_F(ShopTimerTest, TheLastSecondsCountToZeroAndAnOpenTabDrawsANewSetAtOnce) {
    startShop();
    hub->OpenMall();
    hub->RemainingTime_Interior = 2;
    runFor(1.05);
    EXPECT_EQ(countdown(), "00:01");
    log().clear();
    runFor(1.2);
    // The new set: a fresh hour and a new routine in the tab's slot.
    EXPECT_EQ(hub->RemainingTime_Interior, MainManager::MallRefreshTime);
    EXPECT_EQ(countdown(), "01:00");
    EXPECT_EQ(log().count("0번 상점 타이머 작동 시작"), 1u);
    EXPECT_TRUE(hub->m_workingTimer[0].running());
    EXPECT_EQ(offers(0).size(), 6u);
}

TEST_F(ShopTimerTest, ASetRunningOutWhileTheShopIsClosedIsRedrawnAtTheNextOpening) {
    startShop();
    hub->OpenMall();
    hub->CloseMall();
    hub->RemainingTime_Interior = 2;
    runFor(3);
    EXPECT_EQ(hub->RemainingTime_Interior, 0);
    EXPECT_EQ(countdown(), "00:00");
    EXPECT_FALSE(hub->m_workingTimer[0].running());
    log().clear();
    hub->OpenMall();
    EXPECT_FALSE(log().contains("SetLastInteriorItemList()"));
    EXPECT_EQ(hub->RemainingTime_Interior, MainManager::MallRefreshTime);
    EXPECT_TRUE(hub->m_workingTimer[0].running());
}

TEST_F(ShopTimerTest, TheTwoTabsCountTheirOwnHourAndOnlyTheOpenOneIsShown) {
    startShop();
    hub->OpenMall();
    runFor(10.5);
    hub->SelectMallCategory(1);
    runFor(5.25);
    EXPECT_EQ(hub->RemainingTime_Interior, 3585);
    EXPECT_EQ(hub->RemainingTime_Exterior, 3595);
    EXPECT_EQ(countdown(), "59:55");
    hub->SelectMallCategory(0);
    EXPECT_EQ(countdown(), "59:45");
}

TEST_F(ShopTimerTest, AFocusLossSavesTheTimeAndTheRegainCatchesUpTheTimeAway) {
    struct Case {
        double away;
        int left;  // 0: the hour ran out while away
    };
    for (Case c : {Case{600, 2990}, Case{3589, 1}, Case{3590, 0}, Case{90000, 0}}) {
        SCOPED_TRACE(c.away);
        newGame();
        openAndRun(10.5);
        std::vector<Offer> drawn = shown(0);
        focus(false);
        EXPECT_EQ(flushedInt("Mall_Interior_RemainingTime"), 3590);
        EXPECT_TRUE(hub->m_workingTimer[0].empty());
        clockForward(c.away);
        focus(true);
        // The shop was left open: a set that ran out is drawn anew on the return, at once.
        EXPECT_EQ(hub->RemainingTime_Interior, c.left > 0 ? c.left : MainManager::MallRefreshTime);
        EXPECT_TRUE(hub->m_workingTimer[0].running());
        EXPECT_EQ(countdown(), Util::secToTimeText(hub->RemainingTime_Interior));
        std::vector<Offer> now = shown(0);
        if (c.left > 0) {
            EXPECT_EQ(now, drawn);
        }
        hub->SelectMallCategory(0);
        EXPECT_EQ(shown(0), now);
    }
}

TEST_F(ShopTimerTest, AClockSetBackWhileAwayNeverGivesMoreThanWasLeft) {
    openAndRun(10.5);
    focus(false);
    clockForward(-5000);
    log().clear();
    focus(true);
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, kClockBack));
    EXPECT_EQ(hub->RemainingTime_Interior, 3590);
    runFor(2.5);
    EXPECT_EQ(hub->RemainingTime_Interior, 3588);

    // Even a saved time beyond the hour (a damaged save) resumes within it.
    focus(false);
    store().setInt("Mall_Interior_RemainingTime", 99999);
    focus(true);
    EXPECT_EQ(hub->RemainingTime_Interior, MainManager::MallRefreshTime);
}

TEST_F(ShopTimerTest, AQuitOrAKillKeepsTheHourAndTheOffersForTheNextStart) {
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "killed" : "quit");
        newGame();
        openAndRun(30.5);
        std::vector<Offer> drawn = shown(0);
        if (!kill) quit();
        restartProcess();
        clockForward(100);
        startShop();
        // At most a second or two lost, never the hour skipped or begun again.
        EXPECT_GE(hub->RemainingTime_Interior, 3600 - 30 - 100 - 2);
        EXPECT_LE(hub->RemainingTime_Interior, 3600 - 30 - 100 + 1);
        EXPECT_TRUE(hub->m_workingTimer[0].running());
        hub->OpenMall();
        EXPECT_EQ(shown(0), drawn);
    }
}

TEST_F(ShopTimerTest, WhileCountingTheTimeIsOnDiskWithAtMostOneWriteASecond) {
    openAndRun(0.5);
    hub->SelectMallCategory(1);  // both tabs count
    auto onDisk = [this] {
        return std::pair{flushedInt("Mall_Interior_RemainingTime"),
                         flushedInt("Mall_Exterior_RemainingTime")};
    };
    size_t writes = 0;
    auto last = onDisk();
    for (int frame = 0; frame < 200; ++frame) {  // 10 s
        step();
        if (onDisk() != last) ++writes;
        last = onDisk();
    }
    EXPECT_GE(writes, 4u);
    EXPECT_LE(writes, 10u);
    // What a kill would leave: a second or two behind, never the hour.
    EXPECT_LE(flushedInt("Mall_Interior_RemainingTime") - hub->RemainingTime_Interior, 2);
    EXPECT_LE(flushedInt("Mall_Exterior_RemainingTime") - hub->RemainingTime_Exterior, 2);
}

TEST_F(ShopTimerTest, AFailingStoreIsLoggedAndTheTimesKeepTheirValues) {
    startShop();
    hub->RemainingTime_Interior = 1234;
    store().failKey("Mall_Interior_RemainingTime", 1, "locked");
    EXPECT_FALSE(hub->SaveMallTimeInfo());
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "SaveTimeInfo Failed (locked)"));

    store().setInt("Mall_Interior_RemainingTime", 50);
    store().failKey("Mall_Exterior_RemainingTime", 1, "gone");
    EXPECT_FALSE(hub->LoadMallTimeInfo());
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "LoadMallTimeInfo Failed (gone)"));
    EXPECT_EQ(hub->RemainingTime_Interior, 1234);
}

}  // namespace
