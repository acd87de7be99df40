// The wallet: reads, adds and subtracts of the nine resources, their keys and
// defaults, the labelled failure logs and the registration.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "foundation/Util.h"
#include "support/GameTest.h"

namespace {

using Op = engine::MemoryPreferenceStore::Op;
// A no-break space looks like a plain one in the log but compares as different, so the expected
// labels must carry it exactly where the wallet does.
const std::string NB = "\u00A0";

// One row per resource, so each rule below is checked for all of them by a loop. The functions
// wrap member pointers and take the wallet as first argument. Each label ends in an open bracket;
// the full log line is the label, the error text and a closing bracket.
struct Resource {
    const char* name;
    const char* key;
    // What a read gives while nothing is stored under the key. Only hints start above zero.
    int def;
    std::function<int(Util&)> read;
    std::function<int(Util&, int)> add;
    std::function<int(Util&, int)> sub;
    std::string readLabel, addLabel, subLabel;
};

// Keys and labels are compared literally, so odd spellings such as JemAmount must stay. Coins,
// jewels and reputation have plain spaces throughout, while the other six have no-break spaces
// around "Failed"; making them uniform would break the log counts.
std::vector<Resource> resources() {
    return {
        {"coins", "CoinAmount", 0, &Util::GetCoinInfo, &Util::AddCoin, &Util::SubCoin,
         "Get Coin Info Failed (", "Add Coin Failed (", "Sub Coin Failed ("},
        {"jewels", "JemAmount", 0, &Util::GetJewelInfo, &Util::AddJewel, &Util::SubJewel,
         "Get Jewel Info Failed (", "Add Jewel Failed (", "Sub Jewel Failed ("},
        {"experience", "ExpAmount", 0, &Util::GetExpInfo, &Util::AddExp, &Util::SubExp,
         "Get Exp Info" + NB + "Failed" + NB + "(", "Add Exp" + NB + "Failed" + NB + "(",
         "Sub Exp" + NB + "Failed" + NB + "("},
        {"hints", "HintCount", 3, &Util::GetHintInfo, &Util::AddHint, &Util::SubHint,
         "Get Hint Info" + NB + "Failed" + NB + "(", "Add Hint" + NB + "Failed" + NB + "(",
         "Sub Hint" + NB + "Failed" + NB + "("},
        {"ad passes", "AdPassAmount", 0, &Util::GetAdPassInfo, &Util::AddAdPass, &Util::SubAdPass,
         "Get AdPass Info" + NB + "Failed" + NB + "(", "Add AdPass" + NB + "Failed" + NB + "(",
         "Sub AdPass" + NB + "Failed" + NB + "("},
        {"wood", "WoodAmount", 0, &Util::GetWoodInfo, &Util::AddWood, &Util::SubWood,
         "Get Wood Info" + NB + "Failed" + NB + "(", "Add Wood" + NB + "Failed" + NB + "(",
         "Sub Wood" + NB + "Failed" + NB + "("},
        {"power stones", "PowerStoneAmount", 0, &Util::GetPowerStoneInfo, &Util::AddPowerStone,
         &Util::SubPowerStone, "Get PowerStone Info" + NB + "Failed" + NB + "(",
         "Add PowerStone" + NB + "Failed" + NB + "(", "Sub PowerStone" + NB + "Failed" + NB + "("},
        {"magic stones", "MagicStoneAmount", 0, &Util::GetMagicStoneInfo, &Util::AddMagicStone,
         &Util::SubMagicStone, "Get MagicStone Info" + NB + "Failed" + NB + "(",
         "Add MagicStone" + NB + "Failed" + NB + "(", "Sub MagicStone" + NB + "Failed" + NB + "("},
        {"reputation", "ReputationAmount", 0, &Util::GetReputationInfo, &Util::AddReputation,
         &Util::SubReputation, "Get Reputation Info Failed (", "Add Reputation Failed (",
         "Sub Reputation Failed ("},
    };
}

class WalletTest : public testing_support::EngineTest {
  protected:
    // The base fixture is constructed first, so the engine is there before the wallet is created.
    // Each test starts with exactly one wallet.
    WalletTest() { wallet = engine::GameObject::create("Util")->addComponent<Util>(); }
    Util* wallet;
};

TEST_F(WalletTest, NewGameReadsTheDefaultsAndChangesAreStoredAndFlushed) {
    for (const Resource& r : resources()) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.read(*wallet), r.def);
        int flushes = store().flushCount();
        EXPECT_EQ(r.add(*wallet, 2), r.def + 2);
        // One change makes exactly one flush, and the flushed copy must already hold the new
        // total, so the write has to come before the flush.
        EXPECT_EQ(store().flushCount(), flushes + 1);
        EXPECT_EQ(store().flushedValues().at(r.key), engine::PrefValue(r.def + 2));
        // For coins this runs 0 + 2 = 2, then 2 - 7 = -5; for hints 3 + 2 = 5, then 5 - 7 = -2.
        EXPECT_EQ(r.sub(*wallet, 7), r.def - 5);
        EXPECT_EQ(r.read(*wallet), r.def - 5);  // no lower bound
    }
}

TEST_F(WalletTest, TheFirstHintAddStartsFromThree) {
    // Nothing is stored yet, so the add has to use the same default as the read: 3 + 2 = 5, not 2.
    EXPECT_EQ(wallet->AddHint(2), 5);
}

