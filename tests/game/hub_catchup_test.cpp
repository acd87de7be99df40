// The hub's focus handling: what is saved when the application loses focus
// or quits, and the catch-up of constructions when it comes back.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "hub/MainManager.h"
#include "support/HubFixture.h"

namespace {

using Op = engine::MemoryPreferenceStore::Op;
using testing_support::HubTest;

// The error expected when the present is not later than the saved quit time. It says that the
// current time lies before the last exit time.
const char* kClockBack = "오류: 마지막 종료시간보다 현재시간이 더 과거임";

// Fixture that prepares the saved keys of building 0 and then starts the hub. The tests use three
// values of its state: 1 for an offered site, 2 for a running construction and 3 for a finished
// one.
class HubCatchUpTest : public HubTest {
  protected:
    // Building 0 under construction with `left` seconds saved at the last departure.
    void startConstruction(int left) {
        store().setInt("Building0_nowState", 2);
        store().setInt("Building0_leftTime", left);
        // Saving the present as quit time makes the launch itself subtract nothing, so a test
        // begins with exactly `left` seconds. All keys must be in the store before start().
        saveQuitTimeNow();
        start();
    }
    void saveQuitTimeNow() {
        engine::Device& d = engine().device();
        // Uses the same form as the hub's own save: the local time as a binary number, written out
        // in decimal.
        store().setString("AppQuitTime", std::to_string(d.toBinaryLocal(d.now())));
    }
    int state() { return store().getInt("Building0_nowState", 0); }
    MainManager::Building& building() { return hub->Buildings[0]; }
};

TEST_F(HubCatchUpTest, TheQuitTimeIsANegativeLocalTimestampThatReadsBack) {
    start();
    engine::DateTime left = engine().device().now();
    ASSERT_TRUE(hub->SaveAppQuitTime());
    // Reads the flushed values, so the test also fails if the save sets the key without flushing
    // it.
    std::string saved = std::get<std::string>(store().flushedValues().at("AppQuitTime"));
    EXPECT_EQ(saved.front(), '-');
    EXPECT_EQ(engine().device().fromBinary(std::stoll(saved)), left);
    // Moving the clock on shows that loading brings back the saved moment and not the present.
    clockForward(90);
    ASSERT_TRUE(hub->LoadAppQuitTime());
    EXPECT_EQ(hub->m_AppQuitTime, left);
}

TEST_F(HubCatchUpTest, AConstructionCatchesUpTheTimeSpentAway) {
    struct Case {
        double away;
        int state;
        int leftTime;  // when still running
    };
    // The cases lie on both sides of the end: 100 - 99 leaves 1 second and still runs, 100 - 100
    // leaves 0 and is finished, and 250 seconds away must not leave a negative rest.
    for (Case c : {Case{30, 2, 70}, Case{99, 2, 1}, Case{100, 3, 0}, Case{250, 3, 0}}) {
        SCOPED_TRACE(c.away);
        // Each case ends with the building in state 3, so the next one needs a fresh process and
        // newly written keys.
        restartProcess();
        startConstruction(100);
        ASSERT_EQ(building().leftTime, 100);
        focus(false);
        EXPECT_EQ(store().flushedValues().at("Building0_leftTime"), engine::PrefValue(100));
        clockForward(c.away);
        focus(true);
        EXPECT_TRUE(
            log().contains("TimeDifference In Sec :" + std::to_string(static_cast<int>(c.away)) + "s"));
        EXPECT_EQ(state(), c.state);
        if (c.state == 2) {
            EXPECT_EQ(building().leftTime, c.leftTime);
            EXPECT_TRUE(building().BuildingTimer->activeSelf());
            // The running countdown goes on from the corrected time and ends after it.
            runFor(c.leftTime - 0.5);
            // With 70 seconds left this is 69.5 seconds in and still running. The next 2.5 seconds
            // pass the end with two seconds to spare.
            EXPECT_EQ(state(), 2);
            runFor(2.5);
            EXPECT_EQ(state(), 3);
        } else {
            // Finished but not yet confirmed: the completion marker replaces the timer, and the
            // building itself stays hidden.
            EXPECT_TRUE(building().BuildCompleteObjs->activeSelf());
            EXPECT_TRUE(building().BuildingPoints->activeSelf());
            EXPECT_TRUE(building().BuildingFrames->activeSelf());
            EXPECT_FALSE(building().BuildingTimer->activeSelf());
            EXPECT_FALSE(building().BuildingPointSigns->activeSelf());
            EXPECT_FALSE(building().BuildingObj->activeSelf());
        }
    }
}

TEST_F(HubCatchUpTest, AConstructionSavedAsRunningResumesAtTheNextLaunch) {
    startConstruction(100);
    quit();
    restartProcess();
    clockForward(40);
    start();  // the launch delivers focus gained after the first frame
    EXPECT_EQ(state(), 2);
    EXPECT_FALSE(hub->m_ConstructingTimer[0].empty());
    // The tolerance of 1 leaves room for a countdown tick during the launch; 100 - 40 gives 60.
    EXPECT_NEAR(building().leftTime, 60, 1);
}

// A remainder at or below zero finishes at once, whatever the time away; the
// subtraction never wraps a damaged remainder round to a huge one.
TEST_F(HubCatchUpTest, ARemainderAtZeroOrLessFinishes) {
    struct Case {
        int left;
        engine::DateTime quit;
    };
    const Case cases[] = {
        {-2, engine::DateTime::fromParts(1, 1, 1)},
        {INT32_MIN, engine::DateTime::fromParts(1, 1, 1)},
        {0, engine::DateTime::fromParts(1, 1, 1)},
        {-2, engine().device().now().addSeconds(3600)},  // a clock set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        restartProcess();
        store().setInt("Building0_nowState", 2);
        store().setInt("Building0_leftTime", c.left);
        store().setString("AppQuitTime", std::to_string(engine().device().toBinaryLocal(c.quit)));
        start();
        EXPECT_EQ(state(), 3);
        EXPECT_LE(building().leftTime, 0);
        EXPECT_TRUE(hub->m_ConstructingTimer[0].empty());
        focus(false);
        EXPECT_LE(store().getInt("Building0_leftTime", 0), 0);
    }
}

// Killed with no focus loss and no quit: the construction counts on from
// about where it was, losing a second or two at most, and is never skipped.
TEST_F(HubCatchUpTest, AKillDuringAConstructionLosesAtMostASecondOrTwo) {
    struct Case {
        double ran, down;  // seconds counted before the kill, seconds until the relaunch
    };
    for (Case c : {Case{0, 5}, Case{0.6, 5}, Case{30.3, 5}, Case{60, 600}}) {
        SCOPED_TRACE(c.ran);
        restartProcess();
        store().setInt("Building0_nowState", 1);
        start();
        hub->ConstructBuilding(0);
        // The device clock goes with the frames, as on a phone.
        for (double t = 0; t < c.ran - 1e-9; t += 0.1) {
            runFor(0.1);
            clockForward(0.1);
        }
        restartProcess();
        clockForward(c.down);
        start();
        double expected = 100 - c.ran - c.down;
        if (expected <= 0) {
            EXPECT_EQ(state(), 3);
            continue;
        }
        EXPECT_EQ(state(), 2);
        EXPECT_FALSE(hub->m_ConstructingTimer[0].empty());
        EXPECT_LE(building().leftTime, expected + 1);
        EXPECT_GE(building().leftTime, expected - 2);
    }
}

// Subtracting the negative difference would raise the rest from 100 to 150; it has to stay at 100
// and the construction goes on.
TEST_F(HubCatchUpTest, AClockSetBackSubtractsNothing) {
    startConstruction(100);
    focus(false);
    clockForward(-50);
    log().clear();
    focus(true);
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, kClockBack));
    EXPECT_EQ(building().leftTime, 100);
    EXPECT_EQ(state(), 2);
}

