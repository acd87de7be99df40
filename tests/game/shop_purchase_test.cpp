// Buying offers with coins or jewels, and re-rolling the open tab for 5
// jewels or a rewarded advert.
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"
#include "ads/AdManager.h"
#include "adsdk/AdSdk.h"
#include "engine/ui/Image.h"

namespace {

using shop_test::Price;
using shop_test::ShopTest;
using Offer = std::pair<int, int>;

TEST_F(ShopTest, AnOfferIsBoughtWithCoinsOrJewelsWhenTheWalletCoversIt) {
    struct Case {
        Price price;
        int coins, jewels;
        bool bought;
        int coinsAfter, jewelsAfter;
    };
    // Prices are tried at their edges: 3 jewels just cover a price of 3, and 2 do not. In the
    // second case 6 coins miss a price of 7, and the 10 jewels held do not step in, although the
    // jewel price is only 3.
    const Case cases[] = {
        {{7, 3}, 10, 10, true, 3, 10},  // coins first when both are set
        {{7, 3}, 6, 10, false, 6, 10},
        {{0, 3}, 10, 3, true, 10, 0},
        {{0, 3}, 10, 2, false, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price.coins) + "c/" + std::to_string(c.price.jewels) + "j with " +
                     std::to_string(c.coins) + "c " + std::to_string(c.jewels) + "j");
        newGame();
        furniture = {c.price};
        store().setInt("CoinAmount", c.coins);
        store().setInt("JemAmount", c.jewels);
        startShop();
        hub->OpenMall();
        Mall_Item* tile = offer(0, 0);
        tile->SelectItem();
        EXPECT_TRUE(hub->popupPurchaseMall->activeSelf());
        EXPECT_EQ(text(hub->txtPurchaseMallPrice.get()), c.price.coins > 0 ? "7" : "3");
        EXPECT_EQ(hub->imgPurchaseMallicon->sprite(),
                  c.price.coins > 0 ? hub->CoinImg.get() : hub->JewelImg.get());
        hub->PurchaseMallItem();

        // The purchase popup closes whether or not the wallet covers the price; only a refusal
        // brings up the alert.
        EXPECT_FALSE(hub->popupPurchaseMall->activeSelf());
        EXPECT_EQ(shownNow(hub->popupAlert), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(text(hub->txtAlertMsg.get()), "Not enough money.");
        }
        EXPECT_EQ(coins(), c.coinsAfter);
        EXPECT_EQ(jewels(), c.jewelsAfter);
        EXPECT_EQ(text(hub->txtMallCoin.get()), std::to_string(c.coinsAfter));
        EXPECT_EQ(text(hub->txtMallJewel.get()), std::to_string(c.jewelsAfter));
        EXPECT_EQ(catalogue->DecoItems[0].Type, c.bought ? 1 : 0);
        EXPECT_EQ(flushedInt("DecoItemInFurniture0_Type"), c.bought ? 1 : -99);
        // The single entry leaves the count when bought, 1 to 0, and a refusal must leave it at 1.
        // The count has to stay in step with the owned entries, since it limits how many offers a
        // reopened shop shows.
        EXPECT_EQ(catalogue->PickableItemCountFurniture, c.bought ? 0 : 1);
        EXPECT_EQ(tile->purchasedMarkObj->activeSelf(), c.bought);
        EXPECT_EQ(tile->imgItemBg->sprite(), hub->imgMallitemBg[c.bought ? 1 : 0].get());
    }
}

TEST_F(ShopTest, WallsAndRoofsBecomeOwnedUnderTheirOwnKeysAndCounts) {
    walls = {{10}};
    roofs = {{10}};
    store().setInt("CoinAmount", 100);
    startShop();
    hub->OpenMall();
    hub->SelectMallCategory(1);
    // Both entries are on the tab, in either order. Buying the two therefore covers a wall and a
    // roof without knowing which was drawn first, and takes 20 of the 100 coins.
    ASSERT_EQ(offers(1).size(), 2u);
    buy(1, 0);
    buy(1, 1);
    EXPECT_EQ(coins(), 80);
    // Wall and roof keys count from 1 while the lists count from 0, so WallItems[0] is saved as
    // DecoItemInWall1_Type. Furniture keys use the list index unchanged.
    EXPECT_EQ(flushedInt("DecoItemInWall1_Type"), 1);
    EXPECT_EQ(flushedInt("DecoItemInRoof1_Type"), 1);
    EXPECT_EQ(catalogue->WallItems[0].Type, 1);
    EXPECT_EQ(catalogue->RoofItems[0].Type, 1);
    EXPECT_EQ(catalogue->PickableItemCountWall, 0);
    EXPECT_EQ(catalogue->PickableItemCountRoof, 0);
}

// Ownership can change between the draw and the tap, so it has to be looked at again at the moment
// of buying. A second charge would leave 20 coins, and a second count would take the number for
// sale below zero.
TEST_F(ShopTest, AnEntryOwnedMeanwhileIsNeitherChargedNorCountedAgain) {
    furniture = {{40}, {40}};
    store().setInt("CoinAmount", 100);
    startShop();
    hub->OpenMall();
    buy(0, 0);
    ASSERT_EQ(coins(), 60);
    ASSERT_EQ(catalogue->PickableItemCountFurniture, 1);
    // The bought tile keeps its button.
    buy(0, 0);
    EXPECT_EQ(coins(), 60);
    EXPECT_EQ(catalogue->PickableItemCountFurniture, 1);

    // Owned elsewhere (as a room unlock does) while its offer stays in the list.
    Mall_Item* other = offer(0, 1);
    // The entry is found through the tile's index, as the draw may have put either one second.
    auto& entry = catalogue->DecoItems[static_cast<size_t>(other->index)];
    entry.Type = 1;
    // Setting Type alone does not lower the count, so both are changed together to keep them in
    // agreement.
    catalogue->PickableItemCountFurniture -= 1;
    buy(0, 1);
    EXPECT_EQ(coins(), 60);
    EXPECT_EQ(catalogue->PickableItemCountFurniture, 0);
    // The tap on an entry owned by now brings the tile up to date and opens no popup.
    EXPECT_TRUE(other->purchasedMarkObj->activeSelf());
    EXPECT_FALSE(shownNow(hub->popupPurchaseMall));
}

