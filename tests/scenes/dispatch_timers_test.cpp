// Dispatch countdowns across focus changes, a visit to the house scene,
// killed processes with time away and a clock set back, two runs at once,
// the time scale, and damaged dispatch keys in the save.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "scenes/DispatchFixture.h"

namespace {

using namespace dispatch_test;

// Mission 1: thirty minutes, one member, repeatable.
constexpr int kRun = 1800;

class DispatchTimers : public DispatchTest {
  protected:
    // Mission 1 sent with member 0 and `seconds` of its run gone.
    void sendAndRun(double seconds) {
        prepare(2);
        load();
        send(1, {0});
        runFor(seconds);
    }
};

struct Away {
    const char* name;
    int left;           // seconds left when focus goes
    double away;        // seconds on the device clock until it comes back
    const char* then;   // what the row shows on return; empty = finished
    const char* later;  // and three seconds after
};
class DispatchFocus : public DispatchTimers, public ::testing::WithParamInterface<Away> {};

TEST_P(DispatchFocus, TheTimeAwayIsTakenOffOnReturn) {
    const Away& c = GetParam();
    const bool finished = std::string(c.then).empty();
    sendAndRun(0.5);
    mission(1).RemainingTime = c.left;
    focus(false);
    EXPECT_EQ(saved("Dispatch1_Time"), c.left);
    clockForward(c.away);
    focus(true);
    EXPECT_EQ(mission(1).Level, finished ? 2 : 1);
    EXPECT_EQ(saved("Character0_State"), finished ? 0 : 1);
    EXPECT_EQ(shown(row(1) + "/objComplete"), finished);
    if (c.away <= 0) {
        EXPECT_TRUE(log().contains(engine::LogLevel::Error, "오류: 마지막 종료시간보다"));
    }
    if (!finished) {
        EXPECT_EQ(text(row(1) + "/slider/txtRemainingTime"), c.then);
        runFor(3);
        EXPECT_EQ(text(row(1) + "/slider/txtRemainingTime"), c.later);
    }
}

INSTANTIATE_TEST_SUITE_P(Returns, DispatchFocus,
                         ::testing::Values(Away{"PartlyElapsed", 250, 100, "02:30", "02:27"},
                                           Away{"Finished", 250, 300, "", ""},
                                           Away{"ExactlyUsedUp", 250, 250, "", ""},
                                           Away{"ClockSetBack", 250, -3600, "04:10", "04:07"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTimers, SwitchingAppsTwiceLeavesOneCountdown) {
    sendAndRun(0.5);
    for (int i = 0; i < 2; ++i) {
        focus(false);
        focus(true);
    }
    const int left = mission(1).RemainingTime;
    runFor(5);
    EXPECT_EQ(mission(1).RemainingTime, left - 5);
}

TEST_F(DispatchTimers, KeepsCountingInTheHouseSceneAndEndsThere) {
    engine().registerScene("House", [] { engine::GameObject::create("HouseRoot"); });
    sendAndRun(0.5);
    engine::SceneManager::loadScene("House");
    runFor(10);
    EXPECT_EQ(engine().activeSceneName(), "House");
    EXPECT_EQ(DispatchMng::instance()->Dispatch[1].RemainingTime, kRun - 11);

    // It ends while the hub is away: the keys change, the board is drawn from them later.
    DispatchMng::instance()->Dispatch[1].RemainingTime = 0;
    runFor(1.1);
    EXPECT_EQ(saved("Dispatch1_Level"), 2);
    EXPECT_EQ(saved("Character0_State"), 0);
    engine::SceneManager::loadScene("Main");
    step(2);
    hub = MainManager::Instance.get();
    openBoard();
    press(row(1));
    EXPECT_TRUE(shown(kView + "btnGetReward"));
}

TEST_F(DispatchTimers, TimeScaleNeitherStopsNorSpeedsTheCountdown) {
    sendAndRun(0.5);
    int left = mission(1).RemainingTime;
    // A battle's paused popup, its double speed, and normal time: real seconds all.
    for (double scale : {0.0, 2.0, 1.0}) {
        engine().setTimeScale(scale);
        runFor(5);
        left -= 5;
        EXPECT_EQ(mission(1).RemainingTime, left) << scale;
    }
    engine().setTimeScale(1);
}

TEST_F(DispatchTimers, CountsRealSecondsUnderABattlesMenuAndAfterOnwardAndLogsNoFaultOnReturn) {
    sendAndRun(0.5);
    const int left = mission(1).RemainingTime;
    store().setInt("BattleMemberCnt", 1);
    store().setInt("BattleMemberID0", 1);
    engine().loadSceneNow("Battle");
    step();
    BattleManager* battle = BattleManager::instance();
    ASSERT_NE(battle, nullptr);
    battle->OpenMenu();
    runFor(300);
    EXPECT_EQ(mission(1).RemainingTime, left - 300);
    battle->NextScene();
    step();
    EXPECT_EQ(engine().activeSceneName(), "Battle2");
    engine().setTimeScale(0);  // whatever the scene after the battle does with time
    runFor(100);
    EXPECT_EQ(mission(1).RemainingTime, left - 400);
    engine().setTimeScale(1);
    log().clear();
    engine().loadSceneNow("Main");
    step();
    EXPECT_EQ(mission(1).Level, 1);
    EXPECT_FALSE(log().contains(engine::LogLevel::Error, "오류: 마지막 종료시간보다"));
}

TEST_F(DispatchTimers, AFocusRegainWithNoTimeAwayIsNoClockFault) {
    sendAndRun(0.5);
    focus(false);
    log().clear();
    focus(true);
    EXPECT_TRUE(log().contains("TimeDifference In Sec :0s"));
    EXPECT_FALSE(log().contains(engine::LogLevel::Error, "오류: 마지막 종료시간보다"));
    EXPECT_EQ(mission(1).Level, 1);
}

TEST_F(DispatchTimers, TwoRunsCountApartAndEachFreesOnlyItsOwnMembers) {
    prepare(3);
    load();
    send(1, {0});
    send(2, {1, 2});
    EXPECT_EQ(store().getString("Dispatch2_DispatchingCharIDs", "?"), "1,2,");
    runFor(5);
    EXPECT_EQ(mission(1).RemainingTime, kRun - 6);
    EXPECT_EQ(mission(2).RemainingTime, 90 * 60 - 6);
    mng->selectedIndex = 1;
    mng->DispatchQuickComplete();
    runFor(1);
    EXPECT_EQ(mission(1).Level, 2);
    EXPECT_EQ(mission(2).Level, 1);
    EXPECT_EQ(saved("Character0_State"), 0);
    EXPECT_EQ(saved("Character1_State"), 1);
    EXPECT_EQ(saved("Character2_State"), 1);
}

TEST_F(DispatchTimers, KeepsTheSecondsOnDiskAboutOnceASecondWhileRunning) {
    prepare(3);
    load();
    send(1, {0});
    send(2, {1, 2});
    const int before = store().flushCount();
    runFor(10);
    // Both runs' seconds in one write a second, never more than a second behind.
    EXPECT_LE(store().flushCount() - before, 11);
    auto flushed = [this](const std::string& key) {
        return std::get<int32_t>(store().flushedValues().at(key));
    };
    EXPECT_LE(flushed("Dispatch1_Time") - mission(1).RemainingTime, 1);
    EXPECT_LE(flushed("Dispatch2_Time") - mission(2).RemainingTime, 1);
}

struct Relaunch {
    const char* name;
    double away;
    int level;    // after the relaunch
    int minLeft;  // seconds left after the relaunch (a kill loses a second or two at most)
    int maxLeft;
};
class DispatchKill : public DispatchTimers, public ::testing::WithParamInterface<Relaunch> {};

TEST_P(DispatchKill, ARelaunchGoesOnFromTheKill) {
    const Relaunch& c = GetParam();
    sendAndRun(10.5);
    ASSERT_EQ(mission(1).RemainingTime, kRun - 11);
    killAndRelaunch(c.away);
    EXPECT_EQ(mission(1).Level, c.level);
    EXPECT_EQ(saved("Dispatch1_Level"), c.level);
    EXPECT_GE(mission(1).RemainingTime, c.minLeft);
    EXPECT_LE(mission(1).RemainingTime, c.maxLeft);
    if (c.level == 2) {
        EXPECT_EQ(saved("Character0_State"), 0);
        EXPECT_EQ(member(0).state, 0);
    } else {
        // The ids read back belong to the same mission, and it counts on.
        EXPECT_EQ(mission(1).DispatchingCharID.at(0), 0);
        EXPECT_EQ(member(0).state, 1);
        const int left = mission(1).RemainingTime;
        runFor(3);
        EXPECT_EQ(mission(1).RemainingTime, left - 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Relaunches, DispatchKill,
                         ::testing::Values(Relaunch{"Straightaway", 0, 1, kRun - 13, kRun - 10},
                                           Relaunch{"PartlyElapsed", 600, 1, kRun - 613, kRun - 610},
                                           Relaunch{"FinishedWhileAway", 2000, 2, 0, 0},
                                           // The remaining time never grows back.
                                           Relaunch{"ClockSetBack", -7200, 1, kRun - 13, kRun - 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTimers, AStoreFailureLoadingTheTimesLeavesTheRunAsItWas) {
    sendAndRun(0.5);
    focus(false);
    store().failKey("Dispatch1_Time", 1, "disk gone");
    clockForward(100);
    focus(true);
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "LoadDispatchTimeInfo Failed (disk gone)"));
    EXPECT_EQ(mission(1).Level, 1);
}

struct Damage {
    const char* name;
    int level;
    const char* ids;
    int time;
    int levelAfter;  // once loaded and caught up
};
class DispatchDamagedSave : public DispatchTimers, public ::testing::WithParamInterface<Damage> {};

TEST_P(DispatchDamagedSave, LoadsWithoutACrash) {
    const Damage& c = GetParam();
    prepare(2);
    store().setInt("Dispatch1_Level", c.level);
    store().setString("Dispatch1_DispatchingCharIDs", c.ids);
    store().setInt("Dispatch1_Time", c.time);
    // Keys of missions that do not exist are never read.
    store().setInt("Dispatch42_Level", 1);
    store().setString("Dispatch42_DispatchingCharIDs", "0,");
    load();
    EXPECT_EQ(mission(1).Level, c.levelAfter);
    EXPECT_GE(mission(1).RemainingTime, 0);
    EXPECT_LE(mission(1).RemainingTime, kRun);
    // The board draws it, and a run that ends frees no member that is not there.
    openBoard();
    press(row(1));
    if (mission(1).Level == 1) {
        mng->DispatchQuickComplete();
        runFor(1.1);
        EXPECT_EQ(mission(1).Level, 2);
    }
    EXPECT_EQ(saved("Character0_State", 0), 0);
    EXPECT_EQ(saved("Character-3_State"), -99);
}

INSTANTIATE_TEST_SUITE_P(Saves, DispatchDamagedSave,
                         ::testing::Values(Damage{"UnknownMembers", 1, "7,-3,x,", 100, 1},
                                           Damage{"MoreMembersThanSlots", 1, "1,0,1,", 100, 1},
                                           Damage{"NegativeTime", 1, "1,", -50, 2},
                                           Damage{"TimeBeyondTheRun", 1, "1,", 999999, 1},
                                           Damage{"UnknownLevel", 9, "", 100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