TEST_F(HubCatchUpTest, WithoutASavedQuitTimeNothingIsSubtracted) {
    store().setInt("Building0_nowState", 2);
    store().setInt("Building0_leftTime", 100);
    start();
    // "Now" minus "now" is no time away, and no clock set back.
    EXPECT_FALSE(log().contains(kClockBack));
    EXPECT_EQ(building().leftTime, 100);
}

// The 500 seconds away must neither start a countdown nor move the offered site to another state.
TEST_F(HubCatchUpTest, AnOfferedSiteKeepsNoRemainingTime) {
    store().setInt("Building0_nowState", 1);
    saveQuitTimeNow();
    start();
    focus(false);
    clockForward(500);
    focus(true);
    EXPECT_EQ(building().leftTime, 0);
    EXPECT_EQ(state(), 1);
    EXPECT_TRUE(hub->m_ConstructingTimer[0].empty());
}

TEST_F(HubCatchUpTest, TheShopSectionWaitsForTheCatalogueAndTheConstructionsStillRun) {
    startConstruction(100);
    focus(false);
    clockForward(30);
    // Clearing the log drops the lines of the launch, so the count of one belongs to this focus
    // gain alone.
    log().clear();
    focus(true);  // this small "Main" has no catalogue
    EXPECT_EQ(log().count("TimeDifference In Sec :30s"), 1u);
    EXPECT_FALSE(log().contains("RemainingTime_Interior : "));
    EXPECT_EQ(building().leftTime, 70);
}

TEST_F(HubCatchUpTest, FailedLoadsSkipTheirSectionWithTheirLabel) {
    startConstruction(100);
    focus(false);
    clockForward(30);
    // First failure: the read succeeds but the text is no number. The 30 seconds away are then not
    // subtracted. The second failure, below, is the read itself, and its reason appears in the
    // label's brackets.
    store().setString("AppQuitTime", "not a time");
    log().clear();
    focus(true);
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "LoadAppQuitTime Failed ("));
    EXPECT_EQ(building().leftTime, 100);

    store().failKey("AppQuitTime", 1, "locked");
    log().clear();
    EXPECT_FALSE(hub->LoadAppQuitTime());
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "LoadAppQuitTime Failed (locked)"));
}

TEST_F(HubCatchUpTest, FocusLossStopsTheShopTimersAndSavesEvenWhenASaverFails) {
    start();
    // An endless routine in slot 1 stands for a shop timer: only being stopped can end it. The
    // lambda captures nothing, so the coroutine does not depend on the temporary closure.
    hub->m_workingTimer[1] = hub->startRoutine([]() -> engine::Routine {
        while (true)
            co_await engine::seconds(1);
    }());
    // Makes the next string write fail, which hits the quit time. The timer must be stopped all
    // the same.
    store().failNext(Op::SetString, 1, "disk full");
    log().clear();
    focus(false);
    EXPECT_TRUE(log().contains("종료시킬 번호 : 1"));
    EXPECT_TRUE(hub->m_workingTimer[1].empty());
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "SaveAppQuitTime Failed (disk full)"));

    // The slot is empty by now, so quitting reports no stopped timer. The injected failure is used
    // up, and this time the quit time reaches the flushed values.
    log().clear();
    quit();
    EXPECT_FALSE(log().contains("종료시킬 번호"));
    EXPECT_TRUE(store().flushedValues().count("AppQuitTime"));
}

}  // namespace