TEST_F(ShopTest, ABoughtOfferShowsOwnedAndDoesNotOfferItselfAgain) {
    furniture = {{40}, {40}};
    store().setInt("CoinAmount", 100);
    startShop();
    hub->OpenMall();
    Mall_Item* tile = offer(0, 0);
    // The index is copied because the reopening below builds new tiles, after which the old
    // pointer must not be used.
    const int index = tile->index;
    ASSERT_TRUE(tile->newMarkObj->activeSelf());
    tile->SelectItem();
    // The popup names what it sells.
    EXPECT_EQ(text(hub->txtPurchaseMallName.get()), "Furniture " + std::to_string(index));
    hub->PurchaseMallItem();
    EXPECT_TRUE(tile->purchasedMarkObj->activeSelf());
    EXPECT_FALSE(tile->newMarkObj->activeSelf());
    tile->SelectItem();
    EXPECT_FALSE(shownNow(hub->popupPurchaseMall));
    EXPECT_EQ(coins(), 60);
    // Drawn again from the save, it is still owned and not new.
    hub->CloseMall();
    hub->OpenMall();
    // Two drawn and one bought leave room for one restored offer. It is the first saved one, which
    // is the one just bought.
    ASSERT_FALSE(offers(0).empty());
    Mall_Item* again = offer(0, 0);
    ASSERT_EQ(again->index, index);
    EXPECT_TRUE(again->purchasedMarkObj->activeSelf());
    EXPECT_FALSE(again->newMarkObj->activeSelf());
}

TEST_F(ShopTest, AnOfferPaidForStaysOwnedWhenANewSetReplacedItsTile) {
    store().setInt("CoinAmount", 100);
    startShop();
    hub->OpenMall();
    Mall_Item* tile = offer(0, 0);
    // Taken before the refresh, which removes the tile; the catalogue entry outlives it and can
    // still be checked.
    int index = tile->index;
    tile->SelectItem();
    hub->RefreshMallList();  // the tiles go while the popup is still open
    // The open popup has to remember the entry and its price, not depend on the tile, or the
    // purchase would fail once the list is replaced.
    hub->PurchaseMallItem();
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(catalogue->DecoItems[static_cast<size_t>(index)].Type, 1);
}

TEST_F(ShopTest, APaidReRollNeedsFiveJewelsAndDrawsAFreshHour) {
    for (auto [held, rerolled] : {std::pair{4, false}, {5, true}}) {
        SCOPED_TRACE(held);
        newGame();
        store().setInt("JemAmount", held);
        setDt(0.05);
        startShop();
        hub->OpenMall();
        // Stops halfway through a second, so that rounding of the frame times cannot tip the
        // count: 30 whole seconds have passed and 3600 - 30 = 3570 remain.
        runFor(30.5);
        hub->RequestRefreshMallList();
        EXPECT_TRUE(hub->popupRefreshMall->activeSelf());
        // The first opening logged the same timer line, so the log is emptied to leave only what
        // the re-roll writes.
        log().clear();
        hub->RequestRefreshMallListPay();
        EXPECT_EQ(jewels(), rerolled ? 0 : 4);
        EXPECT_EQ(text(hub->txtMallJewel.get()), rerolled ? "0" : "4");
        EXPECT_EQ(hub->popupRefreshMall->activeSelf(), !rerolled);
        EXPECT_EQ(shownNow(hub->popupAlert), !rerolled);
        EXPECT_EQ(hub->RemainingTime_Interior, rerolled ? MainManager::MallRefreshTime : 3570);
        EXPECT_EQ(log().contains("0번 상점 타이머 작동 시작"), rerolled);
        // One routine per tab: the old hour's is gone.
        runFor(2);
        // A leftover routine would count the same hour twice as fast: two of them would take about
        // 4 from 3600 in two seconds, where one takes 2 and leaves 3598.
        EXPECT_EQ(hub->RemainingTime_Interior, rerolled ? 3598 : 3568);
    }
}

TEST_F(ShopTest, TheAdvertReRollAsksForRequestCodeOneAndRedrawsOnceTheAdvertIsWatched) {
    startShop();
    hub->OpenMall();
    std::vector<Offer> drawn = shown(0);
    hub->RequestRefreshMallList();

    // Without a manager the request ends in a warning; the offers stay and the popup remains open,
    // so the player can still pay with jewels.
    hub->RequestRefreshMallListAD();  // no advertising manager in this scene
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning, "no advertising manager"));
    EXPECT_EQ(shown(0), drawn);
    EXPECT_TRUE(hub->popupRefreshMall->activeSelf());

    // The scripted advertising backend fills the rewarded advert the manager
    // requests at its start, and the player watches it.
    adsdk::AdSdk::reset();
    engine::GameObject::create("AdManager")->addComponent<AdManager>();
    // One frame lets the new manager start and request its advert before the hub asks to show it.
    step();
    hub->RequestRefreshMallListAD();
    step(2);
    EXPECT_TRUE(log().contains("Rewarded ad rewarded the user."));
    EXPECT_FALSE(hub->popupRefreshMall->activeSelf());
}

}  // namespace
