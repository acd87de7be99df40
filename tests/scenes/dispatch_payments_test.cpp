// What the dispatch board takes and gives exactly once: the finish-now paid
// or watched for one completion that is on disk with its payment, members
// that can be away on one mission only (also through the battle's party
// picker), a full party after a tab switch, and a tile for every resource a
// mission pays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "adsdk/AdSdk.h"
#include "adsdk/ScriptedAdBackend.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/RewardItem.h"
#include "foundation/Util.h"
#include "hub/FightMemberItem.h"
#include "scenes/DispatchFixture.h"
#include "support/AdManagerFixture.h"

namespace {

using namespace dispatch_test;

const std::string kReduce = "CanvasHUD/popupDispatchReduce";
constexpr const char* kNoAdvert = "보상형 광고 실행 안됨";

class DispatchPayments : public DispatchTest {
  protected:
    DispatchPayments() { adsdk::AdSdk::reset(); }
    ~DispatchPayments() override { adsdk::AdSdk::reset(); }

    // An advertising manager on a scripted network.
    void withAds() {
        backend = std::make_shared<adsdk::ScriptedAdBackend>();
        adsdk::AdSdk::setBackend(backend);
        testing_support::addAdManager();
        step();
    }
    // Adverts asked for: shown, or the not-ready popup in their place.
    size_t advertsAsked() {
        size_t n = 0;
        for (const std::string& c : backend->calls)
            n += c == "show rewarded";
        return n + log().count(kNoAdvert);
    }
    // Three members, the board open on mission 2 and member 0 chosen in its first slot.
    void chooseFirstMemberForMissionTwo() {
        prepare(3);
        load();
        openBoard();
        press(row(2));
        press(slot(0));
        press(entry(0) + "/State");
        ASSERT_EQ(member(0).state, 2);
    }
    std::shared_ptr<adsdk::ScriptedAdBackend> backend;
};

// ---------------------------------------------------------------- finish-now

TEST_F(DispatchPayments, CompleteNowChargesOnceAndShowsTheRewardAtOnce) {
    prepare(2);
    store().setInt("JemAmount", 12);
    load();
    send(1, {0});
    press(kView + "btnImmediately");
    ASSERT_TRUE(shown(kReduce));
    // Two taps within the same second, as an impatient player makes them.
    hub->ReduceDispatchPurchase();
    hub->ReduceDispatchPurchase();
    EXPECT_EQ(saved("JemAmount"), 7);
    EXPECT_EQ(mission(1).Level, 2);
    EXPECT_FALSE(shown(kReduce));
    EXPECT_TRUE(shown(kView + "btnGetReward"));
    EXPECT_FALSE(shown(kView + "btnImmediately"));
    EXPECT_TRUE(shown(row(1) + "/objComplete"));
    // A mission not running takes nothing either.
    mng->selectedIndex = 0;
    hub->ReduceDispatchPurchase();
    EXPECT_EQ(saved("JemAmount"), 7);
}

struct Finish {
    const char* name;
    bool paid;  // else the rewarded advert's grant
};
class DispatchFinishKill : public DispatchPayments, public ::testing::WithParamInterface<Finish> {};

TEST_P(DispatchFinishKill, AKillTwoFramesAfterTheFinishKeepsTheMissionFinished) {
    const Finish& c = GetParam();
    prepare(2);
    store().setInt("JemAmount", 12);
    load();
    send(1, {0});
    runFor(5);
    if (c.paid) {
        press(kView + "btnImmediately");
        press(kReduce + "/Box/btnJewel");
    } else {
        mng->DispatchQuickComplete();  // what the watched advert's reward calls
        step();
    }
    step(2);
    killAndRelaunch(0);
    EXPECT_EQ(mission(1).Level, 2);
    EXPECT_EQ(saved("Dispatch1_Level"), 2);
    EXPECT_EQ(saved("Character0_State"), 0);
    EXPECT_EQ(saved("JemAmount"), c.paid ? 7 : 12);
    openBoard();
    press(row(1));
    EXPECT_TRUE(shown(kView + "btnGetReward"));
}

INSTANTIATE_TEST_SUITE_P(Ways, DispatchFinishKill,
                         ::testing::Values(Finish{"Paid", true}, Finish{"Advert", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchPayments, AMissionAlreadyDoneOffersNoAdvert) {
    prepare(2);
    load();
    withAds();
    send(1, {0});
    press(kView + "btnImmediately");
    press(kReduce + "/Box/btnAd");
    const size_t asked = advertsAsked();
    EXPECT_EQ(asked, 1u);  // a running mission asks for one
    mng->DispatchQuickComplete();
    ASSERT_EQ(mission(1).Level, 2);
    hub->OpenReduceDispatchPopup();
    press(kReduce + "/Box/btnAd");
    EXPECT_EQ(advertsAsked(), asked);
    EXPECT_FALSE(shown(kReduce));
    // A late grant of an earlier advert changes nothing either.
    mng->DispatchQuickComplete();
    EXPECT_EQ(mission(1).Level, 2);
}

// ---------------------------------------------------------------- one mission per member

TEST_F(DispatchPayments, AMemberAwayTappedInThePartyPickerIsNotSentAgain) {
    prepare(3);
    load();
    send(1, {0});
    ASSERT_EQ(member(0).state, 1);
    press(kBoard + "btnDispatchBack");

    hub->OpenMap();
    hub->SelectChapter(0);
    hub->ShowFightableMember(0);
    auto* away = engine().find("ListItemFightableMember0")->getComponent<FightMemberItem>();
    away->SelectItem();
    away->SelectItem();
    hub->CloseStageList();
    hub->CloseMap();
    EXPECT_EQ(member(0).state, 1);

    openBoard();
    press(row(0));
    press(slot(0));
    EXPECT_EQ(text(entry(0) + "/State/txtState"), "Requesting");
    press(entry(0) + "/State");
    EXPECT_EQ(mng->choosenMemberCnt, 0);
    EXPECT_EQ(store().getString("Dispatch0_DispatchingCharIDs", ""), "");
}

TEST_F(DispatchPayments, AMemberTwoMissionsHoldIsFreedOnlyWhenBothHaveEnded) {
    // An older save that sent member 0 twice.
    prepare(2);
    for (int m : {0, 1}) {
        store().setInt("Dispatch" + std::to_string(m) + "_Level", 1);
        store().setString("Dispatch" + std::to_string(m) + "_DispatchingCharIDs", "0,");
    }
    store().setInt("Character0_State", 1);
    load();
    mng->selectedIndex = 0;
    mng->DispatchQuickComplete();
    EXPECT_EQ(mission(0).Level, 2);
    EXPECT_EQ(member(0).state, 1);
    EXPECT_EQ(saved("Character0_State"), 1);
    mng->selectedIndex = 1;
    mng->DispatchQuickComplete();
    EXPECT_EQ(member(0).state, 0);
    EXPECT_EQ(saved("Character0_State"), 0);
}

// ---------------------------------------------------------------- a full party

TEST_F(DispatchPayments, ATabSwitchDropsTheChoiceAndAFullPartyIsSent) {
    ASSERT_NO_FATAL_FAILURE(chooseFirstMemberForMissionTwo());
    press(kBoard + "Tab2");
    EXPECT_EQ(member(0).state, 0);
    EXPECT_EQ(mng->choosenMemberCnt, 0);
    press(row(4));
    press(slot(0));
    EXPECT_EQ(text(entry(0) + "/State/txtState"), "Select");
    press(entry(0) + "/State");
    press(slot(1));
    press(entry(1) + "/State");
    EXPECT_EQ(mng->choosenMemberCnt, 2);
    press(kView + "btnSend");
    EXPECT_FALSE(shown("CanvasHUD/popupDispatchAlert"));
    EXPECT_EQ(mission(4).Level, 1);
    EXPECT_EQ(store().getString("Dispatch4_DispatchingCharIDs", "?"), "0,1,");
}

TEST_F(DispatchPayments, SlotsDrawnAnewFreeTheMemberChosenForTheOldOnesAndOneTapChoosesHerAgain) {
    ASSERT_NO_FATAL_FAILURE(chooseFirstMemberForMissionTwo());
    mng->SetDetailView(2);
    EXPECT_EQ(member(0).state, 0);
    EXPECT_EQ(mng->choosenMemberCnt, 0);
    press(slot(0));
    EXPECT_EQ(text(entry(0) + "/State/txtState"), "Select");
    press(entry(0) + "/State");
    EXPECT_EQ(mng->choosenMemberCnt, 1);
    EXPECT_EQ(mng->choosenMember[0], 0);
    EXPECT_EQ(member(0).state, 2);
}

// ---------------------------------------------------------------- rewards shown

TEST_F(DispatchPayments, EveryResourceAMissionPaysShowsItsTile) {
    struct Case {
        int mission;
        std::vector<std::string> tiles;
    } cases[] = {
        {1, {"RewardCoin", "RewardPowerStone"}},
        {3, {"RewardCoin", "RewardJewel"}},
    };
    prepare(2);
    load();
    openBoard();
    for (const Case& c : cases) {
        press(row(c.mission));
        std::vector<std::string> names;
        for (engine::Transform* t : hub->DispatchRewardParent->children())
            names.push_back(t->gameObject()->name());
        EXPECT_EQ(names, c.tiles) << c.mission;
    }
    step();
    engine::GameObject* jewel = engine().find(kView + "DispatchRewardParent/RewardJewel");
    ASSERT_NE(jewel, nullptr);
    EXPECT_EQ(jewel->getComponent<RewardItem>()->amount, 1);
}

}  // namespace
