// Buildings: the objects of each saved state, the condition popup and its
// tiles against the wallet, the one-second countdown and its end, the saved
// remaining time across focus changes, quits and reloads, the dust, and the
// collecting tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/RewardItem.h"
#include "foundation/Util.h"
#include "game/VillageFixture.h"
#include "hub/CamCtrl.h"
#include "hub/MainManager.h"

namespace {

using Op = engine::MemoryPreferenceStore::Op;
using village_test::VillageTest;

// The amount's colour when the wallet is short. Tests compare it exactly, so it has to match the
// tile's colour to the last digit: 0.6117647 is 156/255.
constexpr engine::Color kShortage{1, 0.6117647f, 0.6117647f, 1};

// The contrast ratio of two colours as read on a screen (1 to 21).
float contrast(engine::Color a, engine::Color b) {
    // Relative luminance: every channel is first made linear, then weighted by how bright the eye
    // finds it. The weights add up to 1, so white gives 1 and black gives 0.
    auto lum = [](engine::Color c) {
        auto ch = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * ch(c.r) + 0.7152f * ch(c.g) + 0.0722f * ch(c.b);
    };
    float x = lum(a), y = lum(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

class BuildingTest : public VillageTest {
  protected:
    // Steps of 0.05 s make one second twenty steps, fine enough to catch the text between two
    // ticks of the countdown.
    BuildingTest() { setDt(0.05); }
    int state() { return saved("Building0_nowState", 0); }
    // Goes through hub at every call instead of keeping a reference, because a restart or a scene
    // change replaces the manager.
    MainManager::Building& b0() { return hub->Buildings[0]; }
    // The construction's text now and after each of the next `seconds` seconds.
    std::vector<std::string> countdown(int seconds) {
        // The text before any time passes is entry 0, so the result has one entry more than the
        // seconds asked for.
        std::vector<std::string> shown{buildingTime->text()};
        for (int s = 0; s < seconds; ++s) {
            runFor(1);
            shown.push_back(buildingTime->text());
        }
        return shown;
    }
    void offerSite(std::function<void(MainManager&)> more = {}) {
        // The state is saved before the village starts, because the start-up sets the building's
        // objects from it. The hook lets a test change costs or build time on the manager.
        store().setInt("Building0_nowState", 1);
        startVillage(std::move(more));
    }
    void confirm() {
        // Selecting comes first: it sets the building number and the shortage flag that the
        // confirmation then acts on.
        hub->SelectBuildePoint(0);
        hub->BuildConditionCheck();
    }
    void saveQuitTimeNow() {
        engine::Device& d = engine().device();
        // Saves the present moment as the time of the last quit, so the next start finds no time
        // gone by and leaves the saved remainder as it is.
        store().setString("AppQuitTime", std::to_string(d.toBinaryLocal(d.now())));
    }
    std::vector<std::string> tiles() {
        std::vector<std::string> names;
        for (engine::Transform* t : hub->conditionParent->children())
            names.push_back(t->gameObject()->name());
        return names;
    }
    RewardItem* tile(const std::string& name) {
        // Returns null when no tile has that name, so a test checks the list of tiles before it
        // reads through the result.
        for (engine::Transform* t : hub->conditionParent->children())
            if (t->gameObject()->name() == name) return t->gameObject()->getComponent<RewardItem>();
        return nullptr;
    }
};

TEST_F(BuildingTest, EachSavedStateShowsItsObjects) {
    struct Case {
        int state;
        bool point, sign, frame, timer, complete, built;
    };
    // Scene defaults: point hidden, sign shown, frame hidden, timer shown, marker hidden, building hidden.
    for (Case c :
         {Case{0, false, true, false, true, false, false}, Case{1, true, true, false, true, false, false},
          Case{2, true, false, true, true, false, false}, Case{3, true, false, true, false, true, false},
          Case{4, false, true, false, true, false, true}, Case{7, false, true, false, true, false, false}}) {
        SCOPED_TRACE(c.state);
        // Without a new process per case, objects switched by the state before could pass for the
        // result of this one.
        restartProcess();
        store().setInt("Building0_nowState", c.state);
        // A construction saved with time left, so the launch's catch-up keeps it running.
        store().setInt("Building0_leftTime", 50);
        saveQuitTimeNow();
        startVillage();
        EXPECT_EQ(b0().BuildingPoints->activeSelf(), c.point);
        EXPECT_EQ(b0().BuildingPointSigns->activeSelf(), c.sign);
        EXPECT_EQ(b0().BuildingFrames->activeSelf(), c.frame);
        EXPECT_EQ(b0().BuildingTimer->activeSelf(), c.timer);
        EXPECT_EQ(b0().BuildCompleteObjs->activeSelf(), c.complete);
        EXPECT_EQ(b0().BuildingObj->activeSelf(), c.built);
    }
}

TEST_F(BuildingTest, ATenSecondConstructionShowsEverySecondAndFinishesElevenSecondsAfterTheConfirmation) {
    offerSite();
    confirm();
    EXPECT_TRUE(log().contains("ConstructBuilding()"));
    EXPECT_TRUE(log().contains("Build Num : 0"));
    EXPECT_EQ(flushed("Building0_nowState"), 2);
    EXPECT_FALSE(hub->popupBuildCondition->activeSelf());
    EXPECT_FALSE(b0().BuildingPointSigns->activeSelf());
    EXPECT_TRUE(b0().BuildingFrames->activeSelf());
    // The dust is created under the building's transform at its very position. The end of the
    // construction must remove it again, which is checked below.
    engine::Transform* dust = b0().BuildingTransf->find("Dust");
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->position(), b0().BuildingTransf->position());

    // Eleven texts for ten seconds: 00:10 stands there at once and 00:00 after the tenth second.
    EXPECT_EQ(countdown(10), (std::vector<std::string>{"00:10", "00:09", "00:08", "00:07", "00:06", "00:05",
                                                       "00:04", "00:03", "00:02", "00:01", "00:00"}));
    // Showing zero is not yet the end. The countdown waits out one more second, so the state turns
    // to 3 in the eleventh.
    EXPECT_EQ(state(), 2);
    runFor(1);
    EXPECT_EQ(flushed("Building0_nowState"), 3);
    // That extra second takes the remaining time from 0 to -1, so -1 marks a countdown that ran to
    // its end.
    EXPECT_EQ(b0().leftTime, -1);
    EXPECT_FALSE(b0().BuildingFrames->findChild("TimerConstruction")->activeSelf());
    EXPECT_TRUE(b0().BuildCompleteObjs->activeSelf());
    EXPECT_EQ(b0().BuildingTransf->find("Dust"), nullptr);
    EXPECT_FALSE(hub->m_ConstructingTimer[0].running());
}

TEST_F(BuildingTest, TheKoreanCountdownIsPickedByTheLanguageCode) {
    struct Case {
        const char* lang;
        std::vector<std::string> shown;
    };
    // Just "kr" selects the Korean wording. "jp" stands for the other codes, which fall back to
    // minutes and seconds.
    for (const Case& c : {Case{"kr", {"10초", "9초"}}, Case{"jp", {"00:10", "00:09"}}}) {
        SCOPED_TRACE(c.lang);
        restartProcess();
        offerSite();
        // Set after the start but before the confirmation, since the countdown writes its first
        // text when the construction begins.
        hub->playLang = c.lang;
        confirm();
        EXPECT_EQ(countdown(1), c.shown);
    }
}

TEST_F(BuildingTest, AShortageTurnsItsTileLightRedAndTheConfirmationOnlyAlerts) {
    // 100 coins against a cost of 500 is a shortage, while 50 wood against 10 is enough. One
    // missing resource must block the building, but its tile alone may turn red.
    store().setInt("CoinAmount", 100);
    store().setInt("WoodAmount", 50);
    offerSite([](MainManager& h) {
        h.Buildings[0].costCoin = 500;
        h.Buildings[0].costWood = 10;
    });
    hub->SelectBuildePoint(0);
    EXPECT_TRUE(hub->popupBuildCondition->activeSelf());
    EXPECT_EQ(hub->selectedBuildingNum, 0);
    // Jewels, coins, magic stones, mana stones, reputation, wood: a cost of 0 has no tile.
    EXPECT_EQ(tiles(), (std::vector<std::string>{"NeedCoin", "NeedWood"}));
    EXPECT_EQ(hub->RewardCoin, 500);
    EXPECT_EQ(hub->RewardWood, 10);
    // The tiles' texts and colours are read after a frame has run, not straight after the popup
    // opens.
    step();
    EXPECT_EQ(tile("NeedCoin")->txtAmount->text(), "500");
    EXPECT_EQ(tile("NeedCoin")->txtAmount->color(), kShortage);
    EXPECT_NE(tile("NeedWood")->txtAmount->color(), kShortage);
    // The light red reads on the dark strip behind the amount, not on the cream popup.
    engine::GameObject* back = tile("NeedCoin")->gameObject()->findChild("AmountBack");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->getComponent<engine::Image>(), nullptr);
    // 4.5 to 1 is the least contrast the web accessibility guidelines ask for in text of normal
    // size.
    EXPECT_GE(contrast(kShortage, back->getComponent<engine::Image>()->color()), 4.5f);
    EXPECT_TRUE(hub->isNotEnoughResource);

    // Camera control is switched off by hand, so that finding it on afterwards shows that the
    // refused confirmation gave it back.
    CamCtrl::instance->controlable = false;
    hub->BuildConditionCheck();
    EXPECT_TRUE(hub->popupAlert->activeSelf());
    EXPECT_EQ(hub->txtAlertMsg->text(), "Not enough resources.");
    EXPECT_TRUE(hub->popupBuildCondition->activeSelf());
    EXPECT_TRUE(CamCtrl::instance->controlable);
    // Long enough for a construction started by mistake to show itself: the state would be 2 and
    // the timer would have a text.
    runFor(3);
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(buildingTime->text(), "");
    EXPECT_FALSE(hub->isUImode);  // left 0.2 s after the confirmation, even with the popup open
    // The costs are compared, not paid.
    EXPECT_EQ(store().getInt("CoinAmount", 0), 100);
}

TEST_F(BuildingTest, ABuildingWithoutCostsShowsAnEmptyPopupAndIsAlwaysBuildable) {
    offerSite();
    hub->SelectBuildePoint(0);
    EXPECT_TRUE(tiles().empty());
    EXPECT_FALSE(hub->isNotEnoughResource);
    hub->BuildConditionCheck();
    EXPECT_EQ(state(), 2);
}

TEST_F(BuildingTest, AFocusLossStoresTheRemainderShown) {
    offerSite();
    confirm();
    runFor(5);
    ASSERT_EQ(buildingTime->text(), "00:05");
    focus(false);
    EXPECT_TRUE(log().contains("SaveMallTimeInfo"));
    EXPECT_EQ(flushed("Building0_leftTime"), 5);
}

TEST_F(BuildingTest, AFocusLossWhileItShowsZeroStoresNothing) {
    offerSite();
    confirm();
    runFor(10);
    ASSERT_EQ(buildingTime->text(), "00:00");
    focus(false);
    // Accepts a stored 0 as well as no stored value. What must not be there is a positive
    // remainder, which the next focus gain would count down from again.
    EXPECT_LE(store().getInt("Building0_leftTime", 0), 0);  // no remainder to wind it back up
}

TEST_F(BuildingTest, AWholeLifeAcrossAFocusChangeEndsInTheCollectedBuilding) {
    offerSite([](MainManager& h) { h.Buildings[0].buildTime = 100; });
    confirm();
    runFor(30);
    ASSERT_EQ(buildingTime->text(), "01:10");
    focus(false);
    EXPECT_EQ(flushed("Building0_leftTime"), 70);
    clockForward(20);
    focus(true);
    // No time has run since the focus came back, so the gain itself must take the 20 seconds away
    // off the saved 70.
    EXPECT_EQ(b0().leftTime, 50);
    runFor(1);
    EXPECT_EQ(buildingTime->text(), "00:49");
    // After the one second above, 49 are left, which brings the text to 00:00 with the state still
    // at 2. The second after that finishes the building.
    runFor(49);
    EXPECT_EQ(buildingTime->text(), "00:00");
    EXPECT_EQ(state(), 2);
    runFor(1);
    EXPECT_EQ(state(), 3);

    // The tap on the marker is what moves state 3 to 4 and swaps the frame for the building. Time
    // alone does not do it.
    tapAtStep("BuildCompleteOK_0", 0);
    EXPECT_EQ(flushed("Building0_nowState"), 4);
    EXPECT_FALSE(b0().BuildingFrames->activeSelf());
    EXPECT_TRUE(b0().BuildingObj->activeSelf());
    // The next start-up shows the finished building.
    restartProcess();
    startVillage();
    EXPECT_TRUE(b0().BuildingObj->activeSelf());
    EXPECT_FALSE(b0().BuildingPoints->activeSelf());
}

TEST_F(BuildingTest, AQuitKeepsTheRemainderAndTheNextRunCountsOnFromIt) {
    offerSite([](MainManager& h) { h.Buildings[0].buildTime = 60; });
    confirm();
    runFor(20);
    quit();
    EXPECT_EQ(flushed("Building0_leftTime"), 40);
    restartProcess();
    clockForward(15);
    startVillage();  // the launch also delivers a focus gain after the first frame
    // The 15 seconds must come off once: 40 - 15 = 25. The start-up and the focus gain both catch
    // up, and taking the time off twice would leave 10.
    EXPECT_EQ(b0().leftTime, 25);
    EXPECT_EQ(buildingTime->text(), "00:25");
    EXPECT_TRUE(b0().BuildingTimer->activeSelf());
    runFor(25);
    EXPECT_EQ(buildingTime->text(), "00:00");
    runFor(1);
    EXPECT_EQ(state(), 3);
}

TEST_F(BuildingTest, AVisitToAnotherSceneDoesNotStopTheConstructionClock) {
    offerSite([](MainManager& h) { h.Buildings[0].buildTime = 60; });
    confirm();
    runFor(20);
    // An empty scene is enough here, since what counts is that Main goes away and comes back.
    engine().registerScene("House", [] {});
    engine().loadScene("House");
    step();
    EXPECT_FALSE(MainManager::Instance);
    // Leaving the scene must save the remainder by itself: 60 - 20 = 40, without a focus loss or a
    // quit.
    EXPECT_EQ(flushed("Building0_leftTime"), 40);
    clockForward(10);  // time in the house scene
    engine().loadScene("Main");
    step();
    step();
    EXPECT_EQ(hub->Buildings[0].leftTime, 30);
    EXPECT_EQ(buildingTime->text(), "00:30");
    // The 30 seconds left plus the one in which zero is shown.
    runFor(31);
    EXPECT_EQ(state(), 3);
}

TEST_F(BuildingTest, AConstructionLeftInItsLastSecondIsFinishedWhenMainComesBack) {
    offerSite([](MainManager& h) { h.Buildings[0].buildTime = 5; });
    confirm();
    // The remainder is 0 here but the state is still 2, so the construction leaves the scene
    // unfinished with nothing left to count.
    runFor(5);
    ASSERT_EQ(buildingTime->text(), "00:00");
    engine().registerScene("House", [] {});
    engine().loadScene("House");
    step();
    clockForward(2);
    engine().loadScene("Main");
    step();
    step();
    // No focus change comes: the start-up's own catch-up finishes it.
    EXPECT_EQ(state(), 3);
    EXPECT_TRUE(hub->Buildings[0].BuildCompleteObjs->activeSelf());
    EXPECT_FALSE(hub->Buildings[0].BuildingTimer->activeSelf());
}

TEST_F(BuildingTest, ARemainderSavedAtAnEarlierDepartureDoesNotWindAFinishedCountdownBack) {
    offerSite([](MainManager& h) { h.Buildings[0].buildTime = 30; });
    confirm();
    runFor(5);
    focus(false);
    // This 25 is the stale value of the test: it stays in the save while the countdown runs on to
    // zero.
    EXPECT_EQ(flushed("Building0_leftTime"), 25);
    focus(true);
    runFor(25);
    ASSERT_EQ(buildingTime->text(), "00:00");
    focus(false);  // in the countdown's last second
    // The second departure has to write the 0 over the old 25. If it skipped the write, the focus
    // gain would load 25 again.
    EXPECT_EQ(flushed("Building0_leftTime"), 0);
    focus(true);
    runFor(1);
    EXPECT_EQ(state(), 3);
    // 00:24 is what the text would read one second after the countdown had been wound back to 25.
    EXPECT_NE(buildingTime->text(), "00:24");
}

TEST_F(BuildingTest, ABuildingCollectedInTheCountdownsLastSecondStaysBuilt) {
    offerSite([](MainManager& h) { h.Buildings[0].buildTime = 100; });
    confirm();
    focus(false);
    // 200 seconds away exceed the 100 left, so the catch-up finishes the building at once, without
    // waiting for a tick.
    clockForward(200);
    focus(true);  // the catch-up finishes it while the countdown still waits out its second
    ASSERT_EQ(state(), 3);
    tapAtStep("BuildCompleteOK_0", 0);
    ASSERT_EQ(state(), 4);
    // Gives the countdown that is still waiting time to wake up. It must see that the building is
    // no longer under construction; setting state 3 would undo the collecting.
    runFor(2);
    EXPECT_EQ(state(), 4);
    EXPECT_TRUE(b0().BuildingObj->activeSelf());
    EXPECT_EQ(b0().BuildingTransf->find("Dust"), nullptr);
}

TEST_F(BuildingTest, TheSaversLogTheirLabelsAndAFailedStoreReturnsFalse) {
    startVillage();
    b0().leftTime = 12;
    // The failure is set for one write, so the first save reports false and logs the reason, and
    // the same call right after it succeeds.
    store().failNext(Op::SetInt, 1, "disk full");
    EXPECT_FALSE(hub->SaveBuildTimeInfo());
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "SaveTimeInfo Failed (disk full)"));
    EXPECT_TRUE(hub->SaveBuildTimeInfo());

    // Differs from the 12 set above, so reading 7 back shows that the value came from the store.
    store().setInt("Building0_leftTime", 7);
    EXPECT_TRUE(hub->LoadBuildTimeInfo());
    EXPECT_EQ(b0().leftTime, 7);
    EXPECT_TRUE(log().contains("LoadMallTimeInfo"));
    EXPECT_TRUE(log().contains("Buildings[0]leftTime : 7"));
    // A failed read is reported like a failed write: false and an error with the reason, under the
    // loader's own label.
    store().failNext(Op::GetInt, 1, "locked");
    EXPECT_FALSE(hub->LoadBuildTimeInfo());
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "LoadMallTimeInfo Failed (locked)"));
}

TEST_F(BuildingTest, OfferingABuildingThatDoesNotExistDoesNothing) {
    startVillage();
    // 3 lies past the last building and -1 before the first. Neither may open the popup, and no
    // state may be saved for building 3, since the key is built from the number.
    hub->SelectBuildePoint(3);
    hub->ConstructBuilding(-1);
    EXPECT_FALSE(hub->popupBuildCondition->activeSelf());
    EXPECT_FALSE(store().values().count("Building3_nowState"));
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning, "SelectBuildePoint: no building 3"));
}

}  // namespace