TEST_F(WalletTest, TotalsStopAtBothEndsOfTheThirtyTwoBitRange) {
    struct Case {
        int32_t before;
        bool add;
        int amount;
        int32_t after;
    };
    // 2147483600 + 100 passes INT32_MAX by 53 and is held there. Subtracting INT32_MIN from 100
    // must end at the maximum, and as INT32_MIN has no positive 32-bit counterpart, turning the
    // subtraction into an add of the negated amount would itself overflow. The last two rows step
    // back from an end, so a total at its limit can still move.
    const Case cases[] = {
        {2147483600, true, 100, INT32_MAX},     {INT32_MAX, true, 1, INT32_MAX},
        {INT32_MIN + 5, false, 100, INT32_MIN}, {INT32_MIN, false, 1, INT32_MIN},
        {-100, true, INT32_MIN, INT32_MIN},     {100, false, INT32_MIN, INT32_MAX},
        {INT32_MAX, false, 1, INT32_MAX - 1},   {INT32_MIN, true, 1, INT32_MIN + 1},
    };
    for (const Resource& r : resources()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(c.before) + (c.add ? " + " : " - ") +
                         std::to_string(c.amount));
            // Seeds the total directly, replacing whatever the row before left under this key.
            store().setInt(r.key, c.before);
            EXPECT_EQ(c.add ? r.add(*wallet, c.amount) : r.sub(*wallet, c.amount), c.after);
            // The limited total is also what gets stored, not just what is returned.
            EXPECT_EQ(store().flushedValues().at(r.key), engine::PrefValue(c.after));
        }
    }
}

TEST_F(WalletTest, AFailedReadLogsItsLabelAndReturnsZeroEvenForHints) {
    for (const Resource& r : resources()) {
        SCOPED_TRACE(r.name);
        // With 40 stored, a result of 0 can be neither the saved value nor the default of 3 for
        // hints; it comes from the failure path.
        store().setInt(r.key, 40);
        store().failNext(Op::GetInt, 1, "disk gone");
        log().clear();
        EXPECT_EQ(r.read(*wallet), 0);
        EXPECT_EQ(log().count(r.readLabel + "disk gone)"), 1u);
        EXPECT_EQ(log().lines().back().level, engine::LogLevel::Error);
    }
}

TEST_F(WalletTest, AFailedWriteOrFlushLogsItsLabelAndStillReturnsTheComputedTotal) {
    for (Op failing : {Op::SetInt, Op::Flush}) {
        for (const Resource& r : resources()) {
            SCOPED_TRACE(std::string(r.name) + (failing == Op::SetInt ? " write" : " flush"));
            // Seeded before the failure is armed, otherwise this write would use it up.
            store().setInt(r.key, 10);
            log().clear();
            store().failNext(failing, 1, "read-only");
            // The caller gets 10 + 5 = 15 even though the total was not written or not flushed.
            EXPECT_EQ(r.add(*wallet, 5), 15);
            EXPECT_EQ(log().count(r.addLabel + "read-only)"), 1u);
            // The failure covers a single call, so the subtraction needs one of its own.
            store().failNext(failing, 1, "read-only");
            int expected = failing == Op::SetInt ? 7 : 12;  // a failed write left 10, a failed flush kept 15
            EXPECT_EQ(r.sub(*wallet, 3), expected);
            EXPECT_EQ(log().count(r.subLabel + "read-only)"), 1u);
        }
    }
}

TEST_F(WalletTest, AFailureWhileFetchingTheOldTotalReachesTheCaller) {
    store().failNext(Op::GetInt, 1, "gone");
    // Unlike a plain read, a change does not turn a failed read into 0. Carrying on from 0 would
    // replace the player's saved total with just the amount added, so the error goes to the caller
    // and nothing is written.
    EXPECT_THROW(wallet->AddCoin(1), engine::PreferenceError);
    EXPECT_FALSE(store().values().count("CoinAmount"));
}

TEST_F(WalletTest, InstanceFindsTheLiveWalletAndALaterCopyRemovesItself) {
    EXPECT_EQ(Util::instance(), wallet);
    engine::GameObject* copy = engine::GameObject::create("Util2");
    copy->addComponent<Util>();
    // No frame runs in between: the second wallet removes its whole object while being added, and
    // the first stays the instance.
    EXPECT_FALSE(copy->alive());
    EXPECT_EQ(Util::instance(), wallet);
}

// Starts without a wallet, so each test decides whether one exists.
class NoWalletTest : public testing_support::EngineTest {};

TEST_F(NoWalletTest, InstanceWithoutAWalletLogsEveryTimeAndCreatesNone) {
    EXPECT_EQ(Util::instance(), nullptr);
    EXPECT_EQ(Util::instance(), nullptr);
    // Two calls give two lines: a failed lookup is reported each time and not remembered.
    EXPECT_EQ(log().count("no Singleton obj"), 2u);
    EXPECT_TRUE(engine::findObjectsOfType<Util>(true).empty());
}

TEST_F(NoWalletTest, TheWalletSurvivesASceneChange) {
    // The new scene builds nothing, so a wallet found after the load can only be the one made
    // before it.
    engine().registerScene("Empty", [] {});
    Util* w = engine::GameObject::create("Util")->addComponent<Util>();
    engine().loadSceneNow("Empty");
    EXPECT_EQ(Util::instance(), w);
}

}  // namespace
